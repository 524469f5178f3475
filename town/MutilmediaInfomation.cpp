#include "town/MutilmediaInfomation.h"

#include "engine/Log.h"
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
    std::vector<MutilmediaInfomation> list;
    engine::XmlDocument doc;
    if (!doc.LoadResource(resourcePath)) {
        engine::Log::Error(resourcePath + ": " + doc.Error());
        return list;
    }
    for (const engine::XmlNode& row : doc.Root().Children()) {
        TownTableReader r(row, resourcePath);
        MutilmediaInfomation m(r.Int(0), r.Text(1), r.Text(2), r.Int(3), r.Int(4), r.Int(5), r.Int(6));
        if (!r.ok()) continue;
        if (ratioBooster) {
            m.minRation += 10;
            m.maxRation += 10;
        }
        list.push_back(std::move(m));
    }
    return list;
}
