#include "town/MaketResearchInforType.h"

#include "engine/Log.h"
#include "engine/Xml.h"
#include "town/TownTableReader.h"

MaketResearchInforType::MaketResearchInforType(int iD, std::string name, std::string infor)
    : iD(iD), name(std::move(name)), infor(std::move(infor))
{
}

std::vector<MaketResearchInforType> MaketResearchInforType::ReadTable(const std::string& resourcePath,
                                                                      const std::string& language)
{
    std::vector<MaketResearchInforType> list;
    engine::XmlDocument doc;
    if (!doc.LoadResource(resourcePath)) {
        engine::Log::Error(resourcePath + ": " + doc.Error());
        return list;
    }
    const std::vector<engine::XmlNode> languages = doc.Root().Children();
    std::size_t pick = language == "Vietnamese" ? 1 : language == "Chinese" ? 2 : 0;
    if (pick >= languages.size()) pick = 0;
    if (languages.empty()) return list;
    for (const engine::XmlNode& row : languages[pick].Children()) {
        TownTableReader r(row, resourcePath);
        MaketResearchInforType f(r.Int(0), r.Text(1), r.Text(2));
        if (r.ok()) list.push_back(std::move(f));
    }
    return list;
}
