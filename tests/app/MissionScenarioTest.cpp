// Whole missions played by the real executable headless through its touch path: the farm,
// the factory and the store in one run, and the diamond-for-money exchange.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "tests/app/AppRun.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

Json ReadJson(const fs::path& path) { return Json::parse(ReadAll(path), nullptr, false); }

// The object of that name anywhere in the dump's object tree, or null.
const Json* FindObject(const Json& nodes, const std::string& name)
{
    if (!nodes.is_array()) return nullptr;
    for (const Json& node : nodes) {
        if (node.value("name", "") == name) return &node;
        if (node.contains("children"))
            if (const Json* found = FindObject(node["children"], name)) return found;
    }
    return nullptr;
}

class MissionScenarioTest : public AppRun {};

TEST_F(MissionScenarioTest, AWholeMissionRunsFromTheFarmThroughTheFactoryToTheStoreUntilTheDaysRunOut)
{
    ASSERT_EQ(RunScript("whole_mission.txt"), 0) << err;
    const Json dump = ReadJson(dir / "whole_mission.json");
    ASSERT_TRUE(dump.is_object());
    const Json& common = dump["common"];
    EXPECT_TRUE(common["isEndGame"].get<bool>());
    EXPECT_EQ(common["maxTimeOfMission"], 0);
    // 1000 at the start, 120 for two sowings and 500 for the bakery: the bread sold pays
    // back most of it, and every sale brought stars.
    EXPECT_GT(common["dollar"].get<int>(), 700);
    EXPECT_GE(common["currentStar"].get<int>(), 20);
    const Json& sold = dump["mission"]["shopDataMission"]["listProducts"][0];
    EXPECT_EQ(sold["idProduct"], 7);
    EXPECT_GE(sold["currentNumber"].get<int>(), 6) << "most of the nine loaves were sold";
    EXPECT_EQ(dump["mission"]["farmDataMission"]["harvestField"]["currentNumber"], 6);
    ASSERT_EQ(dump["factory"]["machines"].size(), 1u);
    EXPECT_EQ(dump["factory"]["machines"][0]["name"], "Bakery");
    // Every target met and the money below two stars: one star, and the result was shown once.
    EXPECT_EQ(dump["result"]["showResultCount"], 1) << "the result was asked for";
    EXPECT_EQ(dump["result"]["star"], 1);
    EXPECT_EQ(dump["result"]["isShow"], true);
    EXPECT_EQ(err.find("no handler"), std::string::npos) << "every animation event reaches its handler: " << err;
    for (const char* shot : {"whole_farm_frame.png", "whole_store_problem.png"}) {
        ASSERT_TRUE(fs::exists(dir / shot)) << shot;
        EXPECT_GT(fs::file_size(dir / shot), 20000u) << shot;
    }
}

TEST_F(MissionScenarioTest, ASeedTooDearForTheMoneyIsPaidWithDiamondsThroughTheExchangePanel)
{
    ASSERT_EQ(RunScript("exchange.txt"), 0) << err;
    const Json open = ReadJson(dir / "exchange_open.json");
    const Json* panel = FindObject(open["objects"], "PanelChangeDolar");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE((*panel)["active"].get<bool>());
    EXPECT_EQ(open["common"]["dollar"], 0);

    const Json end = ReadJson(dir / "exchange.json");
    panel = FindObject(end["objects"], "PanelChangeDolar");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE((*panel)["active"].get<bool>());
    EXPECT_EQ(end["player"]["diamond"], 5) << "one diamond, then two";
    EXPECT_EQ(end["common"]["dollar"], 210);
}

} // namespace

namespace {
class ContentScenarioTest : public AppRun {};
} // namespace

// Every shipped mission opens in every area with all the pictures and templates it names.
TEST_F(ContentScenarioTest, EveryMissionVisitsEveryAreaWithNothingMissing)
{
    for (int mission = 1; mission <= 100; mission++) {
        const std::string file = std::string(TILLMART_DATA_DIR) + "/Mission/DataMission" + std::to_string(mission) + ".xml";
        // The campaign is written a few missions at a time.
        if (!std::filesystem::exists(file)) continue;
        const std::string definition = ReadAll(file);
        std::string script = "prefs set guidedLevels \"";
        for (int m = 1; m <= mission; m++) script += "True;";
        script += "\"\n";
        script += "mission " + std::to_string(mission) + "\nwait 2\nscreenshot area.png\n";
        if (definition.find("<NewItem") != std::string::npos) script += "tap \"CommonObject/NewItemsPopup/Main/BtnClose\"\nwait 1\n";
        for (const char* button : {"Btn_Farm", "Btn_Factory", "Btn_Shop", "Btn_City", "Btn_Farm"})
            // A headless run draws only for a screenshot, and pictures load when drawn.
            script += std::string("tap \"CommonObject/") + button + "\"\nwait 2\nscreenshot area.png\n";
        script += "expect common.present == true\n";
        std::ofstream(dir / "areas.txt") << script;
        ASSERT_EQ(Run("--script areas.txt"), 0) << "mission " << mission << "\n" << err;
        for (const char* problem : {"Missing picture", "no template", "no scene named", "has no key"})
            EXPECT_EQ(err.find(problem), std::string::npos) << "mission " << mission << ": " << err;
        std::filesystem::remove_all(dir / "profile");
    }
}
