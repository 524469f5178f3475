#include "core/StarMission.h"

#include "core/MissionAttribute.h"
#include "engine/Xml.h"

#include <string>
#include <vector>

void StarMission::Readxml(const engine::XmlNode& node)
{
    *this = StarMission();
    twoStar = MissionAttribute::Int32(node, "twoStar");
    threeStar = MissionAttribute::Int32(node, "threeStar");
    const std::string text = MissionAttribute::Text(node, "reward");
    const std::vector<std::string> pieces = MissionAttribute::SplitDash(text);
    if (pieces.size() < reward.size()) {
        MissionAttribute::Fail(node, "attribute \"reward\" = \"" + text + "\" needs three values joined by \"-\"");
    }
    // Extra pieces are ignored.
    for (std::size_t i = 0; i < reward.size(); ++i) reward[i] = MissionAttribute::Int32Piece(node, "reward", pieces[i]);
}
