/*
 * Loads a mission definition from XML into static holders and opens the same holders to the state
 * table. A load runs from READ_XML or ReadMissionText through Apply, which fills a separate
 * Definition and replaces the holders after the whole read has succeeded; a failure leaves the
 * mission as it was and puts the reason in lastError. For the state table, MissionView builds a
 * tree of named pointers into the holders, ToJson walks it to dump them, and Write follows a
 * dotted path through it to set one field.
 */
#include "core/MissionData.h"

#include "core/DString.h"
#include "core/MissionAttribute.h"

#include "engine/StateRegistry.h"
#include "engine/StateValue.h"
#include <array>
#include <map>
#include <charconv>
#include <climits>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/MissionFormatError.h"
#include "engine/Log.h"
#include "engine/Xml.h"

#include <utility>

// The mission in force. Apply replaces these holders together, while Write changes single fields
// in place through pointers taken by MissionView.
TargetCommon MissionData::targetCommon;
StarMission MissionData::starMission;
FarmDataMission MissionData::farmDataMission;
FactoryDataMission MissionData::factoryDataMission;
ShopDataMission MissionData::shopDataMission;
TownDataMission MissionData::townDataMission;
std::vector<NewItem> MissionData::itemsInNew;
std::string MissionData::tip_en;
std::string MissionData::tip_vi;
std::string MissionData::tip_zh;

std::string MissionData::TipForLanguage()
{
    // The English tip decides whether there is one, as the task list always asked.
    if (tip_en.empty()) return "";
    return DString::ForLanguage("Tip: " + tip_en, "Mẹo: " + tip_vi, "提示：" + tip_zh);
}

// A copy of the reader behind the last successful Apply, so it matches the holders as they were
// loaded and does not follow later writes through the state table.
ReadXML MissionData::readXML;
// Describes the latest failed load; a successful Apply empties it.
std::string MissionData::lastError;

namespace {
// Everything one file defines, filled completely before it replaces the holder so a
// bad file never leaves half a mission behind.
struct Definition {
    // Starts from default values for each load, so an optional element that is absent gives
    // defaults and not the previous mission's tip, stars or new items.
    TargetCommon targetCommon;
    StarMission starMission;
    FarmDataMission farmDataMission;
    FactoryDataMission factoryDataMission;
    ShopDataMission shopDataMission;
    TownDataMission townDataMission;
    std::vector<NewItem> itemsInNew;
    std::string tip_en;
    std::string tip_vi;
    std::string tip_zh;
};

// The node converts to false when the element is absent. Throwing here spares Read a test for each
// of the five elements it cannot do without.
engine::XmlNode Required(const ReadXML& reader, const char* name)
{
    engine::XmlNode node = reader.getDataByName(name);
    if (!node) throw MissionFormatError(std::string("lacks the element <") + name + ">");
    return node;
}

void Read(const ReadXML& reader, Definition& definition)
{
    // Checked first, so a file of another kind is reported by its top element and not by the first
    // mission element it happens to lack.
    if (reader.xmlDoc.Root().Name() != "Missions") {
        throw MissionFormatError("top element is <" + reader.xmlDoc.Root().Name() + ">, not <Missions>");
    }
    definition.targetCommon.Readxml(Required(reader, "Target"));
    definition.farmDataMission.getDataFromXML(Required(reader, "Farm"));
    definition.factoryDataMission.getDataFromXML(Required(reader, "Factory"));
    definition.shopDataMission.getDataFromXML(Required(reader, "Shop"));
    definition.townDataMission.GetDataFromXML(Required(reader, "City"));
    if (engine::XmlNode tip = reader.getDataByName("Tip")) {
        // The attribute names do not follow the order of the fields: text is Vietnamese, text1
        // English and text2 Chinese. An absent one leaves its tip empty, and an empty English tip
        // hides the tip in all three languages.
        if (std::optional<std::string> text = tip.Attribute("text")) definition.tip_vi = *text;
        if (std::optional<std::string> text = tip.Attribute("text1")) definition.tip_en = *text;
        if (std::optional<std::string> text = tip.Attribute("text2")) definition.tip_zh = *text;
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

// Returns false in every case, so that a loader can record, log and leave in one return statement.
bool MissionData::Fail(const std::string& message)
{
    lastError = message;
    engine::Log::Error(message);
    return false;
}

bool MissionData::READ_XML(int level)
{
    // Logged as a warning, unlike a file that cannot be read, and refused before a path is built.
    // Level 3 would go on to "Mission/DataMission3".
    if (level < 1) {
        lastError = "There is no mission " + std::to_string(level);
        engine::Log::Warning(lastError);
        return false;
    }
    const std::string path = ResourcePath(level);
    // A local reader, so that a failed load does not disturb the readXML kept from the last good
    // one.
    ReadXML reader;
    if (!reader.Load(path, -1)) return Fail("Mission file " + path + ": " + reader.Error());
    return Apply(reader, path);
}

// Takes the definition from memory; source serves as the name in messages. Past the parsing step
// it shares Apply with READ_XML, so both have the same checks and the same all-or-nothing result.
bool MissionData::ReadMissionText(const std::string& text, const std::string& source)
{
    ReadXML reader;
    if (!reader.Parse(text, -1, source)) return Fail("Mission file " + reader.Error());
    return Apply(reader, source);
}

bool MissionData::Apply(const ReadXML& reader, const std::string& source)
{
    Definition definition;
    // Format errors from any depth of the read arrive here and become a false result. Other
    // exception types pass through to the caller, with the holders still untouched because the
    // moves come later.
    try {
        Read(reader, definition);
    } catch (const MissionFormatError& error) {
        return Fail("Mission file " + source + ": " + error.what());
    }
    // From here on the old mission is overwritten, so every check that can refuse a file belongs
    // above this line. A field added to Definition also needs a line here, or its value is read
    // and then lost.
    targetCommon = std::move(definition.targetCommon);
    starMission = definition.starMission;
    farmDataMission = std::move(definition.farmDataMission);
    factoryDataMission = std::move(definition.factoryDataMission);
    shopDataMission = std::move(definition.shopDataMission);
    townDataMission = std::move(definition.townDataMission);
    itemsInNew = std::move(definition.itemsInNew);
    tip_en = std::move(definition.tip_en);
    tip_vi = std::move(definition.tip_vi);
    tip_zh = std::move(definition.tip_zh);
    readXML = reader;
    lastError.clear();
    return true;
}

// ---- state table: "mission.*" ----

using Json = nlohmann::json;

namespace {

const char* const kSection = "mission";

// A view of one record: its scalar fields by name, its sub-records and its lists of
// sub-records, built fresh for each read or write so it always points at the live holder.
struct View {
    using Ref = std::variant<int*, bool*, std::int64_t*, std::string*, std::vector<int>*, std::array<int, 3>*, const int*,
                             const std::string*>;
    // A pointer to const marks a field that is dumped but refuses writes. The pointers reach into
    // the holders' vectors, so a view must not be kept across a mission load or a change of list
    // size.
    std::vector<std::pair<std::string, Ref>> fields;
    std::vector<std::pair<std::string, View>> records;
    std::vector<std::pair<std::string, std::vector<View>>> lists;
};

// Adds the fields shared by records built on ItemAbstract. The const_cast selects the read-only
// alternative for index, while the other three stay writable.
void AddBase(View& view, ItemAbstract& item)
{
    view.fields.emplace_back("index", const_cast<const int*>(&item.index));
    view.fields.emplace_back("typeShow", &item.typeShow);
    view.fields.emplace_back("currentNumber", &item.currentNumber);
    view.fields.emplace_back("currentLevel", &item.currentLevel);
}

// The names given here serve both as JSON keys and as path parts for Write, and RangeOf picks the
// limits by the same names. A member left out of the list is neither dumped nor writable.
View Of(FieldFarm& r)
{
    View v;
    AddBase(v, r);
    v.fields.insert(v.fields.end(), {{"idField", &r.idField}, {"startNumber", &r.startNumber},
                                     {"targetNumber", &r.targetNumber}, {"startLevel", &r.startLevel},
                                     {"targetLevel", &r.targetLevel}, {"maxLevel", &r.maxLevel}});
    return v;
}

View Of(BreedFarm& r)
{
    View v;
    AddBase(v, r);
    v.fields.insert(v.fields.end(),
                    {{"idBreed", &r.idBreed}, {"startNumber", &r.startNumber}, {"targetNumber", &r.targetNumber}});
    return v;
}

View Of(HarverstFarm& r)
{
    View v;
    AddBase(v, r);
    v.fields.insert(v.fields.end(), {{"idField", &r.idField}, {"targetNumber", &r.targetNumber}});
    return v;
}

View Of(PositionUnLockInData& r)
{
    View v;
    AddBase(v, r);
    v.fields.insert(v.fields.end(), {{"positionUnLockBegin", &r.positionUnLockBegin},
                                     {"targetPositionUnlock", &r.targetPositionUnlock}, {"isCanBreak", &r.isCanBreak}});
    return v;
}

View Of(MachineInData& r)
{
    View v;
    AddBase(v, r);
    v.fields.insert(v.fields.end(), {{"iDMachine", &r.iDMachine}, {"startNumber", &r.startNumber},
                                     {"targetNumber", &r.targetNumber}, {"startLevel", &r.startLevel},
                                     {"targetLevel", &r.targetLevel}, {"maxLevel", &r.maxLevel}});
    return v;
}

View Of(ProductData& r)
{
    View v;
    AddBase(v, r);
    // idProduct has its own range in RangeOf, so a script can set 7 to 22 here and nothing outside
    // it; the other numbers in this list take the 16-bit default.
    v.fields.insert(v.fields.end(), {{"idProduct", &r.idProduct}, {"startNumber", &r.startNumber},
                                     {"targetSell", &r.targetSell}, {"targetProduction", &r.targetProduction},
                                     {"numberRequest", &r.numberRequest}});
    return v;
}

View Of(StaffData& r)
{
    View v;
    AddBase(v, r);
    v.fields.insert(v.fields.end(), {{"idStaff", &r.idStaff}, {"startLevel", &r.startLevel},
                                     {"targetLevel", &r.targetLevel}, {"maxLevel", &r.maxLevel}, {"isHired", &r.isHired}});
    return v;
}

View Of(TargetTraining& r)
{
    View v;
    AddBase(v, r);
    v.fields.insert(v.fields.end(), {{"targetNumber", &r.targetNumber}, {"targetLevel", &r.targetLevel}});
    return v;
}

// All three fields are pointers to const, so new items appear in the dump and any write to them
// ends in "not writable". There is no AddBase call, so the shared fields are absent as well.
View Of(NewItem& r)
{
    View v;
    v.fields.insert(v.fields.end(), {{"type", const_cast<const std::string*>(&r.type)},
                                     {"id", const_cast<const int*>(&r.id)}, {"level", const_cast<const int*>(&r.level)}});
    return v;
}

// Both the parameter and the loop variable are references, because the views keep addresses: a
// copied record would leave them pointing at a dead local. An Of overload for a new record type
// must be declared above this template to be found.
template <typename Record>
std::vector<View> ListOf(std::vector<Record>& records)
{
    std::vector<View> views;
    for (Record& record : records) views.push_back(Of(record));
    return views;
}

View MissionView()
{
    View mission;
    mission.fields.emplace_back("tip_en", &MissionData::tip_en);
    mission.fields.emplace_back("tip_vi", &MissionData::tip_vi);
    mission.fields.emplace_back("tip_zh", &MissionData::tip_zh);

    TargetCommon& t = MissionData::targetCommon;
    View target;
    AddBase(target, t);
    target.fields.insert(target.fields.end(),
                         {{"startMoney", &t.startMoney}, {"targetMoney", &t.targetMoney}, {"maxTime", &t.maxTime},
                          {"maxCustomer", &t.maxCustomer}, {"targetCustomerRate", &t.targetCustomerRate},
                          {"itemsInShop", &t.itemsInShop}, {"startScene", &t.startScene}});
    // Moving the view moves just names and pointers; the mission's own data stays where it is.
    mission.records.emplace_back("targetCommon", std::move(target));

    StarMission& s = MissionData::starMission;
    View star;
    star.fields.insert(star.fields.end(), {{"twoStar", &s.twoStar}, {"threeStar", &s.threeStar}, {"reward", &s.reward}});
    mission.records.emplace_back("starMission", std::move(star));

    FarmDataMission& f = MissionData::farmDataMission;
    View farm;
    // The farm's own level has no shared base fields, unlike the factory, shop and town; those
    // appear inside its records and list items.
    farm.fields.emplace_back("isCanSick", &f.isCanSick);
    farm.records.emplace_back("harvestField", Of(f.harvestField));
    farm.records.emplace_back("harvestCage", Of(f.harvestCage));
    farm.lists.emplace_back("fieldFarms", ListOf(f.fieldFarms));
    farm.lists.emplace_back("breedsFarm", ListOf(f.breedsFarm));
    mission.records.emplace_back("farmDataMission", std::move(farm));

    FactoryDataMission& m = MissionData::factoryDataMission;
    View factory;
    AddBase(factory, m);
    factory.fields.emplace_back("targetProducts", &m.targetProducts);
    factory.records.emplace_back("positionUnlock", Of(m.positionUnlock));
    factory.lists.emplace_back("machinedatas", ListOf(m.machinedatas));
    mission.records.emplace_back("factoryDataMission", std::move(factory));

    ShopDataMission& p = MissionData::shopDataMission;
    View shop;
    AddBase(shop, p);
    shop.fields.insert(shop.fields.end(),
                       {{"isUsingItem", &p.isUsingItem}, {"targetItem", &p.targetItem}, {"targetSells", &p.targetSells}});
    shop.lists.emplace_back("listProducts", ListOf(p.listProducts));
    mission.records.emplace_back("shopDataMission", std::move(shop));

    TownDataMission& c = MissionData::townDataMission;
    View town;
    AddBase(town, c);
    // The keys repeat the members' spelling, so a path has to say targetNumberLoterry, and
    // targetTraning for the record below.
    town.fields.insert(town.fields.end(),
                       {{"isCanSick", &c.isCanSick}, {"targetNumberLoterry", &c.targetNumberLoterry},
                        {"buildingsOpen", &c.buildingsOpen}, {"itemsInShop", &c.itemsInShop},
                        {"typesMedia", &c.typesMedia}, {"typesResearch", &c.typesResearch}});
    town.records.emplace_back("targetTraning", Of(c.targetTraning));
    town.lists.emplace_back("staffsData", ListOf(c.staffsData));
    mission.records.emplace_back("townDataMission", std::move(town));

    mission.lists.emplace_back("itemsInNew", ListOf(MissionData::itemsInNew));
    return mission;
}

Json ToJson(const View& view)
{
    Json out = Json::object();
    for (const auto& [name, ref] : view.fields) {
        // One generic lambda serves every pointer type in the variant; vectors and the
        // three-number array become JSON arrays. The capture is written with an initialiser
        // because a C++17 lambda cannot directly capture a structured binding.
        std::visit([&out, &name = name](auto* field) { out[name] = *field; }, ref);
    }
    for (const auto& [name, record] : view.records) out[name] = ToJson(record);
    for (const auto& [name, list] : view.lists) {
        Json items = Json::array();
        for (const View& item : list) items.push_back(ToJson(item));
        out[name] = std::move(items);
    }
    return out;
}

// What a script may write into a record's number: what the mission file may hold, so play
// on it cannot overflow (16-bit unless the loader reads the attribute wider).
std::pair<long long, long long> RangeOf(const std::string& name)
{
    constexpr long long money = TargetCommon::MoneyLimit;
    // Looked up by field name alone, so a range applies in each record that has a field of that
    // name. For example, maxTime takes 1000 and refuses 1001, while targetLevel is not listed and
    // falls back to -32768..32767. currentNumber is the one entry here that may go below zero.
    static const std::map<std::string, std::pair<long long, long long>> wide = {
        {"startMoney", {0, money}},       {"targetMoney", {0, money}},     {"twoStar", {0, money}},
        {"threeStar", {0, money}},        {"maxTime", {0, 1000}},          {"maxCustomer", {0, 10000}},
        {"targetCustomerRate", {0, 1000000}}, {"startScene", {1, 4}},     {"idProduct", {7, 22}},
        {"currentNumber", {-money, money}}, {"reward", {0, 10000}}};
    auto it = wide.find(name);
    return it != wide.end() ? it->second : std::pair<long long, long long>{MissionAttribute::Int16Min, MissionAttribute::Int16Max};
}

// Visitor that stores one JSON value through whichever pointer the field holds. Each overload
// checks the value before assigning, so a refused write sets error and leaves the field as it was.
// Another pointer type in View::Ref needs an overload here as well.
struct Writer {
    const Json& value;
    std::string& error;
    std::pair<long long, long long> range{MissionAttribute::Int16Min, MissionAttribute::Int16Max};

    bool operator()(int* field) const
    {
        long long read = 0;
        if (!engine::StateValue::ReadInt64(value, range.first, range.second, read, error)) return false;
        *field = static_cast<int>(read);
        return true;
    }
    bool operator()(std::int64_t* field) const
    {
        long long read = 0;
        if (!engine::StateValue::ReadInt64(value, LLONG_MIN, LLONG_MAX, read, error)) return false;
        *field = read;
        return true;
    }
    bool operator()(bool* field) const
    {
        if (!value.is_boolean()) {
            error = "expected true or false";
            return false;
        }
        *field = value.get<bool>();
        return true;
    }
    bool operator()(std::string* field) const
    {
        if (!value.is_string()) {
            error = "expected a text";
            return false;
        }
        *field = value.get<std::string>();
        return true;
    }
    bool operator()(std::vector<int>* field) const
    {
        if (!value.is_array()) {
            error = "expected an array of integers";
            return false;
        }
        // Collected apart from the field, so a bad item late in the list changes nothing: with the
        // 16-bit range, [1, 2, 70000] fails at the third item and the old list stays. Any length
        // is accepted, an empty array included.
        std::vector<int> read;
        for (const Json& item : value) {
            long long number = 0;
            if (!engine::StateValue::ReadInt64(item, range.first, range.second, number, error)) return false;
            read.push_back(static_cast<int>(number));
        }
        *field = std::move(read);
        return true;
    }
    bool operator()(std::array<int, 3>* field) const
    {
        // The size test must come before the loop, since indexing a const JSON array past its end
        // is undefined.
        if (!value.is_array() || value.size() != field->size()) {
            error = "expected three integers";
            return false;
        }
        std::array<int, 3> read{};
        for (std::size_t i = 0; i < read.size(); ++i) {
            long long number = 0;
            if (!engine::StateValue::ReadInt64(value[i], range.first, range.second, number, error)) return false;
            read[i] = static_cast<int>(number);
        }
        *field = read;
        return true;
    }
    bool operator()(const int*) const { return ReadOnly(); }
    bool operator()(const std::string*) const { return ReadOnly(); }
    bool ReadOnly() const
    {
        error = "not writable";
        return false;
    }
};

// Splits at the first dot only: "fieldFarms.0.targetNumber" gives "fieldFarms" and
// "0.targetNumber". Without a dot the second part is empty, which Write takes as the end of the
// path.
std::pair<std::string, std::string> Head(const std::string& path)
{
    const std::size_t dot = path.find('.');
    if (dot == std::string::npos) return {path, ""};
    return {path.substr(0, dot), path.substr(dot + 1)};
}

// Consumes one path part per level. "farmDataMission.fieldFarms.0.targetNumber" enters the farm
// record, then item 0 of its list, and there finds the field targetNumber and hands it to Writer
// with the 16-bit range. The view is const, but the pointers in it still lead to writable mission
// data.
bool Write(const View& view, const std::string& subPath, const Json& value, std::string& error)
{
    const auto [head, rest] = Head(subPath);
    for (const auto& [name, ref] : view.fields) {
        if (name != head) continue;
        // A plain field has nothing beneath it, so a longer path such as "tip_en.x" falls through
        // to the "no such field" error.
        if (!rest.empty()) break;
        return std::visit(Writer{value, error, RangeOf(name)}, ref);
    }
    for (const auto& [name, record] : view.records) {
        // A record can be entered but not replaced as a whole; its bare name also ends in the
        // error at the bottom.
        if (name == head && !rest.empty()) return Write(record, rest, value, error);
    }
    for (const auto& [name, list] : view.lists) {
        if (name != head || rest.empty()) continue;
        const auto [indexText, field] = Head(rest);
        int index = -1;
        auto [end, ec] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        // The number must use up the whole text, so "1x" and an empty index are refused along with
        // negative ones. With two items in the list, 0 and 1 pass and 2 gives "index must be
        // 0..1".
        if (ec != std::errc() || end != indexText.data() + indexText.size() || index < 0 ||
            index >= static_cast<int>(list.size())) {
            error = "index must be 0.." + std::to_string(static_cast<int>(list.size()) - 1);
            return false;
        }
        // An index without a field name would mean replacing a whole item, which is not offered.
        if (field.empty()) break;
        return Write(list[static_cast<std::size_t>(index)], field, value, error);
    }
    // An empty path can only come from the outside call, because the recursive calls pass a part
    // that is not empty. In a nested call the message shows just the remaining path:
    // "farmDataMission.foo" is reported as "foo".
    error = subPath.empty() ? "write a field of the mission, not the whole mission" : "no such field: " + subPath;
    return false;
}

} // namespace

// Registers callbacks that capture nothing and build the view when called. One registration
// therefore stays good over later mission loads, even though these replace the lists the views
// point into.
void MissionData::DeclareState()
{
    engine::StateRegistry::RegisterSection(
        kSection, [] { return ToJson(MissionView()); },
        [](const std::string& subPath, const Json& value, std::string& error) {
            return Write(MissionView(), subPath, value, error);
        });
}

