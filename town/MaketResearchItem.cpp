/*
 * Loads the research options as records read by attribute position and raises their precision when
 * the booster is on; a table that cannot be loaded gives an empty list.
 */
#include "town/MaketResearchItem.h"

#include <algorithm>

#include "engine/Xml.h"
#include "town/TownTableReader.h"

MaketResearchItem::MaketResearchItem(int iD, std::string engName, std::string vieName, int precisionMax,
                                     int precisionMin, int costDiamond, int costCoin, int time)
    : iD(iD), engName(std::move(engName)), vieName(std::move(vieName)), precisionMax(precisionMax),
      precisionMin(precisionMin), costDiamond(costDiamond), costCoin(costCoin), time(time)
{
}

std::vector<MaketResearchItem> MaketResearchItem::ReadTable(const std::string& resourcePath, bool precisionBooster)
{
    const std::optional<engine::XmlNode> root = TownTableReader::LoadRoot(resourcePath);
    if (!root) return {};
    std::vector<MaketResearchItem> list =
        TownTableReader::ReadRecords<MaketResearchItem>(*root, resourcePath, [](TownTableReader& r) {
            // The maximum precision is attribute 3 and the minimum attribute 4, matching the
            // constructor's order.
            return MaketResearchItem(r.Int(0), r.Text(1), r.Text(2), r.Int(3), r.Int(4), r.Int(5), r.Int(6),
                                     r.Int(7));
        });
    const int bonus = precisionBooster ? 10 : 0;
    for (MaketResearchItem& m : list) {
        // With the booster, 85 becomes 95 while 95 stops at 100.
        m.precisionMax = std::min(m.precisionMax + bonus, 100);
        m.precisionMin = std::min(m.precisionMin + bonus, 100);
    }
    return list;
}
