/*
 * Reads a mission's two money limits and three diamond rewards into a freshly reset record, and
 * checks the number of rewards before converting them.
 */
#include "core/StarMission.h"

#include "core/MissionAttribute.h"
#include "core/TargetCommon.h"
#include "engine/Xml.h"

#include <string>
#include <vector>

void StarMission::Readxml(const engine::XmlNode& node)
{
    *this = StarMission();
    twoStar = MissionAttribute::Int32(node, "twoStar", 0, TargetCommon::MoneyLimit);
    threeStar = MissionAttribute::Int32(node, "threeStar", 0, TargetCommon::MoneyLimit);
    const std::string text = MissionAttribute::Text(node, "reward");
    const std::vector<std::string> pieces = MissionAttribute::SplitDash(text);
    // A text such as "1-2" gives two pieces and fails here, which keeps pieces[i] below within
    // range.
    if (pieces.size() < reward.size()) {
        MissionAttribute::Fail(node, "attribute \"reward\" = \"" + text + "\" needs three values joined by \"-\"");
    }
    // Extra pieces are ignored.
    for (std::size_t i = 0; i < reward.size(); ++i) reward[i] = MissionAttribute::Int32Piece(node, "reward", pieces[i], 0, 10000);
}
