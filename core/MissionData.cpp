#include "core/MissionData.h"

#include "core/MissionFormatError.h"
#include "engine/Log.h"
#include "engine/Xml.h"

#include <utility>

TargetCommon MissionData::targetCommon;
StarMission MissionData::starMission;
FarmDataMission MissionData::farmDataMission;
FactoryDataMission MissionData::factoryDataMission;
ShopDataMission MissionData::shopDataMission;
TownDataMission MissionData::townDataMission;
std::vector<NewItem> MissionData::itemsInNew;
std::string MissionData::tip_en;
std::string MissionData::tip_vi;
ReadXML MissionData::readXML;
std::string MissionData::lastError;

namespace {
// Everything one file defines, filled completely before it replaces the holder so a
// bad file never leaves half a mission behind.
struct Definition {
    TargetCommon targetCommon;
    StarMission starMission;
    FarmDataMission farmDataMission;
    FactoryDataMission factoryDataMission;
    ShopDataMission shopDataMission;
    TownDataMission townDataMission;
    std::vector<NewItem> itemsInNew;
    std::string tip_en;
    std::string tip_vi;
};

engine::XmlNode Required(const ReadXML& reader, const char* name)
{
    engine::XmlNode node = reader.getDataByName(name);
    if (!node) throw MissionFormatError(std::string("lacks the element <") + name + ">");
    return node;
}

void Read(const ReadXML& reader, Definition& definition)
{
    if (reader.xmlDoc.Root().Name() != "Missions") {
        throw MissionFormatError("top element is <" + reader.xmlDoc.Root().Name() + ">, not <Missions>");
    }
    definition.targetCommon.Readxml(Required(reader, "Target"));
    definition.farmDataMission.getDataFromXML(Required(reader, "Farm"));
    definition.factoryDataMission.getDataFromXML(Required(reader, "Factory"));
    definition.shopDataMission.getDataFromXML(Required(reader, "Shop"));
    definition.townDataMission.GetDataFromXML(Required(reader, "City"));
    if (engine::XmlNode tip = reader.getDataByName("Tip")) {
        if (std::optional<std::string> text = tip.Attribute("text")) definition.tip_vi = *text;
        if (std::optional<std::string> text = tip.Attribute("text1")) definition.tip_en = *text;
    }
    if (engine::XmlNode star = reader.getDataByName("Star")) definition.starMission.Readxml(star);
    if (engine::XmlNode items = reader.getDataByName("NewItem")) {
        for (const engine::XmlNode& child : items.Children()) {
            NewItem item;
            item.Readxml(child);
            definition.itemsInNew.push_back(std::move(item));
        }
    }
}
} // namespace

std::string MissionData::ResourcePath(int level) { return "Mission/DataMission" + std::to_string(level); }

const std::string& MissionData::LastError() { return lastError; }

bool MissionData::Fail(const std::string& message)
{
    lastError = message;
    engine::Log::Error(message);
    return false;
}

bool MissionData::READ_XML(int level)
{
    if (level < 1) {
        lastError = "There is no mission " + std::to_string(level);
        engine::Log::Warning(lastError);
        return false;
    }
    const std::string path = ResourcePath(level);
    ReadXML reader;
    if (!reader.Load(path, -1)) return Fail("Mission file " + path + ": " + reader.Error());
    return Apply(reader, path);
}

bool MissionData::ReadMissionText(const std::string& text, const std::string& source)
{
    ReadXML reader;
    if (!reader.Parse(text, -1, source)) return Fail("Mission file " + reader.Error());
    return Apply(reader, source);
}

bool MissionData::Apply(const ReadXML& reader, const std::string& source)
{
    Definition definition;
    try {
        Read(reader, definition);
    } catch (const MissionFormatError& error) {
        return Fail("Mission file " + source + ": " + error.what());
    }
    targetCommon = std::move(definition.targetCommon);
    starMission = definition.starMission;
    farmDataMission = std::move(definition.farmDataMission);
    factoryDataMission = std::move(definition.factoryDataMission);
    shopDataMission = std::move(definition.shopDataMission);
    townDataMission = std::move(definition.townDataMission);
    itemsInNew = std::move(definition.itemsInNew);
    tip_en = std::move(definition.tip_en);
    tip_vi = std::move(definition.tip_vi);
    readXML = reader;
    lastError.clear();
    return true;
}
