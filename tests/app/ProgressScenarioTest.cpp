// What the player keeps from one run to the next, seen from outside: the real executable
// killed in the middle of a mission, restarted with switches, languages and stores that
// are odd, and its settings store read back.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "tests/app/AppRun.h"

#include <sqlite3.h>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

class ProgressScenarioTest : public AppRun {
protected:
    // Starts the executable on the script and kills it with SIGKILL once the script has
    // written `mark`; returns false when the mark never came.
    bool RunUntilMarkThenKill(const std::string& script, const std::string& mark)
    {
        const pid_t pid = fork();
        if (pid < 0) return false;
        if (pid == 0) {
            if (chdir(dir.c_str()) != 0) _exit(126);
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            const std::string profile = (dir / "profile").string();
            const std::string path = Script(script);
            if (!freopen("out.txt", "w", stdout) || !freopen("err.txt", "w", stderr)) _exit(126);
            execl(TILLMART_BIN, TILLMART_BIN, "--headless", "--seed", "7", "--profile", profile.c_str(), "--script",
                  path.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        bool marked = false;
        for (int i = 0; i < 1200 && !marked; ++i) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                err = ReadAll(dir / "err.txt");
                return false;  // ended on its own: the script failed before the mark
            }
            marked = fs::exists(dir / mark);
            if (!marked) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        err = ReadAll(dir / "err.txt");
        return marked && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
    Json Dump(const std::string& name) { return Json::parse(ReadAll(dir / name), nullptr, false); }
    void WriteScript(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
};

TEST_F(ProgressScenarioTest, AKillInTheMiddleOfAMissionKeepsTheHeartSpentAndTheCounterFed)
{
    ASSERT_TRUE(RunUntilMarkThenKill("killed_in_mission.txt", "marked.json")) << err;
    const Json marked = Dump("marked.json");
    ASSERT_TRUE(marked.is_object());
    const int fed = marked["achievement"]["table"][20]["Value"].get<int>();

    ASSERT_EQ(RunScript("after_kill.txt"), 0) << err;
    const Json after = Dump("after_kill.json");
    ASSERT_TRUE(after.is_object());
    EXPECT_EQ(after["player"]["heart"], 4) << "the heart spent on the mission came back";
    // The killed run went on playing after the mark, so it may have counted more days.
    EXPECT_GE(fed, 1);
    EXPECT_GE(after["achievement"]["table"][20]["Value"].get<int>(), fed) << "the new-day counter lost its feed";
    EXPECT_EQ(after["player"]["guidedLevels"], Json::array({true}));
}


// A friend reward claimed on the map, then the process killed: the next run finds it
// claimed and paid once, and the other waiting reward still claimable.
TEST_F(ProgressScenarioTest, AFriendRewardClaimedOutlivesAKillAndIsNotPaidAgain)
{
    ASSERT_TRUE(RunUntilMarkThenKill("social_event_claim.txt", "marked.json")) << err;
    const Json marked = Dump("marked.json");
    ASSERT_TRUE(marked.is_object());
    EXPECT_EQ(marked["player"]["diamond"], 13);

    ASSERT_EQ(RunScript("social_event_after_kill.txt"), 0) << err;
    const Json after = Dump("after.json");
    ASSERT_TRUE(after.is_object());
    EXPECT_EQ(after["player"]["diamond"], 14);
    EXPECT_EQ(after["friendEvent"]["reward2"], 1);
}

// Between missions: a gift and a power-up bought on the map, then the process killed;
// the next run keeps both, buys a booster, claims an achievement and starts the mission.
TEST_F(ProgressScenarioTest, DiamondsSpentInTheBriefingAndAGiftClaimedOutliveAKill)
{
    ASSERT_TRUE(RunUntilMarkThenKill("meta_buy.txt", "marked.json")) << err;
    const Json marked = Dump("marked.json");
    ASSERT_TRUE(marked.is_object());
    EXPECT_EQ(marked["player"]["diamond"], 4);
    EXPECT_EQ(marked["boosters"]["MissionPowerUp"]["MoreTime"], true);

    ASSERT_EQ(RunScript("meta_after_kill.txt"), 0) << err;
    const Json after = Dump("after.json");
    ASSERT_TRUE(after.is_object());
    EXPECT_EQ(after["scene"], "Farm");
    EXPECT_EQ(after["player"]["diamond"], 2);
    EXPECT_EQ(after["player"]["heart"], 4);
    EXPECT_EQ(after["gift"]["calendar"]["claimed"][0], true);
}

TEST_F(ProgressScenarioTest, AKillRightAfterTheResultKeepsTheStarsTheNextMissionAndThePay)
{
    ASSERT_TRUE(RunUntilMarkThenKill("mission_result.txt", "result_marked.json")) << err;
    const Json marked = Dump("result_marked.json");
    ASSERT_TRUE(marked.is_object());
    EXPECT_EQ(marked["result"]["star"], 2);
    EXPECT_TRUE(fs::exists(dir / "task_list.png"));

    ASSERT_EQ(RunScript("result_after_kill.txt"), 0) << err;
    const Json after = Dump("result_after_kill.json");
    ASSERT_TRUE(after.is_object());
    EXPECT_EQ(after["cache"]["missions"][0]["Star"], 2);
    EXPECT_EQ(after["cache"]["missions"][0]["Score"], 1200);
    EXPECT_EQ(after["cache"]["missions"][1]["Open"], 1);
    EXPECT_EQ(after["player"]["diamond"], 10) << "the two diamonds of two stars were paid once";
}

// Menu, map, briefing, a power-up, the mission, its result and the map again, by taps;
// the next run of the program finds the stars and the open mission where they were.
TEST_F(ProgressScenarioTest, TheWholeLoopFromTheMenuKeepsItsProgressIntoTheNextRun)
{
    ASSERT_EQ(RunScript("game_loop.txt"), 0) << err;
    for (const char* picture : {"loop_menu.png", "loop_map.png", "loop_briefing.png", "loop_result.png", "loop_map_after.png"})
        EXPECT_TRUE(fs::exists(dir / picture)) << picture;
    ASSERT_EQ(RunScript("game_loop_again.txt"), 0) << err;
}

TEST_F(ProgressScenarioTest, SwitchesMutedInOneRunAreMutedInTheNext)
{
    WriteScript("mute.txt", "scene Menu 10\nset audio.soundEnable false\nset audio.musicEnable false\nframes 2\n");
    ASSERT_EQ(Run("--script mute.txt"), 0) << err;
    WriteScript("check.txt",
                "scene Menu 10\nexpect audio.soundEnable == false\nexpect audio.musicEnable == false\n"
                "set audio.musicEnable true\nframes 2\n");
    ASSERT_EQ(Run("--script check.txt"), 0) << err;
    WriteScript("again.txt", "scene Menu 10\nexpect audio.soundEnable == false\nexpect audio.musicEnable == true\n");
    EXPECT_EQ(Run("--script again.txt"), 0) << err;
}

TEST_F(ProgressScenarioTest, TheLanguageOptionIsUsedAndKept)
{
    struct Case {
        const char* option;
        const char* run;   // the language of the run with the option
        const char* next;  // the language of the next run without one
    };
    const Case cases[] = {
        {"--lang Vietnamese", "Vietnamese", "Vietnamese"},
        {"--lang Chinese", "Chinese", "Chinese"},
        {"--lang English", "English", "English"},
        {"", "English", "English"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        fs::remove_all(dir / "profile");
        WriteScript("run.txt", std::string("scene Menu 10\nexpect player.language == ") + c.run + "\n");
        ASSERT_EQ(Run(std::string(c.option) + " --script run.txt"), 0) << err;
        WriteScript("next.txt", std::string("scene Menu 10\nexpect player.language == ") + c.next + "\n");
        EXPECT_EQ(Run("--script next.txt"), 0) << err;
    }
}

// A language put into the store while the game runs (here by the script) is not
// overwritten with the run's own unchanged one when the game ends.
TEST_F(ProgressScenarioTest, ALanguageWrittenToTheStoreOutlivesTheRun)
{
    WriteScript("write.txt", "scene Menu 10\nprefs set language Vietnamese\nframes 2\n");
    ASSERT_EQ(Run("--script write.txt"), 0) << err;
    WriteScript("read.txt", "scene Menu 10\nexpect player.language == Vietnamese\n");
    EXPECT_EQ(Run("--script read.txt"), 0) << err;
}

bool HasObject(const Json& nodes, const std::string& name)
{
    for (const Json& node : nodes)
        if (node.value("name", "") == name || (node.contains("children") && HasObject(node["children"], name)))
            return true;
    return false;
}

// A store that opens but takes no writes: the values read are played with, one note says
// that progress cannot be saved, and the game goes on.
TEST_F(ProgressScenarioTest, AStoreThatCannotBeWrittenKeepsItsValuesAndSaysSoOnce)
{
    struct Case {
        const char* name;
        bool lock;  // else the write-ahead log cannot be made (as in a read-only folder)
    };
    for (const Case& c : {Case{"locked by another process", true}, Case{"folder takes no new files", false}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir / "profile");
        WriteScript("setup.txt", "prefs set heart 3\nprefs set language Vietnamese\nframes 2\n");
        ASSERT_EQ(Run("--script setup.txt"), 0) << err;

        const std::string db = (dir / "profile" / "prefs.sqlite").string();
        sqlite3* other = nullptr;
        if (c.lock) {
            ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        } else {
            fs::create_directory(db + "-wal");
        }
        WriteScript("play.txt",
                    "scene Menu 10\nexpect player.heart == 3\nexpect player.language == Vietnamese\n"
                    "set player.heart 2\nframes 3\ndump note.json\nwait 8\ndump later.json\n");
        EXPECT_EQ(Run("--script play.txt"), 0) << err;
        if (other) {
            sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        }
        fs::remove_all(db + "-wal");

        const Json note = Dump("note.json");
        ASSERT_TRUE(note.is_object());
        EXPECT_TRUE(HasObject(note["objects"], "SaveProblemNote")) << "no note on screen";
        const Json later = Dump("later.json");
        ASSERT_TRUE(later.is_object());
        EXPECT_FALSE(HasObject(later["objects"], "SaveProblemNote")) << "the note should go by itself";
        const std::string log = ReadAll(dir / "profile" / "log.txt");
        EXPECT_NE(log.find("trying again every few seconds"), std::string::npos) << log;
    }
}

} // namespace
