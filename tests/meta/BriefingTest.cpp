/*
 * Drives the mission briefing from mission data to what the player sees and can buy. Tests that
 * care about targets parse a mission XML into MissionData and then open the dialog, while the
 * others go through the fixture's OpenBriefing. Diamonds, hearts, power-ups and the selected item
 * are static state shared with the game code, so a test puts its starting values in place before
 * the briefing opens. Taps address objects by scene path, and frames are run before a check
 * wherever a panel, button or label follows the state later than the tap.
 */
#include "tests/meta/MetaFixture.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "ads/Analytics.h"
#include "core/DialogTask.h"
#include "core/ItemTask.h"
#include "core/MissionTargets.h"
#include "engine/StateRegistry.h"
#include "meta/DialogMissionMid.h"
#include "meta/DialogMissionRight.h"
#include "meta/ItemPowerUp.h"
#include "meta/ItemRequireMission.h"

namespace {

// Every kind of target at once.
const char* const kEveryTarget = R"(<?xml version="1.0" encoding="utf-8"?>
<Missions>
  <Target startMoney="1500" targetMoney="3000" timeMission="6" targetCustomerRate="40" maxCustomer="20" startScreen="2"/>
  <Farm fail="false">
    <Field id="1" startNumber="4" targetNumber="6" startLevel="1" targetLevel="3" maxLevel="3"/>
    <Field id="2" startNumber="2"/>
    <Harvest id="1" targethaverst="9"/>
    <Harvest id="5" targethaverst="4"/>
    <Chicken id="5" targetPlant="3" startNumber="2"/>
  </Farm>
  <Factory open="3" targetPosition="5" fail="false" targetProductions="12">
    <Machine id="1" startNumber="2" targetNumber="3" startLevel="2" targetLevel="3" maxLevel="3"/>
  </Factory>
  <Shop targetSells="25">
    <Product idProduct="7" startNumber="4" targetSell="5" targetProduction="6" numberRequest="9"/>
    <Weather startNumber="True" targetItem="3"/>
  </Shop>
  <City>
    <House id="0" fail="true" number="2" level="3"><Staff id="1" startNumber="true" startLevel="1" targetLevel="3" maxLevel="3"/></House>
    <House id="4" targetNumber="5"/>
  </City>
  <Star twoStar="4000" threeStar="5000" reward="1-2-3"/>
</Missions>)";

// Farm, Factory, Shop and City are present but carry no target, so the money target is the one row
// left. The 3,000 spread over 4 days gives the 750 a day that the test expects.
const char* const kOnlyMoney = R"(<Missions><Target startMoney="800" targetMoney="3000" timeMission="4" startScreen="1"/>
  <Farm fail="false"/><Factory open="2" fail="false"/><Shop/><City/>
  <Star twoStar="3500" threeStar="4000" reward="1-2-3"/></Missions>)";

class BriefingTest : public MetaFixture {
protected:
    // Reduces targets to their texts, so one comparison checks content, count and order together
    // and a failure prints both lists.
    std::vector<std::string> Texts(const std::vector<MissionTargets::Target>& rows)
    {
        std::vector<std::string> texts;
        for (const MissionTargets::Target& row : rows) texts.push_back(row.text);
        return texts;
    }
    // Reads the rows from the middle panel itself, not from MissionTargets. A row with a pace
    // becomes "text | pace" and one without stays bare, so callers can tell the two apart.
    std::vector<std::string> ShownRows()
    {
        std::vector<std::string> rows;
        DialogMission* briefing = DialogMission::Current();
        // Without a briefing or a middle panel the pointer stays null and the list comes back
        // empty, so the caller's comparison fails instead of the test crashing.
        auto* mid = briefing && briefing->dialogMid ? briefing->dialogMid->GetComponent<DialogMissionMid>() : nullptr;
        if (mid)
            for (ItemRequireMission* row : mid->rows()) rows.push_back(row->text + (row->pace.empty() ? "" : " | " + row->pace));
        return rows;
    }
};

TEST_F(BriefingTest, TargetsAreListedInTheBriefingsOrderAndTheTaskListGetsTheSameRows)
{
    BuildMap();
    // The text is parsed before the dialog opens, because the rows expected below describe this
    // mission. The 4 given to ShowDialogMision is the level number.
    ASSERT_TRUE(MissionData::ReadMissionText(kEveryTarget, "every target"));
    DialogMission::Current()->ShowDialogMision(4);
    Seconds(1);
    // The order is the briefing's own, not that of the XML: the money target stands in the first
    // element but comes out last, and the chicken row precedes the two Harvest rows. Field 2 has a
    // start number but no target, so it adds no row.
    const std::vector<std::string> expected = {
        "Open 6 fields",
        "Upgrade the fields to level 3",
        "Harvest 3 chicken",
        "Harvest 9 fields",
        "Harvest 4 barns",
        "Unlock 5 machine places",
        "Upgrade the bakery machine to level 3",
        "Buy 3 bakery machines",
        "Produce 6 bread",
        "Produce 12 products",
        "Sell 5 bread",
        "Sell 25 products",
        "Sell 3 products with the weather gift",
        // The count of staff first, then the level they reach.
        "Train 2 staff to level 3",
        "Spin the lucky wheel 5 times",
        "Reach a customer rating of 40 stars",
        "Earn 3,000 $",
    };
    EXPECT_EQ(Texts(MissionTargets::List()), expected);
    std::vector<std::string> shown;
    // Cuts the leading "- " and the pace. In "- Open 6 fields | 1 a day" the separator is found at
    // 15, so 13 characters are taken from position 2. Without a pace find returns npos, and npos -
    // 2 is still large enough for substr to run to the end.
    for (const std::string& row : ShownRows()) shown.push_back(row.substr(2, row.find(" | ") - 2));
    EXPECT_EQ(shown, expected);
    DialogTask* task = DialogTask::Current();
    ASSERT_NE(task, nullptr);
    ASSERT_EQ(task->rows().size(), expected.size());
    // Compared by address: the task row must point at MissionData's own common target, which holds
    // the money target listed last.
    EXPECT_EQ(task->rows().back()->item, &MissionData::targetCommon);
}

TEST_F(BriefingTest, ThePaceIsTheTargetOverTheDaysRoundedUp)
{
    struct Case {
        long long amount;
        int days;
        long long perDay;
    };
    // 10 over 3 days rounds up to 4, while 9 over 3 stays 3 because nothing is left over. Zero or
    // negative days give 0 instead of a division.
    for (const Case& c : {Case{10, 3, 4}, Case{9, 3, 3}, Case{1, 4, 1}, Case{3000, 6, 500}, Case{5, 0, 0}, Case{0, 4, 0},
                          Case{7, -2, 0}}) {
        SCOPED_TRACE(std::to_string(c.amount) + " in " + std::to_string(c.days));
        EXPECT_EQ(DialogMissionMid::PerDay(c.amount, c.days), c.perDay);
    }
}

TEST_F(BriefingTest, TheMiddlePanelShowsTheMissionsNumbersAndOneRowPerTarget)
{
    BuildMap();
    ASSERT_TRUE(MissionData::ReadMissionText(kEveryTarget, "every target"));
    DialogMission::Current()->ShowDialogMision(4);
    Seconds(1);
    EXPECT_EQ(VariableSystem::mission, 4);
    EXPECT_EQ(Text("DialogMission/DialogMid/BackGround/Logo/name"), "MISSION 4");
    EXPECT_EQ(Text("DialogMission/DialogMid/Day"), "6 days");
    EXPECT_EQ(Text("DialogMission/DialogMid/Money"), "1,500 $");
    EXPECT_EQ(Text("DialogMission/DialogMid/LbStar2"), "4,000");
    EXPECT_EQ(Text("DialogMission/DialogMid/LbStar3"), "5,000");
    const std::vector<std::string> rows = ShownRows();
    // An assert, not an expect, because the lines below index up to row 16.
    ASSERT_EQ(rows.size(), 17u);
    EXPECT_EQ(rows[0], "- Open 6 fields | 1 a day");
    // A level is reached, not gathered day by day, so this row has no pace.
    EXPECT_EQ(rows[1], "- Upgrade the fields to level 3");
    // The pace spreads the whole target: 3,000 over 6 days is 500. The 1,500 of start money is not
    // taken off first, which would give 250.
    EXPECT_EQ(rows[16], "- Earn 3,000 $ | 500 a day");
    EXPECT_FALSE(Active("DialogMission/DialogLeft/ItemRank1")) << "logged out: no ranking rows";
    EXPECT_TRUE(Active("DialogMission/DialogLeft/ButtonLogin"));
}

TEST_F(BriefingTest, AMissionWithOnlyAMoneyTargetShowsOneEarnedRow)
{
    BuildMap();
    ASSERT_TRUE(MissionData::ReadMissionText(kOnlyMoney, "only money"));
    DialogMission::Current()->ShowDialogMision(2);
    Seconds(1);
    // 3,000 over 4 days is 750; the 800 of start money does not lower it.
    EXPECT_EQ(ShownRows(), std::vector<std::string>{"- Earn 3,000 $ | 750 a day"});
}

TEST_F(BriefingTest, PowerUp2BoughtWithItsFiveDiamondsShowsItsTickAndNoMoreBuyButton)
{
    // Exactly the price of power-up 2, so the purchase must work at the limit and leave 0.
    VariableSystem::diamond = 5;
    OpenBriefing(1);
    EXPECT_FALSE(Active("DialogMission/DialogRight/Buy")) << "nothing selected yet";
    Tap("DialogMission/DialogRight/Table/Item2");
    // The Buy button follows the selection on the next frame, so a check straight after the tap
    // would still see the old state.
    Frame();
    EXPECT_TRUE(Active("DialogMission/DialogRight/Buy"));
    EXPECT_EQ(Text("DialogMission/DialogRight/Buy/Price"), "5");
    EXPECT_EQ(Text("DialogMission/DialogRight/Description"), (*MissionControl::Language)["Description_item_powerup_2"]);

    Tap("DialogMission/DialogRight/Buy");
    EXPECT_EQ(VariableSystem::diamond, 0);
    EXPECT_TRUE(MissionPowerUp::MoreTime);
    // Buying drops the selection at once, with 0 standing for none. The Buy button catches up a
    // frame later, hence the Frame before it is checked.
    EXPECT_EQ(DialogMissionRight::IdItem, 0);
    EXPECT_TRUE(Active("DialogMission/DialogRight/Table/Item2/Bought"));
    EXPECT_EQ(Text("DialogMission/DialogRight/Table/Item2/SubDiamond/Label"), "-5");
    Frame();
    EXPECT_FALSE(Active("DialogMission/DialogRight/Buy"));

    // Tapping a power-up already bought must not select it again, or a second purchase would be
    // possible.
    Tap("DialogMission/DialogRight/Table/Item2");
    Frame();
    EXPECT_FALSE(Active("DialogMission/DialogRight/Buy")) << "a bought power-up is not sold again";
    EXPECT_FALSE(Active("DialogMission/DialogRight/Table/Item2/Select"));
    Seconds(1);
    EXPECT_EQ(At("DialogMission/DialogRight/Table/Item2/SubDiamond"), nullptr) << "the floating label goes";
}

TEST_F(BriefingTest, TooFewDiamondsBuyNothing)
{
    // Power-up 1 costs 7, the first entry of the prices checked in the state test, so 6 is one
    // diamond short.
    VariableSystem::diamond = 6;
    OpenBriefing(1);
    Tap("DialogMission/DialogRight/Table/Item1");
    Frame();
    Tap("DialogMission/DialogRight/Buy");
    EXPECT_EQ(VariableSystem::diamond, 6);
    EXPECT_FALSE(MissionPowerUp::MoreMoney);
    EXPECT_FALSE(Active("DialogMission/DialogRight/Table/Item1/Bought"));
}

TEST_F(BriefingTest, APowerUpBoughtBeforeShowsItsTickWhenTheBriefingOpensAgain)
{
    // Set before the briefing opens, since the tick has to come from the stored flag and not from
    // a purchase made in this dialog. The flag belongs to item 6, and item 5 shows that the tick
    // is not given to its neighbour.
    MissionPowerUp::FillRateMeter = true;
    OpenBriefing(1);
    EXPECT_TRUE(Active("DialogMission/DialogRight/Table/Item6/Bought"));
    EXPECT_FALSE(Active("DialogMission/DialogRight/Table/Item5/Bought"));
}

TEST_F(BriefingTest, StartingWithoutAHeartSpendsNothingAndLoadsNothing)
{
    VariableSystem::heart = 0;
    OpenBriefing(1);
    Tap("DialogMission/DialogMid/Start");
    Seconds(1);
    EXPECT_EQ(VariableSystem::heart, 0);
    // The briefing closes although no mission starts.
    EXPECT_FALSE(DialogMission::Current()->Show);
    // A started mission reports this screen view, as the next test counts, so its absence shows
    // that nothing was loaded.
    for (const std::string& screen : Analytics::ScreenViews()) EXPECT_NE(screen, "Play level 1");
}

TEST_F(BriefingTest, StartingSpendsOneHeartOnceAndStartsTheMission)
{
    VariableSystem::heart = 3;
    OpenBriefing(1);
    Tap("DialogMission/DialogMid/Start");
    // A second tap while the panels close starts nothing more.
    DialogMission::Current()->StartButton();
    Seconds(1);
    // 3 becomes 2 and not 1, although the start was asked for twice.
    EXPECT_EQ(VariableSystem::heart, 2);
    int starts = 0;
    // The comparison adds 1 for a match and 0 otherwise, so a double start would show up as 2.
    for (const std::string& screen : Analytics::ScreenViews()) starts += screen == "Play level 1";
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(LoadingStartMenu::showFullBanner);
}

TEST_F(BriefingTest, TheShopTakesTheBriefingsPlaceAndGivesItBackWhenItCloses)
{
    OpenBriefing(1);
    Tap("DialogMission/DialogMid/Shop");
    Seconds(1);
    // While the shop is open the briefing's object is switched off. It is switched on again when
    // the shop closes, without a new ShowDialogMision.
    EXPECT_FALSE(At("DialogMission")->activeSelf());
    EXPECT_TRUE(DialogShop::Current()->Show);
    Tap("DialogShop/Main/Close");
    Seconds(1);
    EXPECT_FALSE(DialogShop::Current()->Show);
    EXPECT_TRUE(At("DialogMission")->activeSelf());
    EXPECT_TRUE(DialogMission::Current()->Show) << "the briefing is still open behind it";
}

TEST_F(BriefingTest, TheCloseButtonAndTheBackKeyCloseTheBriefing)
{
    OpenBriefing(1);
    Tap("DialogMission/DialogMid/Close");
    Seconds(1);
    EXPECT_FALSE(DialogMission::Current()->Show);
    // Opened a second time so that the back key gets an open briefing of its own to close.
    DialogMission::Current()->ShowDialogMision(1);
    Seconds(1);
    Frame("Escape");
    Seconds(1);
    EXPECT_FALSE(DialogMission::Current()->Show);
}

TEST_F(BriefingTest, TheStateShowsTheBriefingAndTakesTheSelectedPowerUp)
{
    OpenBriefing(3);
    const nlohmann::json dump = engine::StateRegistry::Dump();
    EXPECT_EQ(dump["briefing"]["level"], 3);
    EXPECT_EQ(dump["briefing"]["Show"], true);
    // Prices stand in the order of the power-ups, so power-up n is at index n - 1.
    EXPECT_EQ(dump["briefing"]["prices"], nlohmann::json::array({7, 5, 7, 5, 7, 7}));
    std::string error;
    // Selecting through the registry must act like a tap: after a frame the price follows, here
    // the fourth entry, 5.
    ASSERT_TRUE(engine::StateRegistry::Set("briefing.IdItem", nlohmann::json(4), &error)) << error;
    Frame();
    EXPECT_EQ(engine::StateRegistry::Dump()["briefing"]["price"], 5);
    // There are six power-ups, so 7 is out of range and the registry has to refuse it.
    EXPECT_FALSE(engine::StateRegistry::Set("briefing.IdItem", nlohmann::json(7), &error));
}

} // namespace
