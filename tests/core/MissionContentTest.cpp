// The rules every shipped mission file keeps, over the whole map: what the code
// hard-codes about missions (tutorial start scenes, unlock missions of buildings,
// research forms, campaign types and staff types) and the limits that keep the areas
// sound. A breach names the mission and the rule.
#include "core/MissionData.h"
#include "core/MissionTargets.h"
#include "core/ReadXML.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "factory/FactoryScenesController.h"
#include "factory/MachineInfomation.h"
#include "factory/ProductInfomation.h"
#include "town/MaketResearchItem.h"
#include "town/MutilmediaInfomation.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kMaxMission = 100;
constexpr int kMachinePlaces = 6;
constexpr int kNewItemSlots = 6;
constexpr int kMaxLevel = 4;
constexpr int kLotteryWheelProducts = 5;
constexpr int kResearchForms = 4;
// The research form that, like the board building, needs the mission to list town products.
constexpr int kSurveyForm = 2;
const std::map<int, int> kCellsPerArea = {{1, 12}, {2, 6}, {3, 4}};  // fields, pens, ponds

// Missions whose tutorials are written by hand beside their step files.
const std::set<int> kTutorialMissions = {11, 13, 15, 18, 21, 26, 38, 50};

// These values are compared directly with the mission's startScene number.
enum Scene { kFarm = 1, kFactory = 2, kStore = 3 };
// Where each tutorial mission must start: its first tutorial steps live in that area.
// Mission 4's tutorial has steps in the factory (selling a machine) and in the store
// (firing), so either start serves it.
const std::map<int, std::set<int>> kTutorialStart = {
    {1, {kFarm}},  {3, {kFarm}},  {7, {kFarm}},  {8, {kFarm}},         {11, {kFarm}}, {15, {kFarm}},
    {18, {kFarm}}, {21, {kFarm}}, {26, {kFarm}}, {38, {kFarm}},        {50, {kFarm}}, {2, {kStore}},
    {4, {kStore, kFactory}},      {6, {kStore}}, {9, {kStore}},        {13, {kFactory}}};

// First mission of each building (by index), research form, campaign type and staff type,
// as the lock notes name them. The staff house element also carries the store's staff, so
// every mission lists it. Staff type 2 serves from mission 6, whose store tutorial starts
// with three employees; type 3 from the staff-house tutorial of mission 2 that hires it.
const std::map<int, int> kBuildingFrom = {{4, 7}, {3, 11}, {5, 15}, {2, 18}, {1, 21}};
// In this and the neighbouring tables an id without an entry has no earliest mission. The numbers
// are read two ways: nothing opens before its mission, and buildings, forms and campaign types
// must open in that very mission.
const std::map<int, int> kResearchFrom = {{0, 11}, {1, 35}, {2, 50}, {3, 73}};
const std::map<int, int> kMediaFrom = {{0, 18}, {1, 53}, {2, 57}, {3, 64}, {4, 68}};
const std::map<int, int> kStaffFrom = {{1, 1}, {3, 2}, {2, 6}, {4, 29}};
constexpr int kTechnologyBuilding = 5, kLotteryBuilding = 4, kBoardBuilding = 1;

template <class T>
bool Has(const std::vector<T>& list, const T& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Breeds up to 4 belong to area 1, 5 to 7 to area 2, and the rest to area 3. Unknown ids get an
// area too, so whether a breed exists is checked separately.
int AreaOfBreed(int breed) { return breed < 5 ? 1 : breed < 8 ? 2 : 3; }

// What the shipped tables offer the missions.
struct Tables {
    // How a product is made: the machine that makes it, the level that machine must reach, and the
    // breeds it consumes. The level stays 1 when the product table has no entry for it.
    struct Recipe {
        int machine = 0;
        int unlockLevel = 1;
        std::vector<int> materials;
    };
    // Keyed by product id. A product counts as existing for the rules only if some machine lists
    // it.
    std::map<int, Recipe> recipes;
    std::set<int> machines, breeds, staff;
    int mediaTypes = 0;
    int boardCells = 0;
    int taskRows = 0;  // target rows the in-mission task list shows (it does not scroll)

    // The tables are read once, on the first call, and shared by later calls, so the resource
    // folder must be in place before then.
    static const Tables& Get()
    {
        static const Tables tables = Load();
        return tables;
    }

private:
    static Tables Load()
    {
        Tables t;
        // If the tables fail to load, recipes and machines stay empty. The main test asserts 16
        // recipes first, so this shows up as one clear failure and not as a breach in each
        // mission.
        if (FactoryScenesController::LoadTables()) {
            for (const MachineInfomation& m : FactoryScenesController::listMachineInfomation) {
                t.machines.insert(m.IDMachine);
                // Indexing creates the recipe on first sight. Should two machines list the same
                // product, the later one is kept.
                for (int product : m.listProductOfMachine) t.recipes[product].machine = m.IDMachine;
            }
            // The second pass completes only products already found on a machine. One without
            // product info keeps level 1 and no materials.
            for (auto& [product, recipe] : t.recipes)
                if (const ProductInfomation* info = FactoryScenesController::ProductInfo(product)) {
                    recipe.unlockLevel = info->levelMachineUnlock;
                    for (int k = 0; k < info->MaterialCount(); k++) recipe.materials.push_back(info->MaterialId(k));
                }
        }
        // One loop reads both tables; the path decides the set. Only the first contains "Farm", so
        // its ids become breeds and the other's become staff. Rows without an id are skipped.
        for (const char* path : {"Farm/XMLFile/ElementFarm", "Town/XMLFile/ElementStaff"}) {
            ReadXML table(path, -1);
            for (const engine::XmlNode& row : table.xmlNodeList)
                if (auto id = row.Attribute("id"))
                    (std::string(path).find("Farm") != std::string::npos ? t.breeds : t.staff).insert(std::stoi(*id));
        }
        t.mediaTypes = static_cast<int>(MutilmediaInfomation::ReadTable("Town/XMLFile/MultimediaInformation", false).size());
        // Parsing runs with exceptions off. Broken JSON gives a discarded value that is neither
        // object nor array, so the count is 0 and the main test's assertion catches it.
        if (auto board = engine::Resources::LoadText("Town/Panels/PanelSupperMarket.layout"))
            t.boardCells = CountComponents(nlohmann::json::parse(*board, nullptr, false), "ContainerItemProductController");
        if (auto task = engine::Resources::LoadText("Common/DialogTask.layout"))
            t.taskRows = TaskRows(nlohmann::json::parse(*task, nullptr, false));
        return t;
    }

    // Rows of the task list's grid fit between its first row and the tip below them.
    static int TaskRows(const nlohmann::json& dialog)
    {
        // Both point into the parsed dialog, so they are valid only while it lives. Either one
        // staying null means the layout no longer has the expected nodes, and the result is 0.
        const nlohmann::json* grid = nullptr;
        const nlohmann::json* tip = nullptr;
        if (!dialog.is_object() || !dialog.contains("children")) return 0;
        for (const auto& node : dialog["children"])
            if (node.value("name", "") == "Main" && node.contains("children"))
                for (const auto& child : node["children"]) {
                    if (child.value("name", "") == "Grid") grid = &child;
                    if (child.value("name", "") == "Tip") tip = &child;
                }
        if (!grid || !tip) return 0;
        double cell = 0;
        // The second number of cellSize is the row height.
        for (const auto& c : (*grid)["components"])
            if (c.value("type", "") == "Grid") cell = c["cellSize"][1].get<double>();
        // Covers a grid without a Grid component as well as a zero height, either of which would
        // spoil the division below.
        if (cell <= 0) return 0;
        // The grid sits above the tip, with the larger y. For example, a grid at 150, a tip at
        // -100 and rows of 60 give 250 / 60, cut down to 4 whole rows.
        return static_cast<int>(((*grid)["position"][1].get<double>() - (*tip)["position"][1].get<double>()) / cell);
    }

    // Walks the layout tree depth first, counting matching components on the node itself and then
    // descending into its other objects and arrays. The "components" list is left out of the
    // descent because it has just been counted.
    static int CountComponents(const nlohmann::json& node, const std::string& type)
    {
        int n = 0;
        if (node.is_object()) {
            if (node.contains("components"))
                for (const auto& c : node["components"]) n += c.value("type", "") == type ? 1 : 0;
            for (const auto& [key, value] : node.items())
                if (key != "components" && (value.is_object() || value.is_array())) n += CountComponents(value, type);
        } else if (node.is_array()) {
            for (const auto& v : node) n += CountComponents(v, type);
        }
        return n;
    }
};

// Every rule the loaded mission `m` breaks, as "rule: detail".
std::vector<std::string> Breaches(int m)
{
    // The rules read the MissionData statics, so the mission must be loaded before the call. The
    // number m is used only for the rules tied to a place on the map, which lets the tests judge
    // one text under several numbers.
    const Tables& tables = Tables::Get();
    std::vector<std::string> out;
    // A false condition records the text and the checks go on, so one run reports each broken
    // rule. The wording matters: the last test matches these texts from their first character.
    auto rule = [&out](bool kept, const std::string& what) {
        if (!kept) out.push_back(what);
    };
    auto N = [](int v) { return std::to_string(v); };

    const TargetCommon& target = MissionData::targetCommon;
    const StarMission& star = MissionData::starMission;
    rule(target.startScene >= kFarm && target.startScene <= kStore, "start scene is the farm, factory or store");
    // Missions outside the table may start in any of the three scenes.
    if (auto it = kTutorialStart.find(m); it != kTutorialStart.end())
        rule(it->second.count(target.startScene) > 0, "tutorial mission starts where its tutorial does (start " + N(target.startScene) + ")");
    rule(target.maxTime > 0 && target.startMoney > 0 && target.maxCustomer > 0, "days, starting money and customers are positive");
    // A target of 0 means the mission sets no money goal.
    rule(target.targetMoney == 0 || target.targetMoney < star.twoStar, "money target below the two-star money");
    rule(target.startMoney < star.twoStar && star.twoStar < star.threeStar, "start < two stars < three stars");
    // Equal neighbours are allowed, but the first reward must be above zero.
    rule(star.reward[0] > 0 && star.reward[0] <= star.reward[1] && star.reward[1] <= star.reward[2], "star rewards rise");
    // With 12 customers the highest rating that can be asked for is 60.
    rule(target.targetCustomerRate <= 5 * target.maxCustomer, "customer rating reachable (5 a sale)");
    // With no row a mission is never complete; more rows than the task list shows hide some.
    const int rows = static_cast<int>(MissionTargets::List().size());
    rule(rows >= 1 && rows <= tables.taskRows, "1 to " + N(tables.taskRows) + " target rows (" + N(rows) + ")");

    // Tips in the three languages, each its own text.
    const std::string &vi = MissionData::tip_vi, &en = MissionData::tip_en, &zh = MissionData::tip_zh;
    rule(!vi.empty() && !en.empty() && !zh.empty(), "tip in Vietnamese, English and Chinese");
    rule(vi != en && zh != en, "tip translated, not copied");

    // Farm.
    const FarmDataMission& farm = MissionData::farmDataMission;
    // Both are keyed by area: the cells open at the start, and the number of breeds standing ripe
    // at the start, summed over the breeds of that area.
    std::map<int, int> openCells, ripe;
    for (const FieldFarm& f : farm.fieldFarms) {
        const std::string what = "area " + N(f.idField);
        rule(kCellsPerArea.count(f.idField) > 0, what + " exists");
        // Without this skip, the lookup with at() below would throw for an unknown area.
        if (!kCellsPerArea.count(f.idField)) continue;
        // The larger of start and target is compared, since the target may be 0. Area 1 starting
        // at 6 with target 0 is checked as 6 against 12.
        rule(f.startNumber > 0 && std::max(f.startNumber, f.targetNumber) <= kCellsPerArea.at(f.idField), what + " opens 1 to its cells");
        rule(f.startLevel >= 1 && f.startLevel <= f.maxLevel && f.maxLevel <= kMaxLevel, what + " levels within 1-4");
        // Recorded even when a rule above was broken, so that the breed checks still have an area
        // to work with.
        openCells[f.idField] = f.startNumber;
    }
    std::set<int> breeds;
    for (const BreedFarm& b : farm.breedsFarm) {
        rule(tables.breeds.count(b.idBreed) > 0, "breed " + N(b.idBreed) + " exists");
        // Breed 5, for instance, needs area 2 among the mission's fields.
        rule(openCells.count(AreaOfBreed(b.idBreed)) > 0, "breed " + N(b.idBreed) + " has an open area");
        breeds.insert(b.idBreed);
        ripe[AreaOfBreed(b.idBreed)] += b.startNumber;
    }
    // An area that is not open reads as 0 cells, so a breed there passes this rule only with no
    // ripe start. Two ripe breeds in an area with 6 open cells fit.
    for (const auto& [area, n] : ripe) rule(n <= openCells[area], "ripe breeds fit area " + N(area));

    // Factory.
    const FactoryDataMission& factory = MissionData::factoryDataMission;
    const PositionUnLockInData& places = factory.positionUnlock;
    // Places may be opened later as a target, so the larger of the two numbers is held to the
    // limit, while at least one must be open from the start.
    rule(places.positionUnLockBegin > 0 && std::max(places.positionUnLockBegin, places.targetPositionUnlock) <= kMachinePlaces,
         "machine places within 1-6");
    // The pointers lead into the loaded mission's own list, so loading another mission would
    // invalidate them; they are used only within this call.
    std::map<int, const MachineInData*> machines;
    int machinesNeeded = 0, given = 0;
    for (const MachineInData& mc : factory.machinedatas) {
        const std::string what = "machine " + N(mc.iDMachine);
        rule(tables.machines.count(mc.iDMachine) > 0, what + " exists");
        rule(mc.startLevel >= 1 && mc.startLevel <= mc.maxLevel && mc.maxLevel <= kMaxLevel, what + " levels within 1-4");
        machines[mc.iDMachine] = &mc;
        // A machine needs room for whichever is larger, its starting number or its target.
        machinesNeeded += std::max(mc.startNumber, mc.targetNumber);
        given += mc.startNumber;
    }
    // Two limits apply: the machines eventually needed may use places opened as a target, but
    // those given at the start must fit the places open at the start. Three machines at one each
    // fit a start of 4 places.
    rule(machinesNeeded <= std::max(places.positionUnLockBegin, places.targetPositionUnlock), "machines fit the places");
    rule(given <= places.positionUnLockBegin, "given machines fit the open places");
    if (m == 13) rule(given > 0, "the repair tutorial has a given machine to start broken");

    // Store.
    const ShopDataMission& shop = MissionData::shopDataMission;
    const TownDataMission& town = MissionData::townDataMission;
    // Decides below whether a machine's maximum level may count, or only the level it starts with.
    const bool technology = Has(town.buildingsOpen, kTechnologyBuilding);
    for (const ProductData& p : shop.listProducts) {
        const std::string what = "product " + N(p.idProduct);
        auto recipe = tables.recipes.find(p.idProduct);
        rule(recipe != tables.recipes.end(), what + " exists");
        // The remaining rules read the recipe, which an unknown product does not have.
        if (recipe == tables.recipes.end()) continue;
        auto machine = machines.find(recipe->second.machine);
        rule(machine != machines.end(), what + " has its machine");
        // A product is makeable if its machine starts at the unlock level, or if the technology
        // building is open and the machine's maximum reaches it. Product 13 needs level 2: a
        // machine starting at 1 fails without that building, whatever its maximum.
        if (machine != machines.end())
            rule(machine->second->startLevel >= recipe->second.unlockLevel ||
                     (technology && machine->second->maxLevel >= recipe->second.unlockLevel),
                 what + " can be made (machine level " + N(recipe->second.unlockLevel) + ")");
        // Materials are looked up among the mission's own breeds, not the whole breed table.
        // Product 14 therefore fails when breed 6 is not offered.
        for (int material : recipe->second.materials) rule(breeds.count(material) > 0, what + " has material " + N(material));
        // A sell target above the number requested could not be met by demand.
        rule(p.numberRequest > 0 && p.targetSell <= p.numberRequest, what + " is asked for, at least its sell target");
    }
    rule(!shop.listProducts.empty(), "the store sells something");
    // Both goals are held to one per customer, so neither may exceed the customer count.
    rule(shop.targetSells <= target.maxCustomer && shop.targetItem <= target.maxCustomer, "sale targets within the customers");

    // Town.
    for (int b : town.buildingsOpen) {
        rule(b >= 0 && b <= 5, "building " + N(b) + " exists");
        // Building 0 has no entry and may open from the first mission.
        if (auto from = kBuildingFrom.find(b); from != kBuildingFrom.end())
            rule(m >= from->second, "building " + N(b) + " opens from mission " + N(from->second));
    }
    // The converse of the rule above: not opening early is not enough, since the mission named as
    // the unlock has to contain the building.
    for (const auto& [b, from] : kBuildingFrom)
        if (m == from) rule(Has(town.buildingsOpen, b), "building " + N(b) + " opens in its unlock mission");
    for (int f : town.typesResearch) {
        rule(f >= 0 && f < kResearchForms, "research form " + N(f) + " exists");
        if (kResearchFrom.count(f)) rule(m >= kResearchFrom.at(f), "research form " + N(f) + " opens from mission " + N(kResearchFrom.at(f)));
    }
    for (int t : town.typesMedia) {
        // Types are numbered by row in the campaign table, so the row count is the upper limit.
        rule(t >= 0 && t < tables.mediaTypes, "campaign type " + N(t) + " exists");
        if (kMediaFrom.count(t)) rule(m >= kMediaFrom.at(t), "campaign type " + N(t) + " opens from mission " + N(kMediaFrom.at(t)));
    }
    // As with buildings, the unlock mission itself must offer the form; the loop after it does the
    // same for campaign types.
    for (const auto& [f, from] : kResearchFrom)
        if (m == from) rule(Has(town.typesResearch, f), "research form " + N(f) + " opens in its unlock mission");
    for (const auto& [t, from] : kMediaFrom)
        if (m == from) rule(Has(town.typesMedia, t), "campaign type " + N(t) + " opens in its unlock mission");
    // Building 3 holds the research forms and building 2 the campaigns, so a type listed without
    // its building could not be reached.
    rule(town.typesResearch.empty() || Has(town.buildingsOpen, 3), "research forms only with the research office");
    rule(town.typesMedia.empty() || Has(town.buildingsOpen, 2), "campaign types only with the agency");
    if (Has(town.buildingsOpen, kLotteryBuilding))
        rule(shop.listProducts.size() >= static_cast<std::size_t>(kLotteryWheelProducts), "at least 5 store products for the lottery wheel");
    // Both the board and the survey form draw on the town products. If either is open the list
    // must not be empty, and it must not exceed the cells counted in the board's layout.
    if (Has(town.buildingsOpen, kBoardBuilding) || Has(town.typesResearch, kSurveyForm))
        rule(!town.itemsInShop.empty() && static_cast<int>(town.itemsInShop.size()) <= tables.boardCells,
             "town products: 1 to " + N(tables.boardCells) + " for the board and the survey");
    for (int p : town.itemsInShop) rule(tables.recipes.count(p) > 0, "town product " + N(p) + " exists");
    int hired = 0;
    for (const StaffData& s : town.staffsData) {
        rule(tables.staff.count(s.idStaff) > 0, "staff type " + N(s.idStaff) + " exists");
        if (kStaffFrom.count(s.idStaff)) rule(m >= kStaffFrom.at(s.idStaff), "staff type " + N(s.idStaff) + " opens from mission " + N(kStaffFrom.at(s.idStaff)));
        rule(s.startLevel >= 1 && s.startLevel <= s.maxLevel && s.maxLevel <= kMaxLevel, "staff " + N(s.idStaff) + " levels within 1-4");
        // Counts who is employed from the start, not the types merely on offer.
        hired += s.isHired ? 1 : 0;
    }
    rule(hired >= 1 && hired <= 3, "one to three employees at the start");
    // A target number of 0 means there is no training goal, so the level is not looked at.
    // Otherwise one staff type whose maximum reaches the level is enough.
    if (town.targetTraning.targetNumber > 0) {
        bool trainable = false;
        for (const StaffData& s : town.staffsData) trainable = trainable || s.maxLevel >= town.targetTraning.targetLevel;
        rule(trainable, "some staff can reach the training level");
    }

    // The new-items popup.
    rule(MissionData::itemsInNew.size() <= static_cast<std::size_t>(kNewItemSlots), "at most 6 new items");
    for (const NewItem& item : MissionData::itemsInNew) {
        const std::string what = "new " + item.type + " " + N(item.id);
        // The type text picks the table the id is looked up in. An unknown text falls through to
        // the last branch, which is a breach by itself.
        if (item.type == "field") rule(kCellsPerArea.count(item.id) > 0, what + " exists");
        else if (item.type == "breed") rule(tables.breeds.count(item.id) > 0, what + " exists");
        else if (item.type == "machine") rule(tables.machines.count(item.id) > 0, what + " exists");
        else if (item.type == "product") rule(tables.recipes.count(item.id) > 0, what + " exists");
        else if (item.type == "building") rule(item.id >= 0 && item.id <= 5, what + " exists");
        else if (item.type == "staff") rule(tables.staff.count(item.id) > 0, what + " exists");
        else rule(false, what + " is a known kind");
    }
    return out;
}

// Gives "11, 13, 15"; the separator is skipped before the first entry, and an empty list gives an
// empty text.
std::string Joined(const std::vector<int>& list)
{
    std::ostringstream s;
    for (std::size_t i = 0; i < list.size(); ++i) s << (i ? ", " : "") << list[i];
    return s.str();
}

class MissionContentTest : public ::testing::Test {
protected:
    // Some tests load broken or missing content on purpose, so the log is muted while a test runs
    // and restored after it.
    void SetUp() override { engine::Log::SetQuiet(true); }
    void TearDown() override { engine::Log::SetQuiet(false); }

    static bool Exists(int m)
    {
        return engine::Resources::Exists(MissionData::ResourcePath(m), {".xml"});
    }
    // The missions that exist, after failing for missing ones; the hand-written
    // tutorial missions may still be on their way and are only reported.
    static std::vector<int> Present()
    {
        std::vector<int> present, missing, pending;
        // Picks the list to append to: present if the file exists, otherwise pending for a
        // hand-written tutorial mission, otherwise missing.
        for (int m = 1; m <= kMaxMission; ++m)
            (Exists(m) ? present : kTutorialMissions.count(m) ? pending : missing).push_back(m);
        // Does not stop the test, so the missions that do exist are still checked. A fatal
        // assertion is not possible in a function that returns a value.
        EXPECT_TRUE(missing.empty()) << "mission files missing: " << Joined(missing);
        if (!pending.empty()) std::cout << "[ SKIPPED  ] tutorial missions not written yet: " << Joined(pending) << "\n";
        return present;
    }
    // Replaces the current mission in the MissionData statics with the given text, which is what
    // Breaches then reads.
    static void Load(const std::string& text) { ASSERT_TRUE(MissionData::ReadMissionText(text, "fixture")) << MissionData::LastError(); }
};

TEST_F(MissionContentTest, EveryMissionLoadsAndKeepsTheRules)
{
    // These three guard the reference data. With empty tables or a layout that was not found,
    // sound missions would be reported as broken.
    ASSERT_EQ(Tables::Get().recipes.size(), 16u) << "the factory tables load";
    ASSERT_GT(Tables::Get().boardCells, 0) << "the board layout loads";
    ASSERT_GT(Tables::Get().taskRows, 0) << "the task list layout loads";
    for (int m : Present()) {
        // A mission that does not load is reported and skipped, because the statics would not
        // describe it and its breaches would mislead.
        if (!MissionData::READ_XML(m)) {
            ADD_FAILURE() << "mission " << m << ": loads: " << MissionData::LastError();
            continue;
        }
        for (const std::string& breach : Breaches(m)) ADD_FAILURE() << "mission " << m << ": " << breach;
    }
}

// Along the map the money, days and star thresholds rise; the hand-written tutorial
// missions keep their own pace, so the generated run is what is compared.
TEST_F(MissionContentTest, TargetsRiseAlongTheGeneratedCampaign)
{
    // The numbers are copied out because loading the next mission overwrites the statics they come
    // from.
    struct Pace {
        int m;
        long long start, days, customers, two, three;
    };
    std::vector<Pace> run;
    for (int m : Present()) {
        // Leaves out the opening missions up to 11 and the hand-written ones, so neighbours in the
        // run may be more than one mission apart: 12 is followed by 14.
        if (m <= 11 || kTutorialMissions.count(m) || !MissionData::READ_XML(m)) continue;
        const TargetCommon& t = MissionData::targetCommon;
        run.push_back({m, t.startMoney, t.maxTime, t.maxCustomer, MissionData::starMission.twoStar, MissionData::starMission.threeStar});
    }
    // Each mission is compared with the one before it. Starting money, days and customers may stay
    // level, but the three-star bar must rise.
    for (std::size_t i = 1; i < run.size(); ++i) {
        const Pace &a = run[i - 1], &b = run[i];
        const std::string what = "mission " + std::to_string(b.m) + " after " + std::to_string(a.m) + ": ";
        EXPECT_GE(b.start, a.start) << what << "starting money";
        EXPECT_GE(b.days, a.days) << what << "days";
        EXPECT_GE(b.customers, a.customers) << what << "customers";
        EXPECT_GT(b.three, a.three) << what << "three stars";
    }
    // Two stars follow each mission's pay, so neighbours may differ either way; over ten
    // missions the bar has risen.
    for (const Pace& b : run)
        for (const Pace& a : run) {
            // Keeps only pairs at least ten missions apart: 32 is compared with 22 and earlier,
            // not with 23.
            if (a.m > b.m - 10) continue;
            EXPECT_GT(b.two, a.two) << "mission " << b.m << " after " << a.m << ": two stars";
        }
}

// The balance check lets a mission's margin dip only where a mechanic arrives; every
// unlock mission the code names is one, and each is named.
TEST_F(MissionContentTest, CampaignFileListsEveryUnlockMission)
{
    const auto text = engine::Resources::LoadText("Mission/Campaign");
    ASSERT_TRUE(text.has_value());
    // A file that does not parse gives a discarded value, which fails the is_object check below
    // instead of throwing.
    const nlohmann::json campaign = nlohmann::json::parse(*text, nullptr, false);
    ASSERT_TRUE(campaign.is_object() && campaign.contains("newMechanic") && campaign.contains("mechanics"));
    std::set<int> listed;
    for (const auto& m : campaign["newMechanic"]) listed.insert(m.get<int>());
    std::set<int> unlocks = {2};  // the staff house
    for (const auto* table : {&kBuildingFrom, &kResearchFrom, &kMediaFrom, &kStaffFrom})
        for (const auto& [id, from] : *table)
            if (from > 1) unlocks.insert(from);
    for (int m : kTutorialMissions) unlocks.insert(m);
    // One direction: what the code unlocks must be listed. The file may list further missions, and
    // the loop below holds each listed one to the map's range and to having a name.
    for (int m : unlocks) EXPECT_TRUE(listed.count(m)) << "mission " << m << " brings a mechanic";
    for (int m : listed) {
        EXPECT_TRUE(m >= 1 && m <= kMaxMission) << m;
        // A missing key reads as an empty text, so an absent name and a blank one fail alike.
        EXPECT_FALSE(campaign["mechanics"].value(std::to_string(m), "").empty()) << "mission " << m << " names its mechanic";
    }
}

// The town tables the missions open must let their rules work: a campaign's random
// branch needs max - min >= 2, its duration shows in whole days, and a research option
// is priced in money or in diamonds.
TEST_F(MissionContentTest, TownTablesKeepTheLimitsTheirRulesNeed)
{
    const auto media = MutilmediaInfomation::ReadTable("Town/XMLFile/MultimediaInformation", false);
    ASSERT_FALSE(media.empty());
    for (const auto& t : media) {
        SCOPED_TRACE(t.engName);
        EXPECT_GE(t.maxRation - t.minRation, 2);
        EXPECT_GT(t.time, 0);
        // 48 hours passes as two days; 36 would not.
        EXPECT_EQ(t.time % 24, 0) << "shown as whole days";
    }
    const auto options = MaketResearchItem::ReadTable("Town/XMLFile/MaketReseachItem", false);
    // The table is read as one flat list, two paid forms with five options each.
    ASSERT_EQ(options.size(), static_cast<std::size_t>(2 * 5)) << "five options for each paid form";
    // Exactly one price may be set. An option with neither sums to 0 and one with both to 2, and
    // either fails.
    for (std::size_t i = 0; i < options.size(); ++i)
        EXPECT_EQ((options[i].costCoin != 0) + (options[i].costDiamond != 0), 1) << "option " << i;
}

// The rules catch what they are for: each case breaks one on a sound mission.
TEST_F(MissionContentTest, ABrokenMissionIsNamedWithTheRule)
{
    // Written to keep the rules as mission 12, which unlocks nothing and has no fixed start. It
    // lists exactly the five products the lottery wheel needs, so removing one is enough to break
    // that rule.
    const std::string sound = R"(<Missions>
  <Target startMoney="3000" targetMoney="4000" timeMission="9" maxCustomer="12" startScreen="1"/>
  <Farm fail="false"><Field id="1" startNumber="6" startLevel="1" maxLevel="2"/><Field id="2" startNumber="3"/>
    <Breed id="1" startNumber="2"/><Breed id="2"/><Breed id="5"/><Breed id="3"/><Breed id="6"/></Farm>
  <Factory startPosition="4" targetPosition="0"><Machine id="1" startNumber="1"/><Machine id="2" startNumber="1"/><Machine id="3" startNumber="1"/></Factory>
  <Shop targetSells="0">
    <Product id="7" numberRequest="3"/><Product id="8" numberRequest="2"/><Product id="9" numberRequest="2"/>
    <Product id="14" numberRequest="2"/><Product id="15" numberRequest="3"/></Shop>
  <City><Building id="0"><Staff id="1" startNumber="true" maxLevel="3"/><Staff id="3" maxLevel="3"/></Building>
    <Building id="4"/></City>
  <Tip text="Mẹo" text1="Tip" text2="提示"/>
  <Star twoStar="5000" threeStar="6000" reward="2-3-5"/>
</Missions>)";
    Load(sound);
    // The message after << is evaluated only on failure, so front() is not called on an empty
    // list.
    ASSERT_TRUE(Breaches(12).empty()) << Breaches(12).front();

    // In the text above, `from` is replaced by `to`, the result is judged as mission `mission`,
    // and `rule` is the beginning of the breach expected.
    struct Case {
        int mission;
        std::string from, to, rule;
    };
    // Rows with empty texts change only the mission number: as 6 the lottery building comes too
    // early, and as 13 the farm start is wrong. Mission 54 permits campaign types 0 and 1 but not
    // 2, which waits for 57. The two "1 to" rows test both ends of the target list: one removes
    // the only target, the other adds six.
    const Case cases[] = {
        {12, R"(<Product id="15" numberRequest="3"/>)", "", "at least 5 store products for the lottery wheel"},
        {12, R"(<Building id="4"/>)", R"(<Building id="4"/><Building id="1"/>)", "town products: 1 to"},
        {12, R"(<Building id="4"/>)", R"(<Building id="4"/><Building id="3"><R id="2"/></Building>)",
         "research form 2 opens from mission 50"},
        {54, R"(<Building id="4"/>)",
         R"(<Building id="4"/><Building id="2"><M id="0"/><M id="1"/><M id="2"/></Building>)", "campaign type 2 opens from mission 57"},
        {12, R"(<Field id="1" startNumber="6" startLevel="1" maxLevel="2"/>)", R"(<Field id="1" startNumber="6" maxLevel="5"/>)",
         "area 1 levels within 1-4"},
        {12, R"(<Machine id="1" startNumber="1"/>)", R"(<Machine id="1" startNumber="1" startLevel="2" maxLevel="5"/>)",
         "machine 1 levels within 1-4"},
        {12, R"(<Staff id="3" maxLevel="3"/>)", R"(<Staff id="4" maxLevel="3"/>)", "staff type 4 opens from mission 29"},
        {6, "", "", "building 4 opens from mission 7"},
        {7, R"(<Building id="4"/>)", "", "building 4 opens in its unlock mission"},
        {13, "", "", "tutorial mission starts where its tutorial does"},
        {12, R"(text2="提示")", R"(text2="")", "tip in Vietnamese, English and Chinese"},
        {12, R"(<Product id="14" numberRequest="2"/>)", R"(<Product id="14" numberRequest="2"/><Product id="13" numberRequest="1"/>)",
         "product 13 can be made (machine level 2)"},
        {12, R"(<Breed id="6"/>)", "", "product 14 has material 6"},
        {12, R"(targetMoney="4000" )", "", "1 to"},
        {12, R"(<Breed id="2"/><Breed id="5"/><Breed id="3"/><Breed id="6"/>)",
         R"(<Breed id="2" targetPlant="1"/><Breed id="5" targetPlant="1"/><Breed id="3" targetPlant="1"/>)"
         R"(<Breed id="6" targetPlant="1"/><Harvest id="1" targethaverst="2"/><Harvest id="2" targethaverst="2"/>)", "1 to"},
    };
    for (const Case& c : cases) {
        std::string text = sound;
        // Searching for an empty text finds position 0, and replacing nothing with nothing leaves
        // the text as it was.
        const std::size_t at = text.find(c.from);  // an empty `from` keeps the sound mission
        // Catches a row whose `from` no longer occurs in the sound mission after an edit to it.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        Load(text);
        const std::vector<std::string> found = Breaches(c.mission);
        // One change may break several rules, so it is enough that one breach starts with the
        // expected text; others are ignored.
        EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const std::string& b) { return b.find(c.rule) == 0; }))
            << "mission " << c.mission << " should break: " << c.rule;
    }
}

} // namespace
