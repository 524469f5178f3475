// The playing bots, run as the tool a balance check runs: the sensible plan wins the first
// missions and earns more than the least a player does, a seed gives one result, and the
// bots' code reaches the game only through the input path.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

Json Play(int mission, const std::string& bot, int seed)
{
    const fs::path out = fs::temp_directory_path() /
                         ("bot-test-" + std::to_string(mission) + bot + std::to_string(seed) + ".json");
    const std::string command = std::string(TILLMART_BOT_BIN) + " --mission " + std::to_string(mission) + " --bot " +
                                bot + " --seed " + std::to_string(seed) + " --json " + out.string() +
                                " > /dev/null 2>&1";
    const int code = std::system(command.c_str());
    std::ifstream in(out);
    Json result = Json::parse(in, nullptr, false);
    fs::remove(out);
    if (code != 0 || result.is_discarded()) return Json();
    return result;
}

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(BotPlay, TheGoodPlanWinsTheFirstMissionsAndTheWeakOneEarnsLess)
{
    // Mission 1 starts with its tutorial, 2 in the store, 3 asks for a machine to be built.
    for (const int mission : {1, 2, 3}) {
        const Json good = Play(mission, "good", 1);
        const Json weak = Play(mission, "weak", 1);
        ASSERT_TRUE(good.is_object() && weak.is_object()) << "mission " << mission;
        EXPECT_TRUE(good["finished"].get<bool>()) << "mission " << mission;
        EXPECT_TRUE(good["won"].get<bool>()) << "mission " << mission << ": " << good["openTargets"].dump();
        EXPECT_GT(good["money"].get<int>(), weak["money"].get<int>()) << "mission " << mission;
    }
}

TEST(BotPlay, TheGoodPlanGetsWhatATargetNames)
{
    // 26 asks for fresh milk from a dairy machine that is not standing; 29 for the bakery
    // at level 2, which only the institute's research gives once the factory stands.
    for (const int mission : {26, 29}) {
        const Json good = Play(mission, "good", 1);
        ASSERT_TRUE(good.is_object()) << "mission " << mission;
        EXPECT_TRUE(good["won"].get<bool>()) << "mission " << mission << ": " << good["openTargets"].dump();
    }
}

TEST(BotPlay, TheSurveysTutorialIsPlayedThroughAndTheMissionGoesOn)
{
    // Mission 50's tutorial goes on in the village survey, a scene of its own.
    const Json good = Play(50, "good", 1);
    ASSERT_TRUE(good.is_object());
    EXPECT_TRUE(good["finished"].get<bool>());
    EXPECT_GT(good["sold"].get<int>(), 0);
    EXPECT_TRUE(good["won"].get<bool>()) << good["openTargets"].dump();
}

TEST(BotPlay, TheCeilingAloneIsTheOneARunReports)
{
    const std::string command = std::string(TILLMART_BOT_BIN) + " --mission 2 --ceiling 2>/dev/null";
    std::string printed;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe)) printed += buffer;
        pclose(pipe);
    }
    const Json run = Play(2, "good", 1);
    ASSERT_TRUE(run.is_object());
    EXPECT_EQ(printed, "ceiling " + std::to_string(run["ceiling"].get<int>()) + "\n");
}

TEST(BotPlay, TheSameSeedGivesTheSameRun)
{
    Json a = Play(2, "good", 7);
    Json b = Play(2, "good", 7);
    ASSERT_TRUE(a.is_object() && b.is_object());
    a.erase("seconds");
    b.erase("seconds");
    EXPECT_EQ(a, b);
    EXPECT_GT(a["touches"].get<int>(), 10) << "the bot played by touches";
}

TEST(BotPlay, TheBotsReachTheGameOnlyThroughTheInputPath)
{
    // Writing state, calling a game operation or feeding input anywhere but the hands
    // would let a bot do what a player cannot.
    const char* forbidden[] = {"StateRegistry::Set", "SetFromText", "AddDollar", "AddDiamond", "PlayerPrefs::",
                               "SendMessage", "guidedLevels", "->Harvest(", "->OrderProduct(", "CreatMachine",
                               "OnPointerDown(", "OnPointerUp(", "Time::timeScale", "GetMissionHandler",
                               "SceneManager::Load"};
    int files = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(TILLMART_SOURCE_DIR) / "tools" / "bot")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        ++files;
        const std::string text = ReadAll(entry.path());
        for (const char* word : forbidden)
            EXPECT_EQ(text.find(word), std::string::npos) << entry.path().filename() << " uses " << word;
        if (entry.path().stem() != "TouchPlayer") {
            EXPECT_EQ(text.find("Input::"), std::string::npos) << entry.path().filename() << " feeds input itself";
        }
        // Reading a field of a game object is fine; assigning one is not.
        for (const char* field : {"->isFail =", "->IDProductQueue.push", "->levelMachine =", "->isUnLock ="}) {
            EXPECT_EQ(text.find(field), std::string::npos) << entry.path().filename() << " writes " << field;
        }
    }
    EXPECT_GE(files, 6);
}

} // namespace
