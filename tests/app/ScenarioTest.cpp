// Runs the real executable headless with the scripts of tests/scripts and looks at what
// it leaves behind: exit code, messages, state dump, screenshot.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <string>

#include "tests/app/AppRun.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Adds nothing to AppRun and only names the suite. Run, Script, ReadAll and the members dir, out
// and err come from the base. Two runs in one test work in the same dir, so a test that needs a
// fresh player deletes dir / "profile" itself.
class ScenarioTest : public AppRun {};

// Searches the dump's object tree depth first and stops at the first match. A node without a name
// counts as "", and one without children ends its branch. The nodes must be an array of objects,
// because value() throws on anything else.
bool HasObject(const Json& nodes, const std::string& name)
{
    for (const Json& node : nodes)
        if (node.value("name", "") == name || (node.contains("children") && HasObject(node["children"], name)))
            return true;
    return false;
}

TEST_F(ScenarioTest, StartupReachesTheMenuAndLeavesDumpAndPicture)
{
    // ASSERT rather than EXPECT: everything below reads files this run has to leave. The program's
    // own stderr goes into the failure message.
    ASSERT_EQ(Run("--script '" + Script("startup.txt") + "'"), 0) << err;

    // The false turns exceptions off, so broken text yields a discarded value, which the is_object
    // check then catches.
    Json dump = Json::parse(ReadAll(dir / "dump.json"), nullptr, false);
    ASSERT_TRUE(dump.is_object()) << "dump.json is not JSON";
    EXPECT_EQ(dump["scene"], "Menu");
    // get<int> throws when the value is missing or not a number, which also fails the test.
    EXPECT_GT(dump["time"]["frame"].get<int>(), 1);
    ASSERT_TRUE(dump["objects"].is_array());
    EXPECT_TRUE(HasObject(dump["objects"], "Play"));
    EXPECT_FALSE(HasObject(dump["objects"], "LoadingStartMenu")) << "the start-up loader's objects should be gone";
    EXPECT_TRUE(fs::exists(dir / "profile" / "log.txt"));

    // A blank 1280 x 720 frame compresses to a few kilobytes; the menu does not.
    const fs::path png = dir / "menu.png";
    // Must come before file_size, which throws when the file is missing.
    ASSERT_TRUE(fs::exists(png));
    // A PNG starts with one non-text byte and then the letters PNG, so the comparison skips the
    // first character.
    EXPECT_EQ(ReadAll(png).substr(1, 3), "PNG");
    EXPECT_GT(fs::file_size(png), 20000u);
    // The contrast check needs ImageMagick. Where convert is not installed, or fails on the
    // picture, the check is skipped and the test can still pass.
    if (std::system("command -v convert >/dev/null 2>&1") == 0) {
        const std::string probe = "convert '" + png.string() + "' -format '%[fx:standard_deviation]' info: >'" +
                                  (dir / "sd.txt").string() + "' 2>/dev/null";
        if (std::system(probe.c_str()) == 0) {
            const std::string sd = ReadAll(dir / "sd.txt");
            // atof gives 0 for an empty string, so without this guard a convert that printed
            // nothing would be reported as a flat picture.
            if (!sd.empty()) {
                // The deviation is on a scale where a picture of one single colour gives 0.
                EXPECT_GT(std::atof(sd.c_str()), 0.05) << "the screenshot looks flat";
            }
        }
    }
}

TEST_F(ScenarioTest, PicturesOfAnAreaComeBackTheSameAfterALap)
{
    ASSERT_EQ(RunScript("pictures_after_lap.txt"), 0) << err;
    for (const char* area : {"farm", "factory"}) {
        const std::string before = ReadAll(dir / (std::string(area) + "_a.png"));
        // Checked before the comparison, since two empty or blank pictures would also be equal.
        ASSERT_GT(before.size(), 20000u) << area;
        // Compares the files byte by byte. EXPECT_TRUE around == keeps a mismatch from printing
        // the binary contents of both pictures, as EXPECT_EQ would.
        EXPECT_TRUE(before == ReadAll(dir / (std::string(area) + "_b.png"))) << area << " looks different after a lap";
    }
}

// The calendar, briefing, shop and achievements drawn in English and in Chinese.
TEST_F(ScenarioTest, TheDialogsBetweenMissionsAreDrawnInEnglishAndChinese)
{
    for (const char* language : {"English", "Chinese"}) {
        SCOPED_TRACE(language);
        // Chinese must not start from the progress the English run saved. On the first pass there
        // may be nothing to delete, which remove_all accepts.
        fs::remove_all(dir / "profile");
        ASSERT_EQ(Run(std::string("--lang ") + language + " --script '" + Script("meta_screens.txt") + "'"), 0) << err;
        for (const char* picture : {"calendar.png", "briefing.png", "shop.png", "achievements.png"}) {
            const fs::path png = dir / picture;
            ASSERT_TRUE(fs::exists(png)) << picture;
            EXPECT_GT(fs::file_size(png), 20000u) << picture;
            // Both languages write the same file names. Moving shop.png to English-shop.png keeps
            // it for viewing and makes sure the Chinese pass cannot find the English picture and
            // accept it as its own.
            fs::rename(png, dir / (std::string(language) + "-" + picture));
        }
    }
}

// Compares the whole dump as text, so a single differing number fails. The test does not delete
// the profile between the runs, unlike the mission day test below.
TEST_F(ScenarioTest, SameSeedSameScriptSameDump)
{
    ASSERT_EQ(Run("--script '" + Script("startup.txt") + "'"), 0) << err;
    // Read before the second run, which writes to the same dump.json.
    const std::string first = ReadAll(dir / "dump.json");
    ASSERT_EQ(Run("--script '" + Script("startup.txt") + "'"), 0) << err;
    EXPECT_EQ(ReadAll(dir / "dump.json"), first);
}

// The exit code is the whole verdict here and in the other tests that only run a script: a failed
// expect or watch gives 1, a command that cannot be carried out gives 2.
TEST_F(ScenarioTest, TapGoesThroughTheRealInputPath)
{
    ASSERT_EQ(Run("--script '" + Script("tap_play.txt") + "'"), 0) << err;
}

// Separates the two kinds of failure. Code 2 means the run was refused: a bad or absent script,
// unusable data or an unknown option. Code 1 means the script ran and one of its expectations
// failed. Each message must name the culprit.
TEST_F(ScenarioTest, FailuresGiveTheirExitCodes)
{
    EXPECT_EQ(Run("--script '" + Script("unknown_command.txt") + "'"), 2);
    EXPECT_NE(err.find("unknown_command.txt:3: unknown command \"jump\""), std::string::npos) << err;

    EXPECT_EQ(Run("--script '" + Script("failing_expect.txt") + "'"), 1);
    EXPECT_NE(err.find("failing_expect.txt:2"), std::string::npos) << err;
    EXPECT_NE(err.find("\"Menu\""), std::string::npos) << err;
    // The run has to end at the failed expect without leaving this file behind.
    EXPECT_FALSE(fs::exists(dir / "never.json"));

    EXPECT_EQ(Run("--script '" + (dir / "absent.txt").string() + "'"), 2);
    EXPECT_EQ(Run("--data '" + (dir / "nothing").string() + "'"), 2);
    EXPECT_NE(err.find("data folder"), std::string::npos) << err;
    // A folder that exists but is empty is refused as well, with a message naming README.md.
    fs::create_directories(dir / "partial");
    EXPECT_EQ(Run("--data '" + (dir / "partial").string() + "'"), 2);
    EXPECT_NE(err.find("README.md"), std::string::npos) << err;
    EXPECT_EQ(Run("--frobnicate"), 2);
    EXPECT_NE(err.find("--frobnicate"), std::string::npos) << err;
    // The counterpart to mission 50 below: with the shipped data --mission is accepted, so the
    // later refusal comes from the missing file and not from the option.
    EXPECT_EQ(Run("--mission 3"), 0) << err;
    // Every mission is shipped: a data folder that lacks one stands for a missing file.
    const fs::path shipped = TILLMART_DATA_DIR, lacking = dir / "lacking";
    // Mission has to be a real folder here. If it were a link to the shipped one, the links made
    // below would land in the shipped data.
    fs::create_directories(lacking / "Mission");
    for (const fs::directory_entry& e : fs::directory_iterator(shipped))
        if (e.path().filename() != "Mission") fs::create_symlink(e.path(), lacking / e.path().filename());
    // Everything except DataMission50.xml is linked, so that file is the only thing the run can
    // miss.
    for (const fs::directory_entry& e : fs::directory_iterator(shipped / "Mission"))
        if (e.path().filename() != "DataMission50.xml") fs::create_symlink(e.path(), lacking / "Mission" / e.path().filename());
    EXPECT_EQ(Run("--data '" + lacking.string() + "' --mission 50"), 2) << "a mission without a file is refused";
    EXPECT_NE(err.find("Mission/DataMission50"), std::string::npos) << err;
}

// Without a script the program must end by itself with 0, with or without a screenshot. The help
// text is expected on stdout, not among the errors.
TEST_F(ScenarioTest, HeadlessWithoutScriptRunsAndLeaves)
{
    EXPECT_EQ(Run(""), 0) << err;
    EXPECT_EQ(Run("--screenshot shot.png"), 0) << err;
    EXPECT_GT(fs::file_size(dir / "shot.png"), 20000u);
    EXPECT_EQ(Run("--help"), 0);
    EXPECT_NE(out.find("--script FILE"), std::string::npos);
}

} // namespace

TEST_F(ScenarioTest, AMissionDayPlaysAndRepeatsWithTheSameSeed)
{
    ASSERT_EQ(Run("--script '" + Script("mission_day.txt") + "'"), 0) << err;
    // Kept as raw text for the comparison at the end; the parsed copy serves only the two checks
    // on its values.
    const std::string first = ReadAll(dir / "mission_day.json");
    Json dump = Json::parse(first, nullptr, false);
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump["scene"], "Farm");
    EXPECT_EQ(dump["player"]["heart"], 4) << "starting the mission spent one heart";

    // A fresh profile and the same seed give the same run.
    fs::remove_all(dir / "profile");
    ASSERT_EQ(Run("--script '" + Script("mission_day.txt") + "'"), 0) << err;
    EXPECT_EQ(ReadAll(dir / "mission_day.json"), first);
}

TEST_F(ScenarioTest, EveryHudButtonAnswersATapWithinOneFrame)
{
    ASSERT_EQ(Run("--script '" + Script("quick_taps.txt") + "'"), 0) << err;
    // Storage (farm, factory), task, diamond and pause each ask for the small ad once.
    std::size_t asks = 0;
    // Counts the matches in stderr, each search starting one character after the last hit. Storage
    // counts twice, once per area, so with task, diamond and pause the sum is 5. More than 5 would
    // mean a tap asked twice.
    for (std::size_t at = err.find("ADShowNative 101"); at != std::string::npos; at = err.find("ADShowNative 101", at + 1))
        ++asks;
    EXPECT_EQ(asks, 5u) << err;
}

TEST_F(ScenarioTest, AMissionStartedFromAnotherStartsClean)
{
    EXPECT_EQ(Run("--script '" + Script("mission_to_mission.txt") + "'"), 0) << err;
}

TEST_F(ScenarioTest, AFreshPlayerPlaysEveryMissionWithItsClockRunning)
{
    EXPECT_EQ(Run("--script '" + Script("fresh_player.txt") + "'"), 0) << err;
}

TEST_F(ScenarioTest, TheFactoryTutorialPlaysThroughOnceWithOnlyItsTouches)
{
    EXPECT_EQ(Run("--script '" + Script("factory_tutorial.txt") + "'"), 0) << err;
}

// Reads shots.txt, where each line holds a picture's file name, a space and later the step's
// values from the first brace on. The list and the folder must agree in both directions.
TEST_F(ScenarioTest, StepShotsKeepOnePictureForEachTutorialStepInTheChosenLanguage)
{
    ASSERT_EQ(Run("--lang Vietnamese --step-shots shots --script '" + Script("store_tutorial.txt") + "'"), 0) << err;
    std::istringstream list(ReadAll(dir / "shots" / "shots.txt"));
    std::string line, previous;
    int count = 0;
    bool vietnamese = false;
    while (std::getline(list, line)) {
        ++count;
        const std::string name = line.substr(0, line.find(' '));
        EXPECT_GT(fs::file_size(dir / "shots" / name), 20000u) << name;
        // A line without a brace makes substr throw, so a change to the list's format shows up
        // here.
        const std::string values = line.substr(line.find('{'));
        // Only neighbouring lines are compared, so the same values may return later in the
        // tutorial.
        EXPECT_NE(values, previous) << "a picture of an unchanged step: " << line;
        previous = values;
        // These are the first two of the three UTF-8 bytes of U+1E80 to U+1EBF, which hold part of
        // the accented Vietnamese letters. One such line in the whole list is enough.
        vietnamese = vietnamese || line.find("\xe1\xba") != std::string::npos;  // a letter like "ạ"
    }
    // Also catches an empty list, for which the loop above would have checked nothing.
    EXPECT_GE(count, 5);
    EXPECT_TRUE(vietnamese) << "no Vietnamese line shown";
    std::size_t pictures = 0;
    // Adds 1 for each .png and 0 for shots.txt itself. A listed picture that is missing already
    // fails at file_size; this finds pictures the list does not mention.
    for (const auto& entry : fs::directory_iterator(dir / "shots")) pictures += entry.path().extension() == ".png";
    EXPECT_EQ(pictures, static_cast<std::size_t>(count));
}

TEST_F(ScenarioTest, TheFarmTutorialLeadsIntoTheFactoryOnceWithOnlyItsTouches)
{
    EXPECT_EQ(Run("--script '" + Script("farm_factory_tutorial.txt") + "'"), 0) << err;
}

TEST_F(ScenarioTest, TheFirstMissionsTutorialGoesFromTheFarmToTheFactoryAndBackOnce)
{
    EXPECT_EQ(Run("--script '" + Script("farm_mission1_tutorial.txt") + "'"), 0) << err;
}

TEST_F(ScenarioTest, TheFarmTutorialLeadsIntoTheTownOnceWithOnlyItsTouches)
{
    EXPECT_EQ(Run("--script '" + Script("farm_town_tutorial.txt") + "'"), 0) << err;
}

TEST_F(ScenarioTest, TheRepairTutorialStartsInTheFactoryWithItsMachinesBroken)
{
    EXPECT_EQ(Run("--script '" + Script("factory_repair_tutorial.txt") + "'"), 0) << err;
}

TEST_F(ScenarioTest, TheMarketResearchTutorialGoesFromTheFarmToTheTownAndItsReportOnce)
{
    EXPECT_EQ(Run("--script '" + Script("farm_market_tutorial.txt") + "'"), 0) << err;
}

TEST_F(ScenarioTest, TheTechnologyTutorialGoesFromTheFarmToTheTownAndItsResearchRunsAfter)
{
    EXPECT_EQ(Run("--script '" + Script("farm_technology_tutorial.txt") + "'"), 0) << err;
}

TEST_F(ScenarioTest, TheAdvertisingTutorialGoesFromTheFarmToTheAgencyOnce)
{
    EXPECT_EQ(Run("--script '" + Script("farm_advertising_tutorial.txt") + "'"), 0) << err;
}

// A plain player wins each of these missions, its tutorial included (the scripts follow the
// run's seed: when the economy changes, replay them and move the end-early touch).
TEST_F(ScenarioTest, TheResearchRepairTechnologyAndAdvertisingMissionsCanBeWon)
{
    for (const char* script : {"mission11_won.txt", "mission13_won.txt", "mission15_won.txt", "mission18_won.txt"}) {
        EXPECT_EQ(Run("--script '" + Script(script) + "'"), 0) << script << "\n" << err;
        // The next mission must not start with what this one earned. EXPECT above lets the
        // remaining scripts run after one fails.
        fs::remove_all(dir / "profile");
    }
}

TEST_F(ScenarioTest, TheLaterFarmTutorialsLeadIntoTheirTownLessonsOnceWithOnlyTheirTouches)
{
    for (const char* script : {"farm_supermarket_tutorial.txt", "farm_training_tutorial.txt", "farm_survey_tutorial.txt"}) {
        fs::remove_all(dir / "profile");
        EXPECT_EQ(Run("--script '" + Script(script) + "'"), 0) << script << "\n" << err;
    }
}

TEST_F(ScenarioTest, TheSurveyTutorialsSkipEndsItInTheVillage)
{
    EXPECT_EQ(Run("--script '" + Script("survey_tutorial_skip.txt") + "'"), 0) << err;
}

TEST_F(ScenarioTest, TheSicknessTutorialCuresAFieldAndEndsOnTheFarm)
{
    EXPECT_EQ(Run("--script '" + Script("farm_sickness_tutorial.txt") + "'"), 0) << err;
}

TEST_F(ScenarioTest, TheStoreTutorialPlaysThroughOnceWithOnlyItsTouches)
{
    // The profile is not deleted between these two scripts.
    EXPECT_EQ(Run("--script '" + Script("store_tutorial.txt") + "'"), 0) << err;
    EXPECT_EQ(Run("--script '" + Script("store_gift_tutorial.txt") + "'"), 0) << err;
}

TEST_F(ScenarioTest, TheSecondMissionsStoreTutorialSendsToTheTownsHireAndResumesOnReturn)
{
    EXPECT_EQ(Run("--script '" + Script("store_mission2_tutorial.txt") + "'"), 0) << err;
}

TEST_F(ScenarioTest, TheThirdMissionsFarmTutorialRaisesAChickenOnce)
{
    EXPECT_EQ(Run("--script '" + Script("farm_mission3_tutorial.txt") + "'"), 0) << err;
}

TEST_F(ScenarioTest, TheFourthMissionsTutorialGoesFromTheStoreToTheFarmAndTheFactoryOnce)
{
    EXPECT_EQ(Run("--script '" + Script("store_mission4_tutorial.txt") + "'"), 0) << err;
}

namespace {

// The reopened unnamed namespace is the same one as above, so ScenarioTest is still visible here.
TEST_F(ScenarioTest, MenuMapBriefingSettingsAndHelpFromAFreshProfile)
{
    ASSERT_EQ(Run("--script '" + Script("map_and_settings.txt") + "'"), 0) << err;
    for (const char* picture : {"menu.png", "map_start.png", "map_middle.png", "map_end.png", "settings_normal.png",
                                "settings_large.png", "help.png", "info.png"}) {
        ASSERT_TRUE(fs::exists(dir / picture)) << picture;
        EXPECT_GT(fs::file_size(dir / picture), 20000u) << picture << " looks blank";
    }
}

} // namespace

TEST_F(ScenarioTest, EveryFarmFactoryAndStoreScreenKeepsItsTouchAreasClear)
{
    EXPECT_EQ(Run("--script '" + Script("touch_areas.txt") + "'"), 0) << err;
    // A check that found no buttons at all would pass too; this line in stderr proves that it
    // looked at real ones.
    EXPECT_NE(err.find("touchable CommonObject/Btn_Farm"), std::string::npos) << "the check lists what it looked at";
    EXPECT_TRUE(fs::exists(dir / "touch_factory_build.png"));
}
