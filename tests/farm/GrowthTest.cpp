/*
 * Checks how breeds grow, fall sick, ripen and get harvested, and how boosters, area levels, scene
 * changes and a new mission affect that. Time moves in two ways: Run plays whole frames, while
 * GrowthStep calls the controller's growth directly with a chosen step, which makes thousands of
 * growths quick. Tests of chance reseed the engine's random source and compare its next value to
 * learn how many draws were made. Boosters and mission records are set before the code that reads
 * them, often before Start.
 */
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/MissionStart.h"
#include "engine/StateRegistry.h"
#include "engine/Xml.h"
#include "factory/FactoryScenesController.h"
#include "farm/FarmCenterScript.h"
#include "tests/farm/FarmFixture.h"

namespace {

class GrowthTest : public FarmFixture {
protected:
    // Plants breed id in cell i the way the planting frame does (level of the cell's area).
    static Breed& Plant(int i, int id)
    {
        FarmCenterScript* farm = FarmCenterScript::Current();
        Breed& b = Cell(i);
        b = Breed(id);
        b.setData(farm->LevelOfCell(i), farm->RowOf(id));
        return b;
    }
};

// The table is searched by text, hence the id as a string. Test the row before use, as a missing
// id gives one that is false.
engine::XmlNode Row(ReadXML& table, int id) { return table.getDataByValue("id", std::to_string(id)); }

TEST_F(GrowthTest, TableRowsGiveYieldByLevelBoostedTimesAndDiscountedPrices)
{
    ReadXML table(FarmCenterScript::tablePath, -1);
    ASSERT_TRUE(table.IsLoaded());
    for (int id = 1; id <= 9; ++id) {
        SCOPED_TRACE(id);
        engine::XmlNode row = Row(table, id);
        ASSERT_TRUE(row);
        Breed b(id);
        b.setData(1, row);
        EXPECT_GE(b.Yield, 2);
        EXPECT_LE(b.Yield, 6);
        EXPECT_GE(b.price, 20);
        EXPECT_LE(b.price, 60);
        EXPECT_GT(b.maxtimeGrowUp, 0);
        // Each area level adds 2, the same step a level rise gives a growing breed.
        Breed higher(id);
        higher.setData(3, row);
        // Level 3 is two steps above level 1, so 2 x 2 = 4 more.
        EXPECT_EQ(higher.Yield, b.Yield + 4);
    }

    Breed wheat(1);
    wheat.setData(2, Row(table, 1));
    // Kept as plain numbers, because setData overwrites them in the same breed further down.
    const float wheatTime = wheat.maxtimeGrowUp;
    const int wheatPrice = wheat.price;
    Breed cow(7);
    cow.setData(1, Row(table, 7));
    const float cowTime = cow.maxtimeGrowUp;

    // Booster 0 speeds crops only, booster 1 animals only.
    DialogShop::BoughtItem[0] = true;
    wheat.setData(2, Row(table, 1));
    cow.setData(1, Row(table, 7));
    // A crop that takes 20 s is down to 16 s with its booster, while the cow's time must not
    // change.
    EXPECT_FLOAT_EQ(wheat.maxtimeGrowUp, wheatTime * 0.8f);
    EXPECT_FLOAT_EQ(cow.maxtimeGrowUp, cowTime);
    DialogShop::BoughtItem[0] = false;
    DialogShop::BoughtItem[1] = true;
    wheat.setData(2, Row(table, 1));
    cow.setData(1, Row(table, 7));
    EXPECT_FLOAT_EQ(wheat.maxtimeGrowUp, wheatTime);
    EXPECT_FLOAT_EQ(cow.maxtimeGrowUp, cowTime * 0.8f);

    struct Case {
        bool priceDrop, booster5;
        int table, expected;
    };
    // A price drop takes a quarter off and booster 5 a tenth, and fractions are cut, not rounded:
    // 21 x 0.75 = 15.75 gives 15 and 25 x 0.9 = 22.5 gives 22.
    for (const Case& c : {Case{false, false, 40, 40}, Case{true, false, 40, 30}, Case{false, true, 40, 36},
                          Case{true, false, 21, 15}, Case{false, true, 25, 22}}) {
        MissionPowerUp::PriceDrop = c.priceDrop;
        DialogShop::BoughtItem[5] = c.booster5;
        EXPECT_EQ(Breed::DiscountedPrice(c.table), c.expected) << c.table << " " << c.priceDrop << c.booster5;
    }
    MissionPowerUp::PriceDrop = false;
    DialogShop::BoughtItem[5] = false;
    EXPECT_EQ(wheatPrice, Breed::DiscountedPrice(20));

    EXPECT_EQ(Breed::getName(4), "strawberry");
    // Ids 0 and 42 are outside the table and fall back to this name instead of failing.
    EXPECT_EQ(Breed::getName(0), "shrimp");
    EXPECT_EQ(Breed::getName(42), "shrimp");
}

TEST_F(GrowthTest, StartingRipeBreedsFillTheirAreasAfterTheTutorialBreed)
{
    FarmMission m;
    m.mission = 4;
    m.startScene = 2;
    m.fields = {{1, 3, 1}, {2, 2, 2}, {3, 1, 1}};
    m.breeds = {{5, 1}, {1, 2}, {8, 1}, {2, 0}};
    // Set before Start, which leaves the factory's records alone. Two copies of machine 3 must
    // give the list {3, 3}, and machine 4, whose maximum level is not raised here, must not appear
    // in it.
    MachineInData upgradable(3);
    upgradable.startNumber = 2;
    upgradable.maxLevel = 3;
    MachineInData topped(4);
    topped.startNumber = 1;
    MissionData::factoryDataMission.machinedatas = {upgradable, topped};
    FarmCenterScript* farm = Start(m);
    ASSERT_NE(farm, nullptr);
    EXPECT_EQ(farm->gameObject().tag(), "FarmObject");
    EXPECT_TRUE(farm->gameObject().isPersistent());

    // Mission 4's tutorial crop (the first breed record, a chicken here) comes first.
    EXPECT_EQ(Cell(0).idBreed, 5);
    EXPECT_EQ(Cell(0).stage, 2);
    // The tolerance leaves room for the frame that Start has already run.
    EXPECT_NEAR(Cell(0).timeGrowUp, Cell(0).maxtimeGrowUp * 0.5f, 0.1f);
    for (int i : {1, 2}) {
        EXPECT_EQ(Cell(i).idBreed, 1) << i;
        EXPECT_EQ(Cell(i).stage, 3) << i;
        EXPECT_EQ(Cell(i).Yield, 3) << i;
    }
    // Three cells are open here: the tutorial breed takes one and the two ripe copies fill the
    // others, so the next cell stays empty.
    EXPECT_EQ(Cell(3).idBreed, 0);
    // The chicken's pen copy starts at the pens' level 2.
    EXPECT_EQ(Cell(12).idBreed, 5);
    EXPECT_EQ(Cell(12).Yield, 6);
    EXPECT_EQ(Cell(18).idBreed, 8);

    EXPECT_EQ(farm->idBreedsSorted, (std::vector<int>{1, 2, 5, 8}));
    // Breeds are counted, not copies: 1 and 2 belong to the fields although 2 starts with no copy,
    // 5 to the first pens and 8 to the second.
    EXPECT_EQ(farm->countElementField, 2);
    EXPECT_EQ(farm->countElementCage1, 1);
    EXPECT_EQ(farm->countElementCage2, 1);
    for (int i = 0; i < 22; ++i) {
        // The areas begin at cells 0, 12 and 18 and open 3, 2 and 1 cells from there.
        const bool open = i < 3 || i == 12 || i == 13 || i == 18;
        EXPECT_EQ(farm->isOpenCells[static_cast<std::size_t>(i)], open) << i;
    }
    EXPECT_TRUE(WarningQueued(8));
    EXPECT_EQ(farm->textHarvest, "Thu hoạch ở nông trại !");
    EXPECT_EQ(FactoryScenesController::ListMachineHaved, (std::vector<int>{3, 3}));
    EXPECT_EQ(farm->fieldFarms[1].currentLevel, 2);
}

TEST_F(GrowthTest, OnlyOneControllerLivesAndItKeepsGrowingInOtherScenesUntilTheMap)
{
    FarmCenterScript* farm = Start({});
    ASSERT_NE(farm, nullptr);
    Breed& wheat = Plant(0, 1);
    // Copied now, as the waits below are measured with it across two scene changes.
    const float growTime = wheat.maxtimeGrowUp;

    // The factory scene brings its own controller; the mission's one stays.
    LoadScene("Factory");
    EXPECT_EQ(FarmCenterScript::Current(), farm);
    EXPECT_EQ(engine::Object::FindObjectsWithTag("FarmObject").size(), 1u);
    Run(growTime * 0.5f);
    EXPECT_EQ(Cell(0).stage, 2);
    LoadScene("Store");
    Run(growTime * 0.5f + 0.1f);
    EXPECT_EQ(Cell(0).stage, 3);
    EXPECT_TRUE(WarningQueued(8));
    EXPECT_TRUE(FarmCenterScript::isNeedWarning);

    LoadScene("Mission");
    // The map scene is empty, so the controller has to notice the change itself and remove itself
    // even though it is persistent.
    Frame();
    EXPECT_EQ(FarmCenterScript::Current(), nullptr);
}

TEST_F(GrowthTest, AHealthyGrowthRollsSicknessAtMostThreeTimes)
{
    FarmMission m;
    m.canSick = true;
    Start(m);
    FarmCenterScript* farm = FarmCenterScript::Current();
    // Wheat takes 20 s. Small steps roll at 5, 10 (half grown) and 15 s; steps of 8 s land
    // near 5 and 15 but the half-point rule never gets its turn; steps of 12 s only near 15.
    struct Case {
        float dt;
        int rolls;
    };
    for (const Case c : {Case{1.f / 60, 3}, Case{0.2f, 3}, Case{8.f, 2}, Case{12.f, 1}}) {
        SCOPED_TRACE(c.dt);
        bool healthy = false;
        for (std::uint64_t seed = 1; !healthy && seed < 50; ++seed) {
            Breed& b = Plant(0, 1);
            // Seeded after planting, so that the draws counted below are those made by the growth
            // steps alone.
            engine::Random::Seed(seed);
            while (b.stage != 3 && b.status == "normal") farm->GrowthStep(c.dt);
            healthy = b.status == "normal";
            // A growth that falls sick stops early with fewer rolls and can't be compared, so the
            // next seed is tried.
            if (!healthy) continue;
            const std::uint64_t after = engine::Random::NextBits();
            engine::Random::Seed(seed);
            // Replays the expected number of draws from the same seed. If growth made exactly that
            // many, both sequences stand at the same place and their next values match; one roll
            // more or less would set them apart.
            for (int r = 0; r < c.rolls; ++r) engine::Random::Range(0, 1250);
            EXPECT_EQ(after, engine::Random::NextBits()) << "seed " << seed;
        }
        EXPECT_TRUE(healthy);
    }
}

TEST_F(GrowthTest, SicknessStrikesNinetyOneTimesInTwelveHundredFiftyAndAboutAFifthOfGrowths)
{
    FarmMission m;
    m.canSick = true;
    Start(m);
    FarmCenterScript* farm = FarmCenterScript::Current();
    engine::Random::Seed(2024);
    const int rolls = 40000;
    int sick = 0;
    for (int n = 0; n < rolls; ++n) {
        // Each roll has to start from a healthy cell, or one hit would be counted over and over.
        Cell(5).status = "normal";
        farm->randSick(5);
        if (Cell(5).status == "sick") ++sick;
        EXPECT_EQ(farm->randValue, farm->randValue % 100);
    }
    // 91 / 1250 is 0.0728, about 2912 of the 40000 rolls. The tolerance is over four standard
    // errors wide, so a changed chance shows up without the test hanging on one lucky seed.
    EXPECT_NEAR(static_cast<double>(sick) / rolls, 91.0 / 1250, 0.006);
    EXPECT_TRUE(WarningQueued(5));
    EXPECT_EQ(farm->textHarvest, "Dịch bệnh ở nông trại !");

    // Whole growths: three rolls each.
    int sickGrowths = 0;
    const int growths = 3000;
    for (int n = 0; n < growths; ++n) {
        Breed& b = Plant(0, 2);
        while (b.stage != 3 && b.status == "normal") farm->GrowthStep(0.25f);
        if (b.status == "sick") ++sickGrowths;
    }
    // The chance of at least one hit in three rolls: 1 - 0.9272 cubed is about 0.203, or some 609
    // of 3000 growths.
    const double p = 1 - std::pow(1 - 91.0 / 1250, 3);
    EXPECT_NEAR(static_cast<double>(sickGrowths) / growths, p, 0.03);
}

TEST_F(GrowthTest, ASickCellNeverRipensOrRollsAgainUntilCuredThenGrowsOnFromWhereItStopped)
{
    FarmMission m;
    m.canSick = true;
    m.startScene = 3;
    Start(m);
    Breed& b = Plant(1, 2);
    Run(b.maxtimeGrowUp * 0.4f);
    b.status = "sick";
    const float stopped = b.timeGrowUp;
    engine::Random::Seed(5);
    // Peeks at the first value of this seed and then seeds again. After 3600 steps, a minute of
    // growth, the same value must still be next, which shows that nothing was drawn.
    const std::uint64_t before = engine::Random::NextBits();
    engine::Random::Seed(5);
    FarmCenterScript* farm = FarmCenterScript::Current();
    for (int n = 0; n < 60 * 60; ++n) farm->GrowthStep(1.f / 60);
    EXPECT_EQ(b.status, "sick");
    EXPECT_EQ(b.stage, 1);
    EXPECT_FLOAT_EQ(b.timeGrowUp, stopped);
    EXPECT_TRUE(FarmCenterScript::isNeedWarning);
    EXPECT_EQ(engine::Random::NextBits(), before) << "a sick cell must not roll";

    // The cure runs 5 s, then growth goes on; the cell can ripen now.
    FarmCenterScript::Current()->isCansick = false;
    b.status = "sick_fix";
    // 4.9 s stay just short of the 5 s cure, and the next 0.2 s cross it.
    Run(4.9f);
    EXPECT_EQ(b.status, "sick_fix");
    Run(0.2f);
    EXPECT_EQ(b.status, "normal");
    EXPECT_FLOAT_EQ(b.timeHealing, 5);
    // Waits only for the time still missing, so this fails if the cure had set growth back to the
    // start.
    Run(b.maxtimeGrowUp - b.timeGrowUp + 0.1f);
    EXPECT_EQ(b.stage, 3);
}

TEST_F(GrowthTest, BoosterTenKeepsEveryCellHealthyButTheMission38BreedStillStartsSick)
{
    // Set before Start, because the controller settles at the start whether cells can fall sick;
    // the mission itself allows it here.
    DialogShop::BoughtItem[10] = true;
    FarmMission m;
    m.mission = 38;
    m.canSick = true;
    m.breeds = {{3, 0}};
    FarmCenterScript* farm = Start(m);
    EXPECT_FALSE(farm->isCansick);
    EXPECT_EQ(Cell(0).idBreed, 3);
    EXPECT_EQ(Cell(0).status, "sick");
    EXPECT_EQ(Cell(0).stage, 2);
    // With sickness on, about a fifth of these 300 growths, some 60, would be struck, so a booster
    // without effect would not slip through.
    for (int n = 0; n < 300; ++n) {
        Breed& b = Plant(1, 1);
        while (b.stage != 3) farm->GrowthStep(0.25f);
        ASSERT_EQ(b.status, "normal");
    }
}

TEST_F(GrowthTest, BoosterSevenHarvestsRipeCellsAtOnceWhileThePlayerIsElsewhere)
{
    DialogShop::BoughtItem[7] = true;
    FarmMission m;
    m.startScene = 3;
    m.breeds = {{2, 0}, {6, 0}};
    Start(m);
    Breed& tomato = Plant(0, 2);
    // The yields are copied because the harvest empties the cells before they are compared.
    const int tomatoYield = tomato.Yield;
    Breed& pig = Plant(12, 6);
    const int pigYield = pig.Yield;
    // Both stand half a second before ripening, so 0.6 s is enough for growth and harvest
    // together.
    pig.timeGrowUp = pig.maxtimeGrowUp - 0.5f;
    tomato.timeGrowUp = tomato.maxtimeGrowUp - 0.5f;
    pig.stage = tomato.stage = 2;
    Run(0.6f);
    EXPECT_EQ(Cell(0).idBreed, 0);
    EXPECT_EQ(Cell(12).idBreed, 0);
    // Materials are indexed by breed id less one: 2 goes to 1 and 6 to 5.
    EXPECT_EQ(CommonObjectScript::arrayMaterials[1], tomatoYield);
    EXPECT_EQ(CommonObjectScript::arrayMaterials[5], pigYield);
    const FarmDataMission& farm = MissionData::farmDataMission;
    // These counters go up by one for a harvested cell, whatever its yield.
    EXPECT_EQ(farm.harvestField.currentNumber, 1);
    EXPECT_EQ(farm.harvestCage.currentNumber, 1);
    EXPECT_EQ(farm.breedsFarm[0].currentNumber, 1);
    EXPECT_EQ(farm.breedsFarm[1].currentNumber, 1);
    EXPECT_FALSE(WarningQueued(8));
}

TEST_F(GrowthTest, ALevelRiseAddsTwoToGrowingBreedsAtOnceAndNewPlantingsReadTheNewLevel)
{
    FarmMission m;
    m.startScene = 2;
    FarmCenterScript* farm = Start(m);
    Breed& tomato = Plant(0, 2);
    Breed& ripe = Plant(1, 1);
    ripe.stage = 3;
    Breed& chicken = Plant(12, 5);
    const int tomatoYield = tomato.Yield, ripeYield = ripe.Yield, chickenYield = chicken.Yield;
    Frame();
    // Put back to -1 so that the check below can tell that the level rise itself asked for an
    // update.
    farm->idNeedUpdate = -1;

    // The level is raised in the mission's record, not in the controller. The controller has its
    // own copy in fieldFarms, notices the difference in its next frame and then takes the new
    // level over.
    MissionData::farmDataMission.fieldFarms[0].currentLevel = 2;
    MissionData::farmDataMission.fieldFarms[0].currentNumber = 4;
    Frame();
    EXPECT_EQ(Cell(0).Yield, tomatoYield + 2);
    EXPECT_EQ(Cell(1).Yield, ripeYield + 2);
    // The chicken stands in the first pens, whose level has not changed.
    EXPECT_EQ(Cell(12).Yield, chickenYield);
    EXPECT_NE(farm->idNeedUpdate, -1);
    EXPECT_EQ(farm->fieldFarms[0].currentLevel, 2);
    Frame();
    EXPECT_EQ(Cell(0).Yield, tomatoYield + 2) << "the rise is applied once";

    EXPECT_EQ(Plant(2, 2).Yield, tomatoYield + 2);
}

TEST_F(GrowthTest, GrowUpRipensACellHalfASecondLaterCuringItToo)
{
    FarmMission m;
    m.startScene = 2;
    FarmCenterScript* farm = Start(m);
    Breed& b = Plant(2, 1);
    b.status = "sick";
    // Started by hand on a sick cell in stage 1, which could not ripen by growing; the 0.4 s and
    // 0.6 s marks lie on both sides of the half second.
    farm->StartCoroutine(farm->GrowUp(2));
    Run(0.4f);
    EXPECT_EQ(Cell(2).stage, 1);
    Run(0.2f);
    EXPECT_EQ(Cell(2).stage, 3);
    EXPECT_EQ(Cell(2).status, "normal");
    EXPECT_FLOAT_EQ(Cell(2).timeGrowUp, Cell(2).maxtimeGrowUp);
    EXPECT_TRUE(WarningQueued(8));

    // An empty cell stays empty.
    Cell(3) = Breed();
    farm->StartCoroutine(farm->GrowUp(3));
    Run(1);
    EXPECT_EQ(Cell(3).idBreed, 0);
}

TEST_F(GrowthTest, NoticesAreVietnameseWhenTheLanguageIsUnsetAndOtherwiseInTheChosenLanguage)
{
    // No mission is started here: the texts depend on the language alone and are read without a
    // controller.
    VariableSystem::language = "";
    EXPECT_EQ(FarmCenterScript::RipeText(), "Thu hoạch ở nông trại !");
    EXPECT_EQ(FarmCenterScript::SickText(), "Dịch bệnh ở nông trại !");
    VariableSystem::language = "Chinese";
    EXPECT_EQ(FarmCenterScript::RipeText(), "收获农场！");
    EXPECT_EQ(FarmCenterScript::SickText(), "农场里有病！");
    VariableSystem::language = "English";
    EXPECT_EQ(FarmCenterScript::RipeText(), "Harvest the farm!");
    EXPECT_EQ(FarmCenterScript::SickText(), "Sickness on the farm!");
}

TEST_F(GrowthTest, NothingGrowsWhileATutorialRunsOrAfterTheMissionEnded)
{
    FarmMission m;
    m.startScene = 2;
    Start(m);
    Breed& b = Plant(0, 1);
    CommonObjectScript::isEndGame = true;
    Run(1);
    EXPECT_FLOAT_EQ(b.timeGrowUp, 0);
    CommonObjectScript::isEndGame = false;
    CommonObjectScript::isGuide = true;
    Run(1);
    EXPECT_FLOAT_EQ(b.timeGrowUp, 0);
    CommonObjectScript::isGuide = false;
    Run(1);
    // The last second runs with both flags off and shows that the zeros before came from the flags
    // and not from a cell that could not grow.
    EXPECT_GT(b.timeGrowUp, 0.9f);
}

} // namespace

namespace {

TEST_F(GrowthTest, StateFieldsShowAndWriteCellsOpenCellsAndAreas)
{
    FarmCenterScript::DeclareState();
    FarmMission m;
    m.startScene = 2;
    Start(m);
    std::string error;
    // Writing an id plants the cell with the data of its area: a tomato at level 1 yields 3.
    ASSERT_TRUE(engine::StateRegistry::Set("farm.cells.6.id", 2, &error)) << error;
    EXPECT_EQ(engine::StateRegistry::Get("farm.cells.6.name"), nlohmann::json("tomato"));
    EXPECT_EQ(engine::StateRegistry::Get("farm.cells.6.yield"), nlohmann::json(3));
    ASSERT_TRUE(engine::StateRegistry::Set("farm.cells.6.status", "sick", &error)) << error;
    EXPECT_EQ(Cell(6).status, "sick");
    EXPECT_FALSE(engine::StateRegistry::Set("farm.cells.6.status", "dead", &error));
    // Cells run from 0 to 21 and breeds up to 9, so 22 and 10 are one past the end; a refused
    // write returns false.
    EXPECT_FALSE(engine::StateRegistry::Set("farm.cells.22.id", 1, &error));
    EXPECT_FALSE(engine::StateRegistry::Set("farm.cells.6.id", 10, &error));
    ASSERT_TRUE(engine::StateRegistry::Set("farm.open.6", true, &error)) << error;
    EXPECT_TRUE(FarmCenterScript::Current()->isOpenCells[6]);
    ASSERT_TRUE(engine::StateRegistry::Set("farm.areas.0.currentLevel", 3, &error)) << error;
    Frame();
    EXPECT_EQ(engine::StateRegistry::Get("farm.areas.0.currentLevel"), nlohmann::json(3));
    // Two levels up at 2 each: 3 + 4 = 5. The frame before it is needed, since the controller
    // applies a level rise when it next runs.
    EXPECT_EQ(Cell(6).Yield, 5);
    EXPECT_EQ(engine::StateRegistry::Get("farm.breeds"), nlohmann::json({1, 2, 5, 8}));
    for (const char* path : {"farm.cells", "farm.open", "farm.areas", "farm.isCansick", "farm.idNeedUpdate",
                             "farm.isNeedWarning", "farm.breeds", "farm.panel.indexPopup"})
        engine::StateRegistry::Unregister(path);
}

} // namespace

namespace {

TEST_F(GrowthTest, StartingAMissionFromInsideAnotherGivesItAFreshFarm)
{
    // The id is kept and not the pointer, because the old object is destroyed and a new one could
    // end up at the same address.
    const std::uint64_t old = Start({})->gameObject().id();
    // Something in the old farm that would show if its cells were carried over.
    Cell(0) = Breed(1);
    ASSERT_TRUE(MissionStart::Start(4));
    // Gives the change of scene time to finish before the new controller is looked up.
    Run(2);
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), MissionStart::SceneFor(MissionData::targetCommon.startScene));
    FarmCenterScript* farm = FarmCenterScript::Current();
    ASSERT_NE(farm, nullptr);
    EXPECT_NE(farm->gameObject().id(), old);
    EXPECT_EQ(engine::Object::FindById(old), nullptr);
    EXPECT_EQ(engine::Object::FindObjectsWithTag("FarmObject").size(), 1u);
    // Mission 4 puts its half-grown tutorial crop in cell 0.
    EXPECT_EQ(farm->listDatas[0].stage, 2);
    EXPECT_EQ(farm->idBreedsSorted.size(), MissionData::farmDataMission.breedsFarm.size());
}

} // namespace
