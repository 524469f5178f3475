/*
 * Turns the form table into caption and description records for one language, picking one language
 * list of the file and reading its records by attribute position.
 */
#include "town/MaketResearchInforType.h"

#include "engine/Xml.h"
#include "town/TownTableReader.h"

MaketResearchInforType::MaketResearchInforType(int iD, std::string name, std::string infor)
    : iD(iD), name(std::move(name)), infor(std::move(infor))
{
}

std::vector<MaketResearchInforType> MaketResearchInforType::ReadTable(const std::string& resourcePath,
                                                                      const std::string& language)
{
    const std::optional<engine::XmlNode> root = TownTableReader::LoadRoot(resourcePath);
    if (!root) return {};
    const std::vector<engine::XmlNode> languages = root->Children();
    std::size_t pick = language == "Vietnamese" ? 1 : language == "Chinese" ? 2 : 0;
    // A file with fewer lists falls back to its first one; the empty test has to follow, since
    // even index 0 needs a list.
    if (pick >= languages.size()) pick = 0;
    if (languages.empty()) return {};
    return TownTableReader::ReadRecords<MaketResearchInforType>(
        languages[pick], resourcePath,
        [](TownTableReader& r) { return MaketResearchInforType(r.Int(0), r.Text(1), r.Text(2)); });
}
