// The town's shipped content: every picture its layouts and code name, its tables and the
// tutorial lines of every tutorial mission in the three languages.
#include <gtest/gtest.h>
#include <algorithm>

#include <set>
#include <string>
#include <vector>

#include "core/CommonObjectScript.h"
#include "core/GuideRules.h"
#include "core/VariableSystem.h"
#include "engine/Resources.h"
#include "engine/Xml.h"
#include "tests/app/AppRun.h"
#include "tests/town/LayoutSprites.h"
#include "town/PanelDecoController.h"
#include "town/TechnogyResultController.h"
#include "town/TownScenesController.h"
#include "town/TownsController.h"

namespace {

// Checks the town's shipped data without opening a scene: that pictures exist, that tables can be
// read and that the tutorial texts are complete. A picture counts as present when either its svg
// or its png file is found. The tutorial tests follow one order: ReadIntroduceLevel loads the
// missions that have a tutorial, SetIsHelp decides whether the current one runs, and
// ReadIntroduceText then loads its lines. All of this works on static state, so the tests clear
// the lists before reading and put the mission, the language and the flags back at the end.
bool Picture(const std::string& path) { return engine::Resources::Exists(path, {".svg", ".png"}); }

TEST(TownContent, EveryPictureTheTownNamesExists)
{
    engine::Resources::SetDataFolder(TILLMART_DATA_DIR);
    // A set, because layouts and code may name the same picture; each path is then checked once.
    std::set<std::string> sprites = LayoutSprites("Town");
    for (int i = 0; i < 6; ++i)
        for (int version : {1, 2}) sprites.insert("Town/Deco/" + TownsController::pictureFolders[static_cast<std::size_t>(i)] + std::to_string(version));
    for (const char* slot : {"CenterBottom", "LeftTop", "Center", "RightTop", "LeftBottom", "RightBottom"})
        for (int stage : {1, 2}) sprites.insert(std::string("Town/Decoration/") + slot + std::to_string(stage));
    // Pictures start at level 2, since a finished research has raised its object from at least
    // level 1. Seven technologies with three levels each give 21 pictures.
    for (int id = 1; id <= 7; ++id)
        for (int level = 2; level <= 4; ++level) sprites.insert(TechnogyResultController::PictureOf(id, level));
    // EXPECT lets the loop go on, so one run names every missing picture.
    for (const std::string& s : sprites) EXPECT_TRUE(Picture(s)) << s;
}

TEST(TownContent, TheTablesReadAndEveryTutorialMissionHasItsLines)
{
    engine::Resources::SetDataFolder(TILLMART_DATA_DIR);
    // The lists are static and may hold entries from an earlier test, which would spoil the exact
    // comparisons below.
    TownScenesController::ListLevelIntroduce.clear();
    TownScenesController::ListTechnogyData.clear();
    TownScenesController::ReadIntroduceLevel();
    TownScenesController::ReadTechnogy();
    EXPECT_EQ(TownScenesController::ListLevelIntroduce, (std::vector<int>{2, 7, 11, 15, 18, 21, 26, 50}));
    // An ASSERT, because the loop below indexes seven entries without checking again.
    ASSERT_EQ(TownScenesController::ListTechnogyData.size(), 7u) << "three farm kinds and four machine types";
    for (std::size_t i = 0; i < 7; ++i) {
        const Technogy& t = TownScenesController::ListTechnogyData[i];
        // The table's order matters: technology 4 must sit at index 3, or a lookup by position
        // returns another record.
        EXPECT_EQ(t.iD, static_cast<int>(i) + 1) << "records are found by position";
        TownScenesController::LoadLanguageTowns();
        // The name in the table serves as a key into the language texts, so a name without an
        // entry would have nothing to show.
        EXPECT_TRUE(TownScenesController::languageTownsEN.Has(t.name)) << t.name;
        EXPECT_GT(t.cost, 0);
    }
    for (const char* file : {"Town/XMLFile/IntroduceTownEng", "Town/XMLFile/IntroduceTownViet", "Town/XMLFile/IntroduceTownZH"}) {
        engine::XmlDocument doc;
        ASSERT_TRUE(doc.LoadResource(file)) << file;
        std::set<int> missions;
        for (const engine::XmlNode& m : doc.Root().Children()) {
            EXPECT_GT(m.ChildCount(), 0) << file;
            // The first attribute is the mission number. A node without one becomes mission 0,
            // which makes the comparison with the expected set fail.
            missions.insert(std::stoi(m.AttributeAt(0).value_or("0")));
        }
        // These have to be the same missions as in ListLevelIntroduce above: a mission listed
        // there without a node here would start a tutorial with no lines.
        EXPECT_EQ(missions, (std::set<int>{2, 7, 11, 15, 18, 21, 26, 50})) << file;
    }
    TownScenesController::ListLevelIntroduce.clear();
    TownScenesController::ListTechnogyData.clear();
}

TEST(TownContent, ATutorialMissionReadsItsLinesInThePlayersLanguage)
{
    engine::Resources::SetDataFolder(TILLMART_DATA_DIR);
    // Language and mission are global settings, so the old values are kept and put back at the
    // end. A failed ASSERT in the loop returns early and skips that.
    const std::string language = VariableSystem::language;
    const int mission = VariableSystem::mission;
    VariableSystem::mission = 15;
    CommonObjectScript::isGuide = true;
    // Read as if the town's steps of mission 15 were written.
    GuideRules::tutorialsBuilt = true;
    std::vector<std::string> first;
    for (const char* lang : {"English", "Vietnamese", "Chinese"}) {
        VariableSystem::language = lang;
        TownScenesController::ListTextIntroduce.clear();
        TownScenesController::ListLevelIntroduce.clear();
        TownScenesController::ReadIntroduceLevel();
        // Needs the mission list read just before and isGuide still set; only then does it turn
        // the help on for mission 15.
        TownScenesController::SetIsHelp();
        ASSERT_TRUE(TownScenesController::isHelp) << lang;
        TownScenesController::ReadIntroduceText();
        ASSERT_EQ(TownScenesController::ListTextIntroduce.size(), 3u) << lang;
        first.push_back(TownScenesController::ListTextIntroduce[0]);
    }
    // Only the first line is compared, English against each of the other two. Equal lines would
    // mean that the language setting had no effect on the file that was read.
    EXPECT_NE(first[0], first[1]);
    EXPECT_NE(first[0], first[2]);
    CommonObjectScript::isGuide = false;
    GuideRules::tutorialsBuilt = false;
    TownScenesController::isHelp = false;
    TownScenesController::ListTextIntroduce.clear();
    TownScenesController::ListLevelIntroduce.clear();
    VariableSystem::language = language;
    VariableSystem::mission = mission;
}

} // namespace

// Entering the town in tutorial mode: the town's tutorial runs where its steps are written
// (missions 7, 21, 26, 50); elsewhere tutorial mode ends there, so the mission's clock runs.
TEST(TownContent, TheTownRunsOnlyAWrittenTutorialAndOtherwiseEndsTutorialMode)
{
    engine::Resources::SetDataFolder(TILLMART_DATA_DIR);
    const int mission = VariableSystem::mission;
    // written: the town's tutorials are taken as written or not.
    const struct {
        int mission;
        bool written, help;
    } cases[] = {{7, true, true}, {11, true, true}, {15, true, true}, {18, true, true}, {21, true, true}, {26, true, true}, {50, true, true}, {2, true, true}, {2, false, false}, {5, true, false}};
    // The last two cases are the refusals: mission 2 has a tutorial but is taken as not written,
    // and mission 5 is taken as written but is not in the list.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mission);
        GuideRules::townTutorialBuilt = c.written;
        VariableSystem::mission = c.mission;
        // Set again for each case, because a refused tutorial clears it and the next case would
        // otherwise start outside tutorial mode.
        CommonObjectScript::isGuide = true;
        TownScenesController::ListLevelIntroduce.clear();
        TownScenesController::ReadIntroduceLevel();
        TownScenesController::SetIsHelp();
        EXPECT_EQ(TownScenesController::isHelp, c.help);
        // Both flags end up the same: a tutorial that runs keeps tutorial mode on, a refused one
        // switches it off.
        EXPECT_EQ(CommonObjectScript::isGuide, c.help);
    }
    GuideRules::townTutorialBuilt = true;
    CommonObjectScript::isGuide = false;
    TownScenesController::isHelp = false;
    TownScenesController::ListLevelIntroduce.clear();
    VariableSystem::mission = mission;
}

// Each town tutorial has the lines its steps show, in every language: two for the
// supermarket, three for training (the last after the train button), three for the survey.
TEST(TownContent, EveryTownTutorialHasTheLinesItsStepsShowInEveryLanguage)
{
    engine::Resources::SetDataFolder(TILLMART_DATA_DIR);
    const int mission = VariableSystem::mission;
    const std::string language = VariableSystem::language;
    const struct {
        int mission;
        std::size_t lines;
    } cases[] = {{21, 2}, {26, 3}, {50, 3}};
    for (const auto& c : cases) {
        // Collects the lines of all three languages for one mission and starts empty for the next.
        // Mission 26 must therefore give 3 * 3 = 9 different lines.
        std::vector<std::string> seen;
        for (const char* lang : {"English", "Vietnamese", "Chinese"}) {
            SCOPED_TRACE(std::to_string(c.mission) + " " + lang);
            VariableSystem::mission = c.mission;
            VariableSystem::language = lang;
            CommonObjectScript::isGuide = true;
            // Emptied for each language, so that the count below covers this language's lines
            // alone.
            TownScenesController::ListTextIntroduce.clear();
            TownScenesController::ListLevelIntroduce.clear();
            TownScenesController::ReadIntroduceLevel();
            TownScenesController::SetIsHelp();
            ASSERT_TRUE(TownScenesController::isHelp);
            TownScenesController::ReadIntroduceText();
            // The count must match exactly: with too few lines a step would have nothing to say,
            // and with too many the lines and steps would no longer fit together.
            ASSERT_EQ(TownScenesController::ListTextIntroduce.size(), c.lines);
            for (const std::string& line : TownScenesController::ListTextIntroduce) {
                EXPECT_FALSE(line.empty());
                // A line that was already seen is either left in another language or repeated
                // within its own, and both fail here.
                EXPECT_TRUE(std::find(seen.begin(), seen.end(), line) == seen.end()) << line << " is not translated";
                seen.push_back(line);
            }
        }
    }
    // Leaves tutorial mode and empties the lists, so that a later test does not start with mission
    // 50's help still running.
    CommonObjectScript::isGuide = false;
    TownScenesController::isHelp = false;
    TownScenesController::ListTextIntroduce.clear();
    TownScenesController::ListLevelIntroduce.clear();
    VariableSystem::language = language;
    VariableSystem::mission = mission;
}
