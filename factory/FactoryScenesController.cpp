/*
 * Reads the factory's XML tables into static lists and sets up a mission's floor from them. Awake
 * runs the steps in a fixed order, because later ones use what earlier ones left: levels and
 * tables first, then the mission's products split by machine type, then the given machines.
 * Lookups turn ids into list positions and answer null, 0 or -1 when nothing fits. Since the lists
 * are static, prices and recipes can also be read through LoadTables without a controller object.
 */
#include "factory/FactoryScenesController.h"

#include <nlohmann/json.hpp>

#include "core/GuideRules.h"
#include "core/Lifecycle.h"
#include "engine/StateTable.h"

#include <algorithm>
#include <cstdlib>

#include "core/CommonObjectScript.h"
#include "core/MissionData.h"
#include "core/MissionPowerUp.h"
#include "core/VariableSystem.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Xml.h"
#include "factory/MachineController.h"
#include "factory/StorageController.h"
#include "meta/DialogShop.h"

namespace {
// Positions in DialogShop::BoughtItem. A bought entry scales its value by 0.9 while the table is
// being read, so a purchase shows only after the next read.
constexpr int kBoosterFasterProduction = 2;
constexpr int kBoosterCheaperMachines = 6;

// A missing attribute and a text that does not start with a number both give 0, so a short row
// yields zeros, not an error.
int ToInt(const std::optional<std::string>& text)
{
    return text ? std::atoi(text->c_str()) : 0;
}

float ToFloat(const std::optional<std::string>& text)
{
    return text ? std::strtof(text->c_str(), nullptr) : 0.f;
}

// Goes by position and ignores attribute names, so the order in the file becomes the order of the
// list.
std::vector<int> AllInts(const engine::XmlNode& node)
{
    std::vector<int> values;
    for (int i = 0; i < node.AttributeCount(); ++i) values.push_back(ToInt(node.AttributeAt(i)));
    return values;
}

// Logs the failure itself, so a caller only has to return.
bool Load(engine::XmlDocument& doc, const std::string& path)
{
    if (doc.LoadResource(path)) return true;
    engine::Log::Error("factory table " + path + " could not be read: " + doc.Error());
    return false;
}

// Each type needs three children in this order: names and price, product ids, listRationFail.
// MachineInfo later finds a type by its position in the list and not by IDMachine, so the file has
// to list the types in id order, starting with 1.
std::vector<MachineInfomation> ReadMachines()
{
    std::vector<MachineInfomation> list;
    engine::XmlDocument doc;
    if (!Load(doc, "Factory/XMLFile/MachineInformation")) return list;
    for (const engine::XmlNode& type : doc.Root().Children()) {
        const std::vector<engine::XmlNode> parts = type.Children();
        if (parts.size() < 3) {
            engine::Log::Error("MachineInformation: a machine type needs three children");
            continue;
        }
        MachineInfomation info;
        info.IDMachine = ToInt(parts[0].AttributeAt(0));
        info.machineNameVie = parts[0].AttributeAt(1).value_or("");
        info.machineNameEng = parts[0].AttributeAt(2).value_or("");
        info.machineCost = ToInt(parts[0].AttributeAt(3));
        // The Chinese name came after the price, so the older positions still read.
        info.machineNameChi = parts[0].AttributeAt(4).value_or("");
        // The cast drops the fraction: a price of 255 becomes 229.5 and is stored as 229.
        if (DialogShop::BoughtItem[kBoosterCheaperMachines])
            info.machineCost = static_cast<int>(static_cast<float>(info.machineCost) * 0.9f);
        info.listProductOfMachine = AllInts(parts[1]);
        info.listRationFail = AllInts(parts[2]);
        list.push_back(std::move(info));
    }
    return list;
}

// The first child holds the recipe's material ids, the second the product's own values.
// ProductInfo goes by position here too, so the file has to list products in id order, starting
// with 7.
std::vector<ProductInfomation> ReadProducts()
{
    std::vector<ProductInfomation> list;
    engine::XmlDocument doc;
    if (!Load(doc, "Factory/XMLFile/ProductInfomation")) return list;
    for (const engine::XmlNode& product : doc.Root().Children()) {
        const std::vector<engine::XmlNode> parts = product.Children();
        if (parts.size() < 2) {
            engine::Log::Error("ProductInfomation: a product needs two children");
            continue;
        }
        ProductInfomation info;
        info.listIDMaterial = AllInts(parts[0]);
        info.IDProduct = ToInt(parts[1].AttributeAt(0));
        info.productionName = parts[1].AttributeAt(1).value_or("");
        info.productionTime = ToFloat(parts[1].AttributeAt(2));
        // The time stays a float, so unlike the machine price it loses no fraction: 15 becomes
        // about 13.5.
        if (DialogShop::BoughtItem[kBoosterFasterProduction]) info.productionTime *= 0.9f;
        info.productionCostShop = ToInt(parts[1].AttributeAt(3));
        info.productionCostMarket = ToInt(parts[1].AttributeAt(4));
        info.levelMachineUnlock = ToInt(parts[1].AttributeAt(5));
        list.push_back(std::move(info));
    }
    return list;
}
} // namespace

// Loads all three dictionaries, not just the current one, so a later change of language only moves
// the pointer. A language other than the two named ones gets English.
void FactoryScenesController::SetLaguage()
{
    if (!factoryLanguageEN.IsLoaded()) factoryLanguageEN.Load("Factory/XMLFile/EN");
    if (!factoryLanguageVI.IsLoaded()) factoryLanguageVI.Load("Factory/XMLFile/VI");
    if (!factoryLanguageZH.IsLoaded()) factoryLanguageZH.Load("Factory/XMLFile/ZH");
    if (VariableSystem::language == "Vietnamese") factoryLanguage = &factoryLanguageVI;
    else if (VariableSystem::language == "Chinese") factoryLanguage = &factoryLanguageZH;
    else factoryLanguage = &factoryLanguageEN;
}

// Picks the dictionary again on each lookup, so a language changed since the last call takes
// effect at once.
const std::string& FactoryScenesController::Text(const std::string& key)
{
    SetLaguage();
    return (*factoryLanguage)[key];
}

// Fills only lists that are empty, so calls after a good read cost next to nothing, and a list
// whose read failed is tried again. Lists already filled keep the booster cuts they were read
// with; Awake is what reads them afresh.
bool FactoryScenesController::LoadTables()
{
    if (listMachineInfomation.empty()) listMachineInfomation = ReadMachines();
    if (listProductInformation.empty()) listProductInformation = ReadProducts();
    return !listMachineInfomation.empty() && !listProductInformation.empty();
}

// Type 1 is entry 0, and type 0 or one past the end gives null. The pointer leads into the static
// list, which Awake replaces, so use it at once and don't store it.
const MachineInfomation* FactoryScenesController::MachineInfo(int machineTypeId)
{
    const int i = machineTypeId - 1;
    return i >= 0 && i < static_cast<int>(listMachineInfomation.size()) ? &listMachineInfomation[static_cast<std::size_t>(i)]
                                                                         : nullptr;
}

// Product ids start at 7, so id 7 is entry 0 and id 9 is entry 2. Ids below 7 turn negative and
// give null.
const ProductInfomation* FactoryScenesController::ProductInfo(int productId)
{
    const int i = productId - 7;
    return i >= 0 && i < static_cast<int>(listProductInformation.size())
               ? &listProductInformation[static_cast<std::size_t>(i)]
               : nullptr;
}

// PriceDrop is applied on each call, while the booster is already part of the table price, so the
// two add up: 255 is stored as 229, and 229 × 0.75 = 171.75 is returned as 171.
int FactoryScenesController::MachinePrice(int machineTypeId)
{
    const MachineInfomation* info = MachineInfo(machineTypeId);
    if (!info) return 0;
    return MissionPowerUp::PriceDrop ? static_cast<int>(static_cast<float>(info->machineCost) * 0.75f) : info->machineCost;
}

// If two records share an index, the first one in the list is taken.
int FactoryScenesController::MachineRecordPosition(int recordIndex)
{
    const auto& records = MissionData::factoryDataMission.machinedatas;
    for (int i = 0; i < static_cast<int>(records.size()); ++i)
        if (records[static_cast<std::size_t>(i)].index == recordIndex) return i;
    return -1;
}

// Both ids count from 1. The place is checked against the row of its own type, since rows may
// differ in length.
engine::Vec2 FactoryScenesController::PlacePosition(int machineTypeId, int place)
{
    const int t = machineTypeId - 1, p = place - 1;
    if (t < 0 || t >= static_cast<int>(LPositionMachine.size())) return {};
    const auto& places = LPositionMachine[static_cast<std::size_t>(t)];
    if (p < 0 || p >= static_cast<int>(places.size())) return {};
    return places[static_cast<std::size_t>(p)].Position();
}

// machineSelect has to be cleared with the machines, or it would go on pointing at a destroyed
// one. The other mission fields, isCreat among them, get their resets from the rules in
// DeclareState.
void FactoryScenesController::ResetMission()
{
    for (MachineController* m : MachineController::Machines()) engine::Object::Destroy(&m->gameObject());
    MachineController::machineSelect = nullptr;
    ListProductAllowedOfMachine.clear();
}

// Keep this order: SetIsHelp needs the mission list from ReadMachinePosition, the product steps
// need both tables, and creating the given machines needs the levels in ListQueue as well as the
// prices. Several steps append to static lists that still hold the previous visit's data, which is
// why those are cleared first.
void FactoryScenesController::Awake()
{
    SetLaguage();
    isHelp = false;
    isCreat = true;
    LPositionMachine.clear();
    ListLevelIntroduce.clear();
    ReadMachinePosition();
    SetIsHelp();
    IDCreatMachine.clear();
    ListQueue.clear();
    SetLevelForMachine();
    // LoadTables may have filled this list before a booster was bought, so it is read again here
    // to pick up the current cuts.
    listMachineInfomation.clear();
    ReadMachineInformation();
    ListTextIntroduce.clear();
    if (isHelp) ReadIntroduceText();
    listProductInformation.clear();
    ReadProductInfor();
    SetListProductOfMission();
    // The list is passed by reference and loses each product that finds a machine type, so
    // afterwards ListProductOfMission holds only products that none of the types 1 to 4 makes.
    SetProductForMachine(ListProductOfMission);
    SetDataListGivenMachine();
    SetGivenMachine();
}

// The root's first child holds the places of each machine type, the second the missions that have
// a factory tutorial. A place's coordinates are its second and third attributes. If the file can't
// be used, both lists stay as Awake left them, which is empty.
void FactoryScenesController::ReadMachinePosition()
{
    engine::XmlDocument doc;
    if (!Load(doc, "Factory/XMLFile/MachinePosition")) return;
    const std::vector<engine::XmlNode> parts = doc.Root().Children();
    if (parts.size() < 2) {
        engine::Log::Error("MachinePosition: the root needs two children");
        return;
    }
    for (const engine::XmlNode& type : parts[0].Children()) {
        std::vector<PositionMachine> places;
        for (const engine::XmlNode& place : type.Children())
            places.emplace_back(ToFloat(place.AttributeAt(1)), ToFloat(place.AttributeAt(2)));
        LPositionMachine.push_back(std::move(places));
    }
    for (const engine::XmlNode& level : parts[1].Children()) ListLevelIntroduce.push_back(ToInt(level.AttributeAt(0)));
}

// All three conditions must hold. Because guide mode is switched off when they don't, a later call
// can't turn the help on again until something sets isGuide anew.
void FactoryScenesController::SetIsHelp()
{
    const bool listed = std::find(ListLevelIntroduce.begin(), ListLevelIntroduce.end(), VariableSystem::mission) !=
                        ListLevelIntroduce.end();
    isHelp = CommonObjectScript::isGuide && listed && GuideRules::AreaBuilt(2);
    // Entering the factory ends tutorial mode in missions without a factory tutorial.
    if (!isHelp) CommonObjectScript::isGuide = false;
}

// Stores one level per record in the same order, so a position in machinedatas is also a position
// in ListQueue.
void FactoryScenesController::SetLevelForMachine()
{
    for (const MachineInData& record : MissionData::factoryDataMission.machinedatas) ListQueue.push_back(record.currentLevel);
}

void FactoryScenesController::ReadMachineInformation() { listMachineInfomation = ReadMachines(); }

void FactoryScenesController::ReadIntroduceText()
{
    const std::string path = VariableSystem::language == "Vietnamese" ? "Factory/XMLFile/IntroduceFactoryViet"
                             : VariableSystem::language == "Chinese"  ? "Factory/XMLFile/IntroduceFactoryChinese"
                                                                      : "Factory/XMLFile/IntroduceFactoryEng";
    engine::XmlDocument doc;
    if (!Load(doc, path)) return;
    const std::string mission = std::to_string(VariableSystem::mission);
    engine::XmlNode match;
    // The loop doesn't stop at a hit, so of several elements with the same mission number the last
    // one counts. Without a hit, match stays a default node, which tests false below.
    for (const engine::XmlNode& node : doc.Root().Children())
        if (node.AttributeAt(0).value_or("") == mission) match = node;
    if (!match) return;
    levelNodeListIntroduce.clear();
    for (const engine::XmlNode& line : match.Children()) {
        ListTextIntroduce.push_back(line.AttributeAt(0).value_or(""));
        levelNodeListIntroduce.push_back(ListTextIntroduce.back());
    }
}

void FactoryScenesController::ReadProductInfor() { listProductInformation = ReadProducts(); }

// A product missing from the table counts as unlocked at level 1. The stable sort puts low levels
// first and leaves products of equal level in the shop list's order.
void FactoryScenesController::SetListProductOfMission()
{
    ListProductOfMission.clear();
    for (const ProductData& p : MissionData::shopDataMission.listProducts) {
        const ProductInfomation* info = ProductInfo(p.idProduct);
        ListProductOfMission.emplace_back(p.idProduct, p.index, info ? info->levelMachineUnlock : 1);
    }
    std::stable_sort(ListProductOfMission.begin(), ListProductOfMission.end(),
                     [](const ProductForMachine& a, const ProductForMachine& b) {
                         return a.levelMachineUnlock < b.levelMachineUnlock;
                     });
}

// Walks backwards, so that erasing entry i doesn't shift the entries still to be visited. A
// product taken by one type is gone for the next, so when two types can make it, the lower type
// gets it. The walk also turns the order round: unlock levels 1, 2, 3 come out as 3, 2, 1.
void FactoryScenesController::SetProductForMachine(std::vector<ProductForMachine>& list)
{
    ListProductAllowedOfMachine.clear();
    for (int type = 1; type <= 4; ++type) {
        std::vector<ProductForMachine> ofType;
        const MachineInfomation* info = MachineInfo(type);
        for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
            const int id = list[static_cast<std::size_t>(i)].iDType;
            if (!info || std::find(info->listProductOfMachine.begin(), info->listProductOfMachine.end(), id) ==
                             info->listProductOfMachine.end())
                continue;
            ofType.push_back(list[static_cast<std::size_t>(i)]);
            list.erase(list.begin() + i);
        }
        // Added even when the type is unknown or makes nothing, so that entry type − 1 stays right
        // for the types after it.
        ListProductAllowedOfMachine.push_back(std::move(ofType));
    }
}

// A record with startNumber 2 adds two entries and one with 0 adds none. The record's position i
// is kept, not its index, because CreatGivenMachine uses it to find the level in ListQueue.
void FactoryScenesController::SetDataListGivenMachine()
{
    listGiveMachine.clear();
    const auto& records = MissionData::factoryDataMission.machinedatas;
    for (int i = 0; i < static_cast<int>(records.size()); ++i)
        for (int k = 0; k < records[static_cast<std::size_t>(i)].startNumber; ++k)
            listGiveMachine.emplace_back(records[static_cast<std::size_t>(i)].iDMachine, i);
}

// Fills the floor from the highest place down: with six places, three given machines stand on 6, 5
// and 4. Machines left over once place 1 is used are logged and not created.
void FactoryScenesController::SetGivenMachine()
{
    int place = placeCount;
    for (const MachineGiven& given : listGiveMachine) {
        if (place < 1) {
            engine::Log::Error("the mission gives more machines than the floor has places");
            break;
        }
        CreatGivenMachine(given.iDType, given.indextInList, place, VariableSystem::mission == missionGivenBroken);
        place -= 1;
    }
}

// A position outside ListQueue gives level 1. A type missing from the table gets an empty name and
// price 0.
MachineController* FactoryScenesController::CreatGivenMachine(int iDMachine, int indextInList, int iDBackGroundButton,
                                                              bool isFail)
{
    const MachineInfomation* info = MachineInfo(iDMachine);
    const int level = indextInList >= 0 && indextInList < static_cast<int>(ListQueue.size())
                          ? ListQueue[static_cast<std::size_t>(indextInList)]
                          : 1;
    std::string name;
    if (info) name = info->NameForLanguage();
    machineClone = MachineController::Creat(iDMachine, iDBackGroundButton, MachinePrice(iDMachine), level, indextInList,
                                            name, isFail);
    if (machineClone) {
        machineClone->transform().localRotation = transform().rotation();
        // Recorded only when a machine was really made, so a failed creation leaves no place in
        // the list.
        IDCreatMachine.push_back(iDBackGroundButton);
    }
    return machineClone;
}

// ---- state table ----

namespace {
using Json = nlohmann::json;
using F = FactoryScenesController;

// Built from the static list on each call. machineCost includes the booster cut but not PriceDrop,
// which only MachinePrice applies.
Json MachinesTable()
{
    Json out = Json::array();
    for (const MachineInfomation& m : F::listMachineInfomation)
        out.push_back({{"IDMachine", m.IDMachine},
                       {"machineNameVie", m.machineNameVie},
                       {"machineNameEng", m.machineNameEng},
                       {"machineNameChi", m.machineNameChi},
                       {"machineCost", m.machineCost},
                       {"listProductOfMachine", m.listProductOfMachine},
                       {"listRationFail", m.listRationFail}});
    return out;
}

Json ProductsTable()
{
    Json out = Json::array();
    for (const ProductInfomation& p : F::listProductInformation)
        out.push_back({{"IDProduct", p.IDProduct},
                       {"listIDMaterial", p.listIDMaterial},
                       {"productionName", p.productionName},
                       {"productionTime", p.productionTime},
                       {"productionCostShop", p.productionCostShop},
                       {"productionCostMarket", p.productionCostMarket},
                       {"levelMachineUnlock", p.levelMachineUnlock}});
    return out;
}

// The outer position is type − 1 and the inner one place − 1, with each place written as a pair
// [x, y].
Json PositionsTable()
{
    Json out = Json::array();
    for (const auto& type : F::LPositionMachine) {
        Json places = Json::array();
        for (const PositionMachine& p : type) places.push_back(Json::array({p.positionX, p.positionY}));
        out.push_back(places);
    }
    return out;
}
} // namespace

// Gives each field its name, its accepted range and, where it belongs to one mission, the value it
// returns to. ListMachineHaved has no such reset and so carries over between missions.
void FactoryScenesController::DeclareState()
{
    constexpr auto mission = Lifecycle::Mission;
    engine::StateTable t("factory");
    t.Bool("isCreat", isCreat).ResetOn(mission, false);
    t.Bool("isHelp", isHelp).ResetOn(mission, false);
    t.Bool("isChangeLevel", isChangeLevel).ResetOn(mission, false);
    t.Int("IDBackGroundButton", IDBackGroundButton, 0, placeCount).ResetOn(mission, 0);
    t.String("nameClick", nameClick).ResetOn(mission, "");
    t.List("IDCreatMachine", IDCreatMachine, engine::StateCodec<int>{1, placeCount}).ResetOn(mission, {});
    // Entries run from 0 to 5, while those of IDCreatMachine above run from 1 to 6.
    t.List("listUnlockByPlayer", listUnlockByPlayer, engine::StateCodec<int>{0, placeCount - 1}).ResetOn(mission, {});
    t.List("ListQueue", ListQueue, engine::StateCodec<int>{1, 10}).ResetOn(mission, {});
    t.List("ListMachineHaved", ListMachineHaved, engine::StateCodec<int>{1, 4});
    t.List("ListLevelIntroduce", ListLevelIntroduce).ReadOnly();
    t.List("ListTextIntroduce", ListTextIntroduce).ReadOnly().ResetOn(mission, {});
    t.Computed("tables.machines", MachinesTable);
    t.Computed("tables.products", ProductsTable);
    t.Computed("tables.positions", PositionsTable);
    MachineController::DeclareState();
    StorageController::DeclareState();
}
