/*
 * Turns the campaign table's XML into a list of rows and raises their percent range when the
 * booster is on.
 */
#include "town/MutilmediaInfomation.h"

#include "engine/Xml.h"
#include "town/TownTableReader.h"

MutilmediaInfomation::MutilmediaInfomation(int iD, std::string engName, std::string vieName, int minRation,
                                           int maxRation, int time, int cost)
    : iD(iD), engName(std::move(engName)), vieName(std::move(vieName)), minRation(minRation), maxRation(maxRation),
      time(time), cost(cost)
{
}

std::vector<MutilmediaInfomation> MutilmediaInfomation::ReadTable(const std::string& resourcePath, bool ratioBooster)
{
    const std::optional<engine::XmlNode> root = TownTableReader::LoadRoot(resourcePath);
    // A table that does not load gives an empty list.
    if (!root) return {};
    std::vector<MutilmediaInfomation> list =
        TownTableReader::ReadRecords<MutilmediaInfomation>(*root, resourcePath, [](TownTableReader& r) {
            // The numbers are attribute positions, so a new attribute in front of these would
            // shift the values into the wrong fields.
            return MutilmediaInfomation(r.Int(0), r.Text(1), r.Text(2), r.Int(3), r.Int(4), r.Int(5), r.Int(6));
        });
    if (ratioBooster)
        for (MutilmediaInfomation& m : list) {
            // A range of 5 to 15 becomes 15 to 25: its width stays the same.
            m.minRation += 10;
            m.maxRation += 10;
        }
    return list;
}
