/*
 * Exercises the mission loader end to end: XML text or a numbered file goes in, and the static
 * records of MissionData are compared field by field. Most tests start from one complete
 * definition, kMission, and swap a fragment with Replace to get a variant or a broken file.
 * Because the records are static, what one test loads or changes is still there for the next, so
 * tests load what they need before looking. A derived fixture adds a temporary data folder for
 * tests that read real files. The last test reads the ten shipped missions and checks them against
 * the factory tables and the id sets declared just before it.
 */
#include "core/MissionData.h"
#include "core/VariableSystem.h"
#include "engine/StateRegistry.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "factory/FactoryScenesController.h"
#include "factory/MachineInfomation.h"
#include "factory/ProductInfomation.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

using engine::Log;

namespace {

// A complete small definition; tests replace pieces of it.
const char* const kMission = R"(<?xml version="1.0" encoding="utf-8"?>
<Missions>
  <Target startMoney="1500" targetMoney="3000" timeMission="6" targetCustomerRate="40" maxCustomer="20" item="7-8-15" startScreen="2"/>
  <Farm fail="TRUE">
    <Field id="1" startNumber="4" targetNumber="6" startLevel="1" targetLevel="3" maxLevel="2"/>
    <Field id="2" startNumber="2"/>
    <Harvest id="1" targethaverst="9"/>
    <Harvest id="5" targethaverst="4"/>
    <Chicken id="5" targetPlant="3" startNumber="2"/>
    <Wheat id="1"/>
  </Farm>
  <Factory open="3" targetPosition="5" fail="false" targetProductions="12">
    <Machine id="3" startNumber="1"/>
    <Machine id="1" startNumber="2" targetNumber="3" startLevel="2" targetLevel="3" maxLevel="2"/>
    <Machine id="2"/>
  </Factory>
  <Shop targetSells="25">
    <Product idProduct="7" startNumber="4" targetSell="5" targetProduction="6" numberRequest="9"/>
    <Weather startNumber="True" targetItem="3"/>
    <Product idProduct="15"/>
  </Shop>
  <City>
    <House id="0" fail="true" number="2" level="3">
      <Staff id="1" startNumber="true" startLevel="2" targetLevel="3" maxLevel="2"/>
      <Staff id="3"/>
    </House>
    <House id="1"><P id="7"/><P id="9"/></House>
    <House id="2"><T id="0"/></House>
    <House id="3"><T id="1"/><T id="0"/></House>
    <House id="4" targetNumber="5"/>
    <House id="7"/>
  </City>
  <Tip text="Mẹo tiếng Việt" text1="English tip" text2="中文提示"/>
  <Star twoStar="4000" threeStar="5000" reward="1-2-3-9"/>
  <NewItem>
    <Item type="breed" id="5"/>
    <Item type="machine" id="2" level="3"/>
  </NewItem>
</Missions>)";

// Swaps the first occurrence of a fragment. A fragment that is not found fails the test through
// EXPECT_NE but lets it run on with the text unchanged, so editing kMission means checking the
// fragments the tests search for.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    // Only the first match counts, so a fragment needs enough context to be unique: id="1" alone
    // would hit the Field, never the Machine or the Staff further down. That is why the cases
    // quote whole elements or an attribute with its neighbour.
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "fixture has no " << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Keeps the log quiet while a test provokes errors on purpose. Quiet messages are still counted,
// which the tests rely on when they compare Log::Count before and after a load.
class MissionDataTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetQuiet(true); }
    void TearDown() override { Log::SetQuiet(false); }

    static void Load(const std::string& text)
    {
        // ASSERT_TRUE leaves only this helper, not the test that called it. After a failed load
        // the caller goes on with whatever records were there before, so the first reported
        // failure is the one to read.
        ASSERT_TRUE(MissionData::ReadMissionText(text, "Fixture")) << MissionData::LastError();
    }
};

// Walks through kMission from top to bottom. The fixture mixes full and minimal elements on
// purpose, so each list shows both the parsed values and the defaults for omitted attributes.
TEST_F(MissionDataTest, ReadsEveryRecordOfTheFile)
{
    Load(kMission);
    const TargetCommon& target = MissionData::targetCommon;
    EXPECT_EQ(target.startMoney, 1500);
    // The live counter starts from startMoney; the file has no attribute of its own for it.
    EXPECT_EQ(target.currentNumber, 1500);
    EXPECT_EQ(target.targetMoney, 3000);
    EXPECT_EQ(target.maxTime, 6);
    EXPECT_EQ(target.targetCustomerRate, 40);
    EXPECT_EQ(target.maxCustomer, 20);
    // The item attribute is one string split at the dashes, so "7-8-15" becomes three ids in the
    // written order.
    EXPECT_EQ(target.itemsInShop, (std::vector<int>{7, 8, 15}));
    EXPECT_EQ(target.startScene, 2);

    const FarmDataMission& farm = MissionData::farmDataMission;
    // The fixture writes TRUE here, false on the Factory and True on the Weather element, so the
    // flags are read without regard to case. Other words are refused, as the "yes" row of the
    // error cases shows.
    EXPECT_TRUE(farm.isCanSick);
    ASSERT_EQ(farm.fieldFarms.size(), 2u);
    const FieldFarm& field = farm.fieldFarms[0];
    EXPECT_EQ(field.idField, 1);
    EXPECT_EQ(field.startNumber, 4);
    EXPECT_EQ(field.currentNumber, 4);
    EXPECT_EQ(field.targetNumber, 6);
    EXPECT_EQ(field.targetLevel, 3);
    EXPECT_EQ(field.maxLevel, 3) << "maxLevel is raised to targetLevel";
    // The second Field gives nothing but id and startNumber. Omitted levels become 1 while an
    // omitted target number becomes 0, and index is the position within the list.
    const FieldFarm& pens = farm.fieldFarms[1];
    EXPECT_EQ(pens.index, 1);
    EXPECT_EQ(pens.targetNumber, 0);
    EXPECT_EQ(pens.startLevel, 1);
    EXPECT_EQ(pens.currentLevel, 1);
    EXPECT_EQ(pens.targetLevel, 1);
    EXPECT_EQ(pens.maxLevel, 1);
    // Any id but 1 selects the animal harvest.
    EXPECT_EQ(farm.harvestField.idField, 1);
    EXPECT_EQ(farm.harvestField.targetNumber, 9);
    // The fixture says id="5" for this element, yet the record holds 2: the written id picks the
    // record and is not stored.
    EXPECT_EQ(farm.harvestCage.idField, 2);
    EXPECT_EQ(farm.harvestCage.targetNumber, 4);
    // Chicken and Wheat land in the same list. The id attribute tells breeds apart, not the tag
    // name, so the Chicken element with id 5 is simply breed 5.
    ASSERT_EQ(farm.breedsFarm.size(), 2u);
    EXPECT_EQ(farm.breedsFarm[0].idBreed, 5);
    EXPECT_EQ(farm.breedsFarm[0].targetNumber, 3);
    EXPECT_EQ(farm.breedsFarm[0].startNumber, 2);
    EXPECT_EQ(farm.breedsFarm[0].currentNumber, 0) << "harvest counter starts at 0";
    EXPECT_EQ(farm.breedsFarm[1].index, 1);
    EXPECT_EQ(farm.breedsFarm[1].targetNumber, 0);

    const FactoryDataMission& factory = MissionData::factoryDataMission;
    EXPECT_EQ(factory.positionUnlock.positionUnLockBegin, 3);
    // The open attribute fills both the starting value and the live one, as startMoney does for
    // the target.
    EXPECT_EQ(factory.positionUnlock.currentNumber, 3);
    EXPECT_EQ(factory.positionUnlock.targetPositionUnlock, 5);
    EXPECT_FALSE(factory.positionUnlock.isCanBreak);
    EXPECT_EQ(factory.targetProducts, 12);
    ASSERT_EQ(factory.machinedatas.size(), 3u);
    // Sorted by type; index keeps the file order.
    EXPECT_EQ(factory.machinedatas[0].iDMachine, 1);
    EXPECT_EQ(factory.machinedatas[1].iDMachine, 2);
    EXPECT_EQ(factory.machinedatas[2].iDMachine, 3);
    // The file lists types 3, 1, 2 at positions 0, 1, 2. After sorting to 1, 2, 3 those positions
    // read 1, 2, 0, so index must not be used to address machinedatas unless the file is already
    // in type order.
    EXPECT_EQ(factory.machinedatas[0].index, 1);
    EXPECT_EQ(factory.machinedatas[1].index, 2);
    EXPECT_EQ(factory.machinedatas[2].index, 0);
    const MachineInData& bakery = factory.machinedatas[0];
    EXPECT_EQ(bakery.startNumber, 2);
    EXPECT_EQ(bakery.currentNumber, 2);
    EXPECT_EQ(bakery.targetNumber, 3);
    EXPECT_EQ(bakery.startLevel, 2);
    EXPECT_EQ(bakery.currentLevel, 2);
    EXPECT_EQ(bakery.maxLevel, 3);
    EXPECT_EQ(factory.machinedatas[1].currentLevel, 1);
    EXPECT_EQ(factory.machinedatas[1].maxLevel, 1);

    const ShopDataMission& shop = MissionData::shopDataMission;
    EXPECT_EQ(shop.targetSells, 25);
    // Both item fields come from the Weather element that sits between the two products: its
    // startNumber is a flag here, not an amount, and its targetItem gives 3.
    EXPECT_TRUE(shop.isUsingItem);
    EXPECT_EQ(shop.targetItem, 3);
    ASSERT_EQ(shop.listProducts.size(), 2u);
    EXPECT_EQ(shop.listProducts[0].idProduct, 7);
    EXPECT_EQ(shop.listProducts[0].startNumber, 4);
    EXPECT_EQ(shop.listProducts[0].targetSell, 5);
    EXPECT_EQ(shop.listProducts[0].targetProduction, 6);
    EXPECT_EQ(shop.listProducts[0].numberRequest, 9);
    EXPECT_EQ(shop.listProducts[1].idProduct, 15);
    EXPECT_EQ(shop.listProducts[1].index, 1) << "counts products only";
    // An omitted numberRequest is -1 rather than 0, which keeps "not given" distinct from a
    // written zero.
    EXPECT_EQ(shop.listProducts[1].numberRequest, -1);

    const TownDataMission& town = MissionData::townDataMission;
    // Each House adds its id in file order, including 7, which is not in kBuildings. The loader
    // does not judge building ids; the shipped mission test does that.
    EXPECT_EQ(town.buildingsOpen, (std::vector<int>{0, 1, 2, 3, 4, 7}));
    // The sick flag and the training target of the whole town are read from House 0: fail="true",
    // number="2" and level="3".
    EXPECT_TRUE(town.isCanSick);
    EXPECT_EQ(town.targetTraning.targetNumber, 2);
    EXPECT_EQ(town.targetTraning.targetLevel, 3);
    ASSERT_EQ(town.staffsData.size(), 2u);
    EXPECT_EQ(town.staffsData[0].idStaff, 1);
    EXPECT_TRUE(town.staffsData[0].isHired);
    EXPECT_EQ(town.staffsData[0].startLevel, 2);
    EXPECT_EQ(town.staffsData[0].currentLevel, 2);
    EXPECT_EQ(town.staffsData[0].maxLevel, 3);
    EXPECT_EQ(town.staffsData[1].index, 1);
    EXPECT_FALSE(town.staffsData[1].isHired);
    EXPECT_EQ(town.staffsData[1].currentLevel, 1);
    // What a House's children mean depends on the House id. P entries under House 1 are shop
    // items, T entries under House 2 are media types and T entries under House 3 are research
    // types, each list keeping its written order, hence 1 before 0 in the last.
    EXPECT_EQ(town.itemsInShop, (std::vector<int>{7, 9}));
    EXPECT_EQ(town.typesMedia, (std::vector<int>{0}));
    EXPECT_EQ(town.typesResearch, (std::vector<int>{1, 0}));
    EXPECT_EQ(town.targetNumberLoterry, 5);

    EXPECT_EQ(MissionData::tip_vi, "Mẹo tiếng Việt");
    EXPECT_EQ(MissionData::tip_en, "English tip");
    EXPECT_EQ(MissionData::tip_zh, "中文提示");
    // The language is global state shared with other tests, so it is put back after the loop. The
    // loop uses EXPECT rather than ASSERT, so a mismatch cannot skip the restore.
    const std::string savedLanguage = VariableSystem::language;
    // The range's element type is deduced from the first entry, so that one must spell out
    // std::pair; the bare braces after it convert to the same type.
    for (const auto& [language, line] : {std::pair{"English", "Tip: English tip"}, {"Vietnamese", "Mẹo: Mẹo tiếng Việt"},
                                         {"Chinese", "提示：中文提示"}}) {
        VariableSystem::language = language;
        EXPECT_EQ(MissionData::TipForLanguage(), line) << language;
    }
    VariableSystem::language = savedLanguage;
    EXPECT_EQ(MissionData::starMission.twoStar, 4000);
    EXPECT_EQ(MissionData::starMission.threeStar, 5000);
    EXPECT_EQ(MissionData::starMission.reward, (std::array<int, 3>{1, 2, 3})) << "extra reward parts are ignored";
    ASSERT_EQ(MissionData::itemsInNew.size(), 2u);
    EXPECT_EQ(MissionData::itemsInNew[0].type, "breed");
    // The breed item has no level attribute and gets 1; the machine item next to it carries its
    // own.
    EXPECT_EQ(MissionData::itemsInNew[0].level, 1);
    EXPECT_EQ(MissionData::itemsInNew[1].id, 2);
    EXPECT_EQ(MissionData::itemsInNew[1].level, 3);
}

// Shows the least a mission may contain. The attributes still present, such as startMoney and
// open, are required ones: removing or emptying them appears among the error cases below.
TEST_F(MissionDataTest, AbsentOptionalPartsGetTheirDefaults)
{
    Load(R"(<Missions>
  <Target startMoney="100"/>
  <Farm/>
  <Factory open="2"/>
  <Shop/>
  <City><House id="0"/><House id="4"/></City>
</Missions>)");
    const TargetCommon& target = MissionData::targetCommon;
    // Two defaults are not zero: without the attributes a mission admits 100 customers and starts
    // on screen 1. The amounts checked after them fall back to 0.
    EXPECT_EQ(target.maxCustomer, 100);
    EXPECT_EQ(target.startScene, 1);
    EXPECT_EQ(target.targetMoney, 0);
    EXPECT_EQ(target.maxTime, 0);
    EXPECT_TRUE(target.itemsInShop.empty());
    EXPECT_FALSE(MissionData::farmDataMission.isCanSick);
    EXPECT_EQ(MissionData::farmDataMission.harvestField.targetNumber, 0);
    // The cage record carries id 2 even when the file has no Harvest element, so its type is right
    // before any target is set.
    EXPECT_EQ(MissionData::farmDataMission.harvestCage.idField, 2);
    EXPECT_EQ(MissionData::factoryDataMission.positionUnlock.targetPositionUnlock, 0);
    EXPECT_EQ(MissionData::factoryDataMission.targetProducts, 0);
    EXPECT_FALSE(MissionData::shopDataMission.isUsingItem);
    EXPECT_EQ(MissionData::shopDataMission.targetSells, 0);
    // House 0 may omit number and level together and then gets 0 and 1. Giving number without
    // level is refused, as the error cases show.
    EXPECT_EQ(MissionData::townDataMission.targetTraning.targetNumber, 0);
    EXPECT_EQ(MissionData::townDataMission.targetTraning.targetLevel, 1);
    EXPECT_EQ(MissionData::townDataMission.targetNumberLoterry, 0);
    // Leaving out the whole Star element is allowed and gives zeros. Once the element is there,
    // all three of its attributes are required.
    EXPECT_EQ(MissionData::starMission.twoStar, 0);
    EXPECT_EQ(MissionData::starMission.reward, (std::array<int, 3>{0, 0, 0}));
    EXPECT_TRUE(MissionData::itemsInNew.empty());
    EXPECT_TRUE(MissionData::tip_en.empty());
    EXPECT_TRUE(MissionData::tip_vi.empty());
}

TEST_F(MissionDataTest, ReloadResetsTipsStarsNewItemsAndLiveCounters)
{
    Load(kMission);
    MissionData::targetCommon.currentNumber = 99999;
    MissionData::shopDataMission.listProducts[0].currentNumber = 7;
    // Replacements run from the innermost outwards. The tip and star elements are removed, whereas
    // NewItem is renamed at both its opening and closing tag so the XML stays well formed; a
    // top-level element with an unknown name does not stop the load.
    Load(Replace(Replace(Replace(Replace(kMission, R"(<Tip text="Mẹo tiếng Việt" text1="English tip" text2="中文提示"/>)", ""),
                         R"(<Star twoStar="4000" threeStar="5000" reward="1-2-3-9"/>)", ""),
                 "<NewItem>", "<Other>"),
                 "</NewItem>", "</Other>"));
    EXPECT_EQ(MissionData::targetCommon.currentNumber, 1500);
    // Back to 0, although this product has startNumber 4: the live counter of a product does not
    // start from its stock, unlike that of a field or a machine.
    EXPECT_EQ(MissionData::shopDataMission.listProducts[0].currentNumber, 0);
    EXPECT_TRUE(MissionData::tip_en.empty());
    EXPECT_EQ(MissionData::starMission.threeStar, 0);
    EXPECT_TRUE(MissionData::itemsInNew.empty());
}

TEST_F(MissionDataTest, StaffWithoutIdStopsTheStaffListOnly)
{
    // Counts are compared as differences because the log goes on counting from one test to the
    // next.
    const int warnings = Log::Count(Log::Level::Warning);
    // The entry without an id goes in front of staff 3, so a reader that merely skipped it would
    // still list two people. Expecting one proves that reading the staff stops there.
    Load(Replace(kMission, R"(<Staff id="3"/>)", R"(<Staff level="2"/><Staff id="3"/>)"));
    EXPECT_EQ(Log::Count(Log::Level::Warning), warnings + 1);
    EXPECT_EQ(Log::LastLine().find("Why null") != std::string::npos, true) << Log::LastLine();
    ASSERT_EQ(MissionData::townDataMission.staffsData.size(), 1u);
    // Houses 3 and 4 come after the interrupted staff list in the file, so these values show that
    // the rest of the city was still read.
    EXPECT_EQ(MissionData::townDataMission.typesResearch, (std::vector<int>{1, 0}));
    EXPECT_EQ(MissionData::townDataMission.targetNumberLoterry, 5);
}

// typeShow selects which pair an item reports: non-zero gives the number target and currentNumber,
// zero gives the level target and currentLevel. Records without a real level use that second slot
// for another goal or return 0.
TEST_F(MissionDataTest, TargetsFollowTypeShow)
{
    Load(kMission);
    struct Case {
        const char* name;
        ItemAbstract* item;
        int numberTarget;  // typeShow != 0
        int levelTarget;   // typeShow == 0
        int type;
    };
    FarmDataMission& farm = MissionData::farmDataMission;
    FactoryDataMission& factory = MissionData::factoryDataMission;
    ShopDataMission& shop = MissionData::shopDataMission;
    TownDataMission& town = MissionData::townDataMission;
    // The rows point straight into the static records and their vectors, so nothing may reload a
    // mission while the table is in use. Examples of the double use: the common target gives 3000
    // money or a customer rate of 40, a product gives 5 sales or 6 produced, and the shop gives 25
    // sales or 3 items.
    const std::vector<Case> cases = {
        {"common", &MissionData::targetCommon, 3000, 40, 0},
        {"field", &farm.fieldFarms[0], 6, 3, 1},
        {"breed", &farm.breedsFarm[0], 3, 0, 5},
        {"harvest", &farm.harvestCage, 4, 0, 2},
        {"factory", &factory, 12, 0, 0},
        {"places", &factory.positionUnlock, 5, 0, 0},
        {"machine", &factory.machinedatas[0], 3, 3, 1},
        {"shop", &shop, 25, 3, 0},
        {"product", &shop.listProducts[0], 5, 6, 7},
        {"town", &town, 5, 0, 0},
        {"staff", &town.staffsData[0], 0, 3, 1},
        {"training", &town.targetTraning, 2, 3, 0},
    };
    for (const Case& c : cases) {
        // Number and level get different values so that returning the wrong one of the two cannot
        // pass unnoticed.
        c.item->currentNumber = 11;
        c.item->currentLevel = 22;
        c.item->typeShow = 1;
        EXPECT_EQ(c.item->getTarget(), c.numberTarget) << c.name;
        EXPECT_EQ(c.item->getCurrent(), 11) << c.name;
        c.item->typeShow = 0;
        EXPECT_EQ(c.item->getTarget(), c.levelTarget) << c.name;
        EXPECT_EQ(c.item->getCurrent(), 22) << c.name;
        EXPECT_EQ(c.item->getType(), c.type) << c.name;
    }
}

TEST_F(MissionDataTest, ConvenienceConstructors)
{
    // Neighbouring arguments are plain ints and easy to swap. Here the second, 3, is the start
    // number and the fourth, 2, the start level; the live values are copied from those two.
    const FieldFarm field(2, 3, 5, 2, 4, 4);
    EXPECT_EQ(field.currentNumber, 3);
    EXPECT_EQ(field.currentLevel, 2);
    EXPECT_EQ(FieldFarm(3).currentLevel, 1);
    EXPECT_EQ(MachineInData(4).currentLevel, 1);
    EXPECT_EQ(PositionUnLockInData(3, 5).currentNumber, 3);
    // The flag changes the request of a product that has none set: -999 with true, -1 with false.
    // Both are negative, so code that tests for -1 alone would miss the first.
    EXPECT_EQ(ProductData(9, 4, true).numberRequest, -999);
    EXPECT_EQ(ProductData(9, 4, false).numberRequest, -1);
    EXPECT_EQ(ProductData(9, 4, false).index, 4);
    // The start level is the second argument, and the live level is taken from it, so both read 3
    // while the maximum is 4.
    const StaffData staff(2, 3, 4, 4, true);
    EXPECT_EQ(staff.startLevel, 3);
    EXPECT_EQ(staff.maxLevel, 4);
    EXPECT_EQ(staff.currentLevel, 3);
    EXPECT_TRUE(staff.isHired);
    EXPECT_EQ(StaffData(1).currentLevel, 1);
    EXPECT_EQ(TargetTraining().targetLevel, 1);
    EXPECT_EQ(HarverstFarm(2).getType(), 2);
}

// Each broken file gives exactly one error naming the file and what is wrong, and
// the mission loaded before stays in place.
TEST_F(MissionDataTest, DataErrorsAreReportedOnceAndKeepThePreviousMission)
{
    struct Case {
        const char* from;
        const char* to;
        const char* named;  // must appear in the error
    };
    // Each row changes one spot of kMission, and an empty replacement deletes the attribute. The
    // expected fragment includes the quotes around the attribute name, so the message has to name
    // the attribute itself. Elements left with no attributes at all, such as Factory and Product,
    // are reported by their "first attribute" instead. Out-of-range values are refused like
    // unreadable ones, not clamped.
    const std::vector<Case> cases = {
        {R"(startMoney="1500")", "", "\"startMoney\""},
        {R"(startMoney="1500")", R"(startMoney="lots")", "\"startMoney\""},
        {R"(timeMission="6")", R"(timeMission="99999999999")", "\"timeMission\""},
        {R"(item="7-8-15")", R"(item="7-x")", "\"item\""},
        {R"(<Field id="1" startNumber="4")", R"(<Field startNumber="4")", "\"id\""},
        {R"(<Field id="2" startNumber="2"/>)", R"(<Field id="2"/>)", "\"startNumber\""},
        {R"(<Field id="2" startNumber="2"/>)", R"(<Field id="2" startNumber="40000"/>)", "\"startNumber\""},
        {R"(<Harvest id="1" targethaverst="9"/>)", R"(<Harvest targethaverst="9"/>)", "\"id\""},
        {R"(<Harvest id="1" targethaverst="9"/>)", R"(<Harvest id="1"/>)", "\"targethaverst\""},
        {R"(<Wheat id="1"/>)", R"(<Wheat targetPlant="1"/>)", "\"id\""},
        {R"(<Farm fail="TRUE">)", R"(<Farm fail="yes">)", "\"fail\""},
        {R"(<Factory open="3" targetPosition="5" fail="false" targetProductions="12">)", "<Factory>", "first attribute"},
        {R"(<Factory open="3")", R"(<Factory open="three")", "\"open\""},
        {R"(<Machine id="2"/>)", R"(<Machine startNumber="2"/>)", "\"id\""},
        {R"(<Product idProduct="15"/>)", "<Product/>", "first attribute"},
        {R"(<House id="7"/>)", "<House/>", "\"id\""},
        {R"(number="2" level="3")", R"(number="2")", "\"level\""},
        {R"(<P id="9"/>)", "<P/>", "\"id\""},
        {R"(twoStar="4000" )", "", "\"twoStar\""},
        {R"(threeStar="5000" )", "", "\"threeStar\""},
        {R"( reward="1-2-3-9")", "", "\"reward\""},
        {R"(reward="1-2-3-9")", R"(reward="1-2")", "\"reward\""},
        {R"(reward="1-2-3-9")", R"(reward="1-two-3")", "\"reward\""},
        {R"(<Item type="breed" id="5"/>)", R"(<Item id="5"/>)", "\"type\""},
        {R"(<Item type="breed" id="5"/>)", R"(<Item type="breed"/>)", "\"id\""},
        {"<Farm fail=\"TRUE\">", "<Farmland>", "<Farm>"},
        {"<Missions>", "<Mission>", "<Missions>"},
        // Numbers play would overflow on (4 × customers, money plus a sale) are refused.
        {R"(maxCustomer="20")", R"(maxCustomer="2147483647")", "\"maxCustomer\" = \"2147483647\" is not a whole number in 0..10000"},
        {R"(startMoney="1500")", R"(startMoney="2147483000")", "\"startMoney\""},
        {R"(startMoney="1500")", R"(startMoney="-5")", "\"startMoney\""},
        {R"(targetMoney="3000")", R"(targetMoney="2000000000")", "\"targetMoney\""},
        {R"(timeMission="6")", R"(timeMission="100000")", "\"timeMission\""},
        {R"(startScreen="2")", R"(startScreen="9")", "\"startScreen\""},
        {R"(reward="1-2-3-9")", R"(reward="1-2-2000000000")", "\"reward\""},
    };
    // Differs from kMission only in its money. A broken file still carries 1500 in most rows, so
    // finding 777 afterwards proves that nothing of it was copied before the error was found.
    const std::string previous = Replace(kMission, R"(startMoney="1500")", R"(startMoney="777")");
    for (const Case& c : cases) {
        Load(previous);
        std::string broken = Replace(kMission, c.from, c.to);
        // Renaming only the opening tag would make the XML malformed, and the parser's complaint
        // would hide the one about the absent element. The closing tag is therefore renamed too.
        if (std::string(c.to) == "<Farmland>") broken = Replace(broken, "</Farm>", "</Farmland>");
        if (std::string(c.to) == "<Mission>") broken = Replace(broken, "</Missions>", "</Mission>");
        const int errors = Log::Count(Log::Level::Error);
        // The text is passed in directly, so the second argument serves as the label that the
        // error must mention; no file of that name is read.
        EXPECT_FALSE(MissionData::ReadMissionText(broken, "Mission/DataMission42")) << c.to;
        EXPECT_EQ(Log::Count(Log::Level::Error), errors + 1) << c.to;
        const std::string& error = MissionData::LastError();
        EXPECT_NE(error.find("Mission/DataMission42"), std::string::npos) << error;
        EXPECT_NE(error.find(c.named), std::string::npos) << c.to << ": " << error;
        EXPECT_EQ(MissionData::targetCommon.startMoney, 777) << error;
        EXPECT_EQ(MissionData::farmDataMission.fieldFarms.size(), 2u) << error;
        EXPECT_EQ(MissionData::itemsInNew.size(), 2u) << error;
    }
}

// Covers text the parser itself rejects: Target is never closed. The outcome must match that of a
// data error, with one logged error, the source named and the old mission kept.
TEST_F(MissionDataTest, MalformedXmlIsAnError)
{
    Load(kMission);
    const int errors = Log::Count(Log::Level::Error);
    EXPECT_FALSE(MissionData::ReadMissionText("<Missions><Target startMoney=\"5\"></Missions>", "Broken"));
    EXPECT_EQ(Log::Count(Log::Level::Error), errors + 1);
    EXPECT_NE(MissionData::LastError().find("Broken"), std::string::npos);
    EXPECT_EQ(MissionData::targetCommon.startMoney, 1500);
}

TEST_F(MissionDataTest, StateFieldsReadAndWriteTheLiveRecords)
{
    using engine::StateRegistry;
    using Json = nlohmann::json;
    Load(kMission);
    // Registers the records under "mission". Paths then join member names and list positions with
    // dots, so machinedatas.2 is the third entry after sorting, which was first in the file and
    // has index 0.
    MissionData::DeclareState();
    EXPECT_EQ(StateRegistry::Get("mission.targetCommon.startMoney"), Json(1500));
    EXPECT_EQ(StateRegistry::Get("mission.factoryDataMission.machinedatas.2.index"), Json(0));
    EXPECT_EQ(StateRegistry::Get("mission.starMission.reward"), Json({1, 2, 3}));
    EXPECT_EQ(StateRegistry::Get("mission.townDataMission.buildingsOpen"), Json({0, 1, 2, 3, 4, 7}));
    EXPECT_EQ(StateRegistry::Get("mission.itemsInNew.1.type"), Json("machine"));
    EXPECT_EQ(StateRegistry::Get("mission.tip_en"), Json("English tip"));

    struct Write {
        const char* path;
        Json value;
        bool accepted;
    };
    // The accepted writes cover a number, a flag, a list and a value too large for 32 bits. The
    // refused ones cover a position past the end of a list, a read-only index, an unknown name, a
    // fraction for a flag, a read-only new item and the root itself.
    const std::vector<Write> writes = {
        {"mission.farmDataMission.fieldFarms.1.currentNumber", 5, true},
        {"mission.shopDataMission.listProducts.0.currentLevel", 3, true},
        {"mission.townDataMission.staffsData.1.isHired", true, true},
        {"mission.starMission.twoStar", 123456789012LL, true},
        {"mission.targetCommon.itemsInShop", Json({9}), true},
        {"mission.factoryDataMission.positionUnlock.currentNumber", 4, true},
        {"mission.farmDataMission.fieldFarms.2.currentNumber", 5, false},
        {"mission.farmDataMission.fieldFarms.0.index", 5, false},
        {"mission.farmDataMission.fieldFarms.0.nothing", 5, false},
        {"mission.townDataMission.staffsData.1.isHired", 1.5, false},
        {"mission.itemsInNew.0.id", 3, false},
        {"mission", 1, false},
    };
    for (const Write& w : writes) {
        std::string error;
        EXPECT_EQ(StateRegistry::Set(w.path, w.value, &error), w.accepted) << w.path << ": " << error;
    }
    EXPECT_EQ(MissionData::farmDataMission.fieldFarms[1].currentNumber, 5);
    EXPECT_EQ(MissionData::shopDataMission.listProducts[0].currentLevel, 3);
    EXPECT_TRUE(MissionData::townDataMission.staffsData[1].isHired);
    EXPECT_EQ(MissionData::starMission.twoStar, 123456789012LL);
    EXPECT_EQ(MissionData::targetCommon.itemsInShop, std::vector<int>{9});
    EXPECT_EQ(MissionData::factoryDataMission.positionUnlock.currentNumber, 4);
    // A refused write must leave the record as it was, not just return false.
    EXPECT_EQ(MissionData::farmDataMission.fieldFarms[0].index, 0);
    // The registration would outlive this test, so it is removed here and the name is free for
    // whoever declares it next.
    engine::StateRegistry::Unregister("mission");
    EXPECT_FALSE(StateRegistry::IsRegistered("mission"));
}

// Points the resource system at a private temporary folder holding one good and one broken
// mission, and puts the previous folder back afterwards.
class MissionFileTest : public MissionDataTest {
protected:
    void SetUp() override
    {
        MissionDataTest::SetUp();
        // Saved before the assertion below, since TearDown runs even when SetUp fails and would
        // otherwise restore an empty folder name.
        saved = engine::Resources::DataFolder();
        // mkdtemp writes the generated name over the X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/tillmart-mission-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        std::filesystem::create_directories(root + "/Mission");
        Write("Mission/DataMission1.xml", kMission);
        // Missions is never closed, which makes mission 2 the malformed case. Mission 3 is not
        // written at all and serves as the absent one.
        Write("Mission/DataMission2.xml", "<Missions><Target startMoney=\"1\"/>");
        engine::Resources::SetDataFolder(root + "/");
    }
    void TearDown() override
    {
        engine::Resources::SetDataFolder(saved);
        // With an error code passed in, remove_all reports trouble through it instead of throwing
        // out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
        MissionDataTest::TearDown();
    }
    void Write(const std::string& relative, const std::string& text) const
    {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // anything reads it. It does not create folders; Mission has to exist first.
        std::ofstream(root + "/" + relative) << text;
    }
    std::string saved;
    std::string root;
};

TEST_F(MissionFileTest, LoadsByMissionNumberAndKeepsThePreviousOnFailure)
{
    EXPECT_EQ(MissionData::ResourcePath(12), "Mission/DataMission12");
    ASSERT_TRUE(MissionData::READ_XML(1)) << MissionData::LastError();
    EXPECT_EQ(MissionData::targetCommon.startMoney, 1500);
    EXPECT_TRUE(MissionData::LastError().empty());
    // Counts the direct children of Missions: Target, Farm, Factory, Shop, City, Tip, Star and
    // NewItem. Nested elements are not included.
    EXPECT_EQ(MissionData::readXML.xmlNodeList.size(), 8u);

    for (int level : {2, 3}) {  // malformed, missing
        const int errors = Log::Count(Log::Level::Error);
        EXPECT_FALSE(MissionData::READ_XML(level));
        EXPECT_EQ(Log::Count(Log::Level::Error), errors + 1);
        EXPECT_NE(MissionData::LastError().find("Mission/DataMission" + std::to_string(level)), std::string::npos)
            << MissionData::LastError();
        EXPECT_EQ(MissionData::targetCommon.startMoney, 1500);
        // The parsed document is kept along with the records, so lookups through readXML go on
        // matching the mission that is still loaded.
        EXPECT_EQ(MissionData::readXML.getDataByName("Target").AttributeOr("startMoney", ""), "1500");
    }

    MissionData::targetCommon.currentNumber = 4321;
    EXPECT_FALSE(MissionData::READ_XML(0));
    EXPECT_FALSE(MissionData::READ_XML(-3));
    EXPECT_EQ(MissionData::targetCommon.currentNumber, 4321) << "a level below 1 changes nothing";
}

TEST_F(MissionFileTest, ReaderLookups)
{
    // The two A elements list their attributes in different order, and the lookup of id 3 has to
    // find the second one by attribute name rather than by position.
    Write("Table.xml", R"(<Root><A id="1" v="x"/><B id="2"/><C><D/><E/></C><A v="y" id="3"/></Root>)");
    // The name is given without its extension. An index of -1 lists the children of the root; zero
    // or more lists the children of that child.
    ReadXML table("Table", -1);
    ASSERT_TRUE(table.IsLoaded()) << table.Error();
    ASSERT_EQ(table.xmlNodeList.size(), 4u);
    EXPECT_EQ(table.getDataByValue("id", "2").Name(), "B");
    EXPECT_EQ(table.getDataByValue("id", "3").AttributeOr("v", ""), "y");
    EXPECT_FALSE(table.getDataByValue("id", "02")) << "values compare exactly";
    EXPECT_EQ(table.getDataByIndex(2).Name(), "C");
    EXPECT_FALSE(table.getDataByIndex(4));
    EXPECT_FALSE(table.getDataByIndex(-1));
    EXPECT_FALSE(table.getDataByName("A")) << "by-name lookups are for <Missions> files";

    // Index 2 is the third child, C, so the list holds D and E instead of the four top-level
    // nodes.
    ReadXML inner("Table", 2);
    ASSERT_TRUE(inner.IsLoaded());
    ASSERT_EQ(inner.xmlNodeList.size(), 2u);
    EXPECT_EQ(inner.xmlNodeList[1].Name(), "E");
    // A node without the key is skipped with a warning rather than read as a match.
    const int warnings = Log::Count(Log::Level::Warning);
    EXPECT_FALSE(inner.getDataByValue("id", "1"));
    EXPECT_EQ(Log::Count(Log::Level::Warning), warnings + 2);

    const int errors = Log::Count(Log::Level::Error);
    // A failed read does not throw: the object reports itself as not loaded, has an empty list and
    // logs one error. An index past the root's children, 9 where there are 4, is treated the same
    // way.
    ReadXML missing("Nothing/Here", -1);
    EXPECT_FALSE(missing.IsLoaded());
    EXPECT_TRUE(missing.xmlNodeList.empty());
    ReadXML outOfRange("Table", 9);
    EXPECT_FALSE(outOfRange.IsLoaded());
    EXPECT_EQ(Log::Count(Log::Level::Error), errors + 2);
}

// Ids the mission files may name. The factory, farm and town tables are built
// elsewhere; this is the contract the shipped missions rely on.
const std::set<int> kFieldIds = {1, 2, 3};           // fields, pens, ponds
// Upper limit for a field's targetNumber. The shipped mission test looks it up with at(), which
// throws on an unknown key, so an id added to kFieldIds needs an entry here too.
const std::map<int, int> kCellsPerField = {{1, 12}, {2, 6}, {3, 4}};
const std::set<int> kBreeds = {1, 2, 3, 4, 5, 6, 7, 8, 9};  // = material ids
const std::set<int> kMachines = {1, 2, 3, 4};        // bakery, BBQ, fruit, dairy
const std::set<int> kBuildings = {0, 1, 2, 3, 4, 5};
const std::set<int> kStaff = {1, 2, 3, 4};
const std::set<std::string> kNewItemTypes = {"field", "breed", "machine", "product", "building", "staff"};
const int kMachinePlaces = 6;
const int kNewItemSlots = 6;

// What the shipped factory tables say a product needs: the machine type that makes it and
// its materials; the missions must be playable with them.
struct Recipe {
    int machine = 0;
    std::vector<int> materials;
};

// Builds the product table in two passes: the machine lists decide which products exist and what
// makes them, then each product's own record adds its materials. A failed table load gives an
// empty map, which the caller notices through the expected size of 16.
std::map<int, Recipe> ShippedRecipes()
{
    std::map<int, Recipe> recipes;
    if (!FactoryScenesController::LoadTables()) return recipes;
    // operator[] creates the entry on first sight. If two machines listed the same product, the
    // later one would win.
    for (const MachineInfomation& m : FactoryScenesController::listMachineInfomation)
        for (int product : m.listProductOfMachine) recipes[product].machine = m.IDMachine;
    for (auto& [product, recipe] : recipes)
        if (const ProductInfomation* info = FactoryScenesController::ProductInfo(product))
            for (int k = 0; k < info->MaterialCount(); k++) recipe.materials.push_back(info->MaterialId(k));
    return recipes;
}

// Maps breeds 1 to 4 to area 1, 5 to 7 to area 2 and anything higher to area 3, using the same ids
// as kFieldIds. Breed 7, for example, needs open pens.
int FieldOfBreed(int breed) { return breed < 5 ? 1 : breed < 8 ? 2 : 3; }

// Beyond loading, this checks that each mission can be played: every product sold has a machine
// and materials, the machines fit the places, and goals stay within what the customers can ask
// for. It uses the plain fixture, so files come from the normal data folder.
TEST_F(MissionDataTest, ShippedMissionsLoadAndNameOnlyValidIds)
{
    const std::map<int, Recipe> kRecipes = ShippedRecipes();
    ASSERT_EQ(kRecipes.size(), 16u) << "the factory tables load";
    for (int level = 1; level <= 10; ++level) {
        // The checks below are the same for all ten files; the trace adds the mission number to
        // each failure.
        SCOPED_TRACE("mission " + std::to_string(level));
        ASSERT_TRUE(MissionData::READ_XML(level)) << MissionData::LastError();
        const TargetCommon& target = MissionData::targetCommon;
        EXPECT_GE(target.startScene, 1);
        EXPECT_LE(target.startScene, 3);
        EXPECT_GT(target.maxTime, 0);
        EXPECT_GT(target.startMoney, 0);
        EXPECT_GT(target.maxCustomer, 0);
        // An absent targetMoney reads as 0, meaning no such goal, so that value is let through
        // before the comparison.
        EXPECT_TRUE(target.targetMoney == 0 || target.targetMoney < MissionData::starMission.twoStar);
        EXPECT_LT(target.startMoney, MissionData::starMission.twoStar);
        EXPECT_LT(MissionData::starMission.twoStar, MissionData::starMission.threeStar);
        const auto& reward = MissionData::starMission.reward;
        EXPECT_TRUE(reward[0] > 0 && reward[0] <= reward[1] && reward[1] <= reward[2]);
        EXPECT_FALSE(MissionData::tip_en.empty());
        EXPECT_FALSE(MissionData::tip_vi.empty());
        EXPECT_FALSE(MissionData::tip_zh.empty());

        const FarmDataMission& farm = MissionData::farmDataMission;
        std::map<int, int> openCells;
        for (const FieldFarm& field : farm.fieldFarms) {
            EXPECT_TRUE(kFieldIds.count(field.idField)) << field.idField;
            EXPECT_GT(field.startNumber, 0);
            EXPECT_LE(field.targetNumber, kCellsPerField.at(field.idField));
            openCells[field.idField] = field.startNumber;
        }
        std::set<int> breeds;
        std::map<int, int> ripeAtStart;
        for (const BreedFarm& breed : farm.breedsFarm) {
            EXPECT_TRUE(kBreeds.count(breed.idBreed)) << breed.idBreed;
            EXPECT_TRUE(openCells.count(FieldOfBreed(breed.idBreed))) << "breed " << breed.idBreed << " has no open area";
            breeds.insert(breed.idBreed);
            // Several breeds can share an area, so their ripe cells are summed before the
            // comparison. Two pen breeds starting with 3 each need 6 open pens, even though either
            // alone would fit in 3.
            ripeAtStart[FieldOfBreed(breed.idBreed)] += breed.startNumber;
        }
        for (const auto& [field, ripe] : ripeAtStart) EXPECT_LE(ripe, openCells[field]) << "area " << field;

        const FactoryDataMission& factory = MissionData::factoryDataMission;
        // The target may be 0 when the mission sets none, so the larger of the two is the number
        // of places that can be reached.
        const int places = std::max(factory.positionUnlock.positionUnLockBegin, factory.positionUnlock.targetPositionUnlock);
        EXPECT_GT(factory.positionUnlock.positionUnLockBegin, 0);
        EXPECT_LE(places, kMachinePlaces);
        std::set<int> machines;
        int machinesNeeded = 0;
        for (std::size_t i = 0; i < factory.machinedatas.size(); ++i) {
            const MachineInData& machine = factory.machinedatas[i];
            EXPECT_TRUE(kMachines.count(machine.iDMachine)) << machine.iDMachine;
            // Listed in type order, so a record's index is also its list position.
            EXPECT_EQ(machine.index, static_cast<int>(i));
            machines.insert(machine.iDMachine);
            // Counts the most machines of this type the mission calls for. Starting with 2 and
            // aiming for 3 takes 3 places, not 5.
            machinesNeeded += std::max(machine.startNumber, machine.targetNumber);
        }
        EXPECT_LE(machinesNeeded, places);

        const ShopDataMission& shop = MissionData::shopDataMission;
        int requests = 0;
        int sells = 0;
        for (const ProductData& product : shop.listProducts) {
            // ASSERT, not EXPECT, because the at() call below needs the entry to exist.
            ASSERT_TRUE(kRecipes.count(product.idProduct)) << product.idProduct;
            const Recipe& recipe = kRecipes.at(product.idProduct);
            EXPECT_TRUE(machines.count(recipe.machine)) << "no machine makes product " << product.idProduct;
            for (int material : recipe.materials) {
                EXPECT_TRUE(breeds.count(material)) << "product " << product.idProduct << " lacks material " << material;
            }
            EXPECT_GT(product.numberRequest, 0) << "customers must ask for product " << product.idProduct;
            EXPECT_LE(product.targetSell, product.numberRequest);
            requests += product.numberRequest;
            sells += product.targetSell;
        }
        EXPECT_FALSE(shop.listProducts.empty());
        // An exact match, not a limit: raising one product's numberRequest means raising
        // maxCustomer or lowering another product by the same amount.
        EXPECT_EQ(requests, target.maxCustomer);
        // The sum of the per-product goals and the shop-wide goal are each held to the customer
        // count; they are not added together.
        EXPECT_LE(std::max(sells, shop.targetSells), target.maxCustomer);
        EXPECT_LE(target.targetCustomerRate, 5 * target.maxCustomer);

        const TownDataMission& town = MissionData::townDataMission;
        for (int building : town.buildingsOpen) EXPECT_TRUE(kBuildings.count(building)) << building;
        int hired = 0;
        for (const StaffData& staff : town.staffsData) {
            EXPECT_TRUE(kStaff.count(staff.idStaff)) << staff.idStaff;
            hired += staff.isHired ? 1 : 0;
        }
        EXPECT_GE(hired, 1) << "the store needs an employee";
        EXPECT_LE(hired, 3) << "the store has three counters";

        EXPECT_LE(MissionData::itemsInNew.size(), static_cast<std::size_t>(kNewItemSlots));
        for (const NewItem& item : MissionData::itemsInNew) {
            EXPECT_TRUE(kNewItemTypes.count(item.type)) << item.type;
            // Holds pointers so the sets are not copied for each item. Products have no set here
            // because their valid ids are the keys of the recipe table, and an unknown type has
            // already failed the check above.
            const std::map<std::string, const std::set<int>*> ids = {
                {"field", &kFieldIds}, {"breed", &kBreeds}, {"machine", &kMachines},
                {"building", &kBuildings}, {"staff", &kStaff}};
            if (item.type == "product") {
                EXPECT_TRUE(kRecipes.count(item.id)) << item.id;
            } else if (ids.count(item.type)) {
                EXPECT_TRUE(ids.at(item.type)->count(item.id)) << item.type << " " << item.id;
            }
        }
    }
}

} // namespace
