// The mission map through the paths a player uses: the heart clock against the wall
// clock, where each mission stands, what a fresh profile shows, the buttons, the back
// key, the settings, help and rate dialogs, and the size of every touchable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "ads/AD.h"
#include "ads/AdvertisingSystem.h"
#include "core/CommonObjectTemplate.h"
#include "core/CoreScenes.h"
#include "core/DString.h"
#include "core/LoadingScene.h"
#include "core/TextSize.h"
#include "engine/Button.h"
#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Widget.h"
#include "engine/World.h"
#include "meta/BackgroundMission.h"
#include "meta/DialogAbs.h"
#include "meta/DialogConfirm.h"
#include "meta/DialogHelp.h"
#include "meta/DialogMission.h"
#include "meta/DialogSetting.h"
#include "meta/DialogShare.h"
#include "meta/ItemMission.h"
#include "meta/MetaScenes.h"
#include "meta/MissionControl.h"
#include "presentation/AudioControl.h"
#include "tests/core/KeyFrameFixture.h"

using engine::Object;

namespace {

// Opens the map as a real scene on top of the key-press fixture and finds things by path. Dialogs,
// language, text size and the popup flag are static, so SetUp and TearDown bring them to known
// values.
class MapTest : public KeyFrameFixture {
protected:
    void SetUp() override
    {
        KeyFrameFixture::SetUp();
        FreshEngine(1);
        // With this flag left on, dialogs that wait for an open popup would refuse to show.
        CommonObjectScript::isViewPoppup = false;
        CommonObjectTemplate::Register();
        // The scenes are registered before a test loads one by name.
        RegisterCoreScenes();
        RegisterMetaScenes();
        // The audio player's object also carries the confirm dialog that the heart button uses.
        AudioControl::CreatePlayer();
    }
    void TearDown() override
    {
        // The world goes first, so its objects are destroyed while scenes and audio still exist.
        engine::World::Get().Clear();
        engine::SceneManager::Reset();
        engine::Audio::Shutdown();
        CommonObjectScript::isViewPoppup = false;
        VariableSystem::language = "English";
        // Changing the language name does not load its table, so both lines are needed to return
        // to English.
        MissionControl::LoadLanguage();
        TextSize::textSize = 0;
        KeyFrameFixture::TearDown();
    }
    static MissionControl* OpenMap()
    {
        engine::SceneManager::LoadSceneNow("Mission");
        // The frames give the new scene's components time to start before a test looks at them.
        // The result may be null if the map did not come up.
        Frames(2);
        return MissionControl::Current();
    }
    // Null both when the dialog is missing and when its root lacks the component, so callers that
    // follow the pointer rely on the map being open.
    template <class T> static T* DialogOf(const std::string& name)
    {
        Object* root = MissionControl::DialogRoot(name);
        return root ? root->GetComponent<T>() : nullptr;
    }
    static void Tap(const std::string& path)
    {
        Object* o = Object::Find(path);
        ASSERT_NE(o, nullptr) << path;
        auto* button = o->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        // Clicks the button directly, without a touch position. Whether something lies over it is
        // left to the layout tests at the end.
        button->Click();
    }
    // Reads the object's own flag and ignores its parents. A path that is not found counts as
    // inactive, so a false result alone does not prove that the object exists.
    static bool Active(Object* root, const std::string& path)
    {
        engine::Transform* t = root->transform.Find(path);
        return t && t->gameObject().activeSelf();
    }
    static std::string Text(Object* root, const std::string& path)
    {
        engine::Transform* t = root->transform.Find(path);
        auto* label = t ? t->gameObject().GetComponent<engine::Label>() : nullptr;
        // A missing label yields a text with its path, so the failed comparison says what was not
        // found.
        return label ? label->text : "<no label " + path + ">";
    }
};

// ---------------------------------------------------------------- heart clock

TEST_F(MapTest, TheHeartClockAddsTheHeartsDueAndNeverOneFromAClockSetBack)
{
    const std::int64_t now = 1'800'000'000;
    struct Case {
        const char* what;
        int heart;
        std::int64_t due;  // time_add_heart
        int heartAfter;
        const char* text;
        std::int64_t dueAfter;
    };
    // A heart is due at the stored time and another each 600 seconds after it. With 1,500 seconds
    // gone that is 1 + 1500 / 600 = 3 hearts: 2 becomes 5, full, and 1 becomes 4 with a new full
    // wait. A due time equal to now still waits at "00:00", as it must be strictly past. A due
    // time more than one interval ahead can only come from a changed clock, so it is pulled back
    // to now + 600 and no heart is added.
    const Case cases[] = {
        {"full", 5, now - 5000, 5, "Full", now - 5000},
        {"above full is cut", 7, now, 5, "Full", now},
        {"waiting", 3, now + 125, 3, "02:05", now + 125},
        {"due this second", 4, now, 4, "00:00", now},
        {"one second past", 4, now - 1, 5, "Full", now - 1},
        {"25 minutes past, 2 hearts", 2, now - 1500, 5, "Full", now - 1500},
        {"25 minutes past, 1 heart: the 5 minutes run are lost", 1, now - 1500, 4, "10:00", now + 600},
        {"nothing stored fills up", 0, 0, 5, "Full", 0},
        {"clock set back a day", 3, now + 86400, 3, "10:00", now + 600},
        {"one interval ahead is a plain wait", 3, now + 600, 3, "10:00", now + 600},
    };
    for (const Case& c : cases) {
        VariableSystem::heart = c.heart;
        AudioControl::time_add_heart = c.due;
        EXPECT_EQ(MissionControl::RunHeartClock(now), c.text) << c.what;
        EXPECT_EQ(VariableSystem::heart, c.heartAfter) << c.what;
        EXPECT_EQ(AudioControl::time_add_heart, c.dueAfter) << c.what;
        // The store is checked where the due time moved; the other rows need no write.
        if (c.dueAfter != c.due) {
            EXPECT_EQ(engine::PlayerPrefs::GetString(AudioControl::key_time_add_heart), std::to_string(c.dueAfter)) << c.what;
        }
        // The row that starts at 7 is left out: its heart count is cut, but this test makes no
        // demand on the store for it.
        if (c.heartAfter != c.heart && c.heart <= 5) {
            EXPECT_EQ(engine::PlayerPrefs::GetInt("heart", -1), c.heartAfter) << c.what;
        }
    }
}

TEST_F(MapTest, ASpendFromFullStartsTenMinutesAndTheNextSpendKeepsTheRunningCountdown)
{
    VariableSystem::heart = 5;
    AudioControl::AddHeart(-1);
    const std::int64_t due = AudioControl::time_add_heart;
    // Works back from the due time to the moment of the spend, so the test need not know the wall
    // clock that AddHeart read.
    const std::int64_t now = due - AudioControl::max_time_receive_heat;
    EXPECT_EQ(MissionControl::RunHeartClock(now), "10:00");
    AudioControl::AddHeart(-1);
    EXPECT_EQ(VariableSystem::heart, 3);
    EXPECT_EQ(AudioControl::time_add_heart, due);
    // 600 - 200 leaves 400 seconds, which is 6 minutes 40.
    EXPECT_EQ(MissionControl::RunHeartClock(now + 200), "06:40");
}

TEST_F(MapTest, TheFullTextIsEachLanguagesOwn)
{
    for (const auto& [language, text] : std::vector<std::pair<std::string, std::string>>{
             {"English", "Full"}, {"Vietnamese", "Đầy"}, {"Chinese", "满的"}}) {
        // Only the name is set and no table is loaded, so the text must follow the name directly.
        VariableSystem::language = language;
        EXPECT_EQ(MissionControl::FullText(), text) << language;
    }
}

// ---------------------------------------------------------------- placement

TEST_F(MapTest, EachMissionLivesInTheSectionOfItsRange)
{
    // Takes both sides of each border, such as 15 and 16 or 86 and 87. Numbers below 1 fall into
    // the first section and those above 100 into the last, so a lookup still gets a section.
    const std::pair<int, int> cases[] = {{-3, 1}, {0, 1},  {1, 1},  {15, 1}, {16, 2}, {30, 2}, {31, 3},
                                         {47, 3}, {48, 4}, {56, 4}, {57, 5}, {66, 5}, {67, 6}, {80, 6},
                                         {81, 7}, {86, 7}, {87, 8}, {100, 8}, {120, 8}};
    for (const auto& [mission, section] : cases)
        EXPECT_EQ(MissionControl::GetParentItemMission(mission), "Background" + std::to_string(section)) << mission;
}

TEST_F(MapTest, AFreshProfileShowsMissionOneCurrentWithThePlayerAndEveryOtherLocked)
{
    MissionControl* map = OpenMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(MissionControl::max_mission, 100);
    ItemMission* first = MissionControl::FindItem(1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsOpen);
    EXPECT_TRUE(first->IsCurrentLevel);
    Object* one = &first->gameObject();
    EXPECT_TRUE(Active(one, "Button/BgRed"));
    EXPECT_TRUE(Active(one, "Button/BgCurrent"));
    EXPECT_FALSE(Active(one, "Button/BgBlue"));
    EXPECT_TRUE(Active(one, "Grid/Me")) << "the player's own picture stands on the current mission";
    // Walks the whole range, so a mission without an item on the map fails here by its number.
    // Locked items must also refuse the touch, not just look locked.
    for (int m = 2; m <= 100; m++) {
        ItemMission* item = MissionControl::FindItem(m);
        ASSERT_NE(item, nullptr) << m;
        EXPECT_FALSE(item->IsOpen) << m;
        EXPECT_FALSE(item->gameObject().FindChild("Button")->GetComponent<engine::Button>()->interactable) << m;
    }
}

TEST_F(MapTest, TheSavedResultsDrawTheStarsTheOpenMissionsAndThePlayersMark)
{
    // The parts of an entry are mission, score, stars and open flag, and a comma ends it. Mission
    // 3 is open without a star, 4 is stored as locked, and 50 has no entry, which counts as locked
    // too. Written before the map opens, since the map draws from the store.
    engine::PlayerPrefs::SetString(DataCache::Mission_data_key, "1-500-3-1,2-900-1-1,3-0-0-1,4-0-0-0,");
    // The last part is the mission the player stands on.
    engine::PlayerPrefs::SetString(DataCache::Current_mission_data_key, "Me-User-3");
    OpenMap();
    const struct {
        int mission;
        bool open;
        const char* star;  // the one star picture shown, or none
    } cases[] = {{1, true, "Star3"}, {2, true, "Star1"}, {3, true, nullptr}, {4, false, nullptr}, {50, false, nullptr}};
    for (const auto& c : cases) {
        ItemMission* item = MissionControl::FindItem(c.mission);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->IsOpen, c.open) << c.mission;
        // Compares all three pictures with the expected one, so two stars showing at once fails.
        // With a null expectation none may show.
        for (const char* star : {"Star1", "Star2", "Star3"})
            EXPECT_EQ(Active(&item->gameObject(), star), c.star && std::string(c.star) == star) << c.mission << star;
        EXPECT_EQ(item->IsCurrentLevel, c.mission == 3) << c.mission;
    }
    EXPECT_TRUE(Active(&MissionControl::FindItem(3)->gameObject(), "Grid/Me"));
    EXPECT_FALSE(Active(&MissionControl::FindItem(1)->gameObject(), "Grid/Me"));
}

TEST_F(MapTest, AnOpenMissionShowsItsStarsAndOneWithoutADefinitionSaysSoAndCostsNothing)
{
    // A data folder whose mission 12 has no file: links to everything else of the shipped one.
    namespace fs = std::filesystem;
    // The process id keeps test processes that run side by side out of each other's folder.
    const fs::path data = fs::temp_directory_path() / ("tillmart-map-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data / "Mission");
    // The Mission folder is made for real and not linked, because one file inside it has to be
    // missing.
    for (const auto& e : fs::directory_iterator(TILLMART_DATA_DIR))
        if (e.path().filename() != "Mission") fs::create_symlink(e.path(), data / e.path().filename());
    for (const auto& e : fs::directory_iterator(fs::path(TILLMART_DATA_DIR) / "Mission"))
        if (e.path().filename() != "DataMission12.xml") fs::create_symlink(e.path(), data / "Mission" / e.path().filename());
    // Works as a guard: its destructor runs even when an assert leaves the test early. It points
    // the resources back at the shipped data before it deletes the folder.
    struct Restore {
        fs::path folder;
        ~Restore()
        {
            engine::Resources::SetDataFolder(TILLMART_DATA_DIR);
            fs::remove_all(folder);
        }
    } restore{data};
    engine::Resources::SetDataFolder(data.string());

    OpenMap();
    ItemMission* third = MissionControl::FindItem(3);
    // The values are mission, score, stars and open flag, as in the saved string.
    third->SetData({3, 900, 2, 1});
    Object* three = &third->gameObject();
    EXPECT_TRUE(Active(three, "Star2"));
    EXPECT_FALSE(Active(three, "Star1"));
    EXPECT_FALSE(Active(three, "Star3"));
    EXPECT_TRUE(Active(three, "Button/BgBlue"));
    EXPECT_EQ(third->score, 900);
    EXPECT_FALSE(Active(three, "Button/Soon"));

    ItemMission* twelfth = MissionControl::FindItem(12);
    // Opened by its data, so the missing definition is the one thing that can stop it.
    twelfth->SetData({12, 0, 0, 1});
    EXPECT_FALSE(twelfth->hasDefinition);
    EXPECT_TRUE(Active(&twelfth->gameObject(), "Button/Soon"));
    VariableSystem::heart = 5;
    // Called directly: it must open no briefing and leave the five hearts alone.
    twelfth->ItemMissionButton();
    EXPECT_FALSE(DialogOf<DialogMission>("DialogMission")->Show);
    EXPECT_EQ(VariableSystem::heart, 5);

    // The counterpart: with a definition the same call opens the briefing for its own mission.
    third->ItemMissionButton();
    EXPECT_TRUE(DialogOf<DialogMission>("DialogMission")->Show);
    EXPECT_EQ(DialogOf<DialogMission>("DialogMission")->level, 3);
}

TEST_F(MapTest, OnlyTheSectionsOnScreenKeepTheirMissionsActive)
{
    MissionControl* map = OpenMap();
    Object* content = Object::Find("UI Root/Map/Content");
    // Looks at the MissionItem group, not at the section, because the group is what is switched
    // off when a section leaves the screen.
    auto itemsActive = [&](int section) {
        return content->transform.Find("Background" + std::to_string(section) + "/MissionItem")->gameObject().activeSelf();
    };
    EXPECT_TRUE(itemsActive(1));
    EXPECT_FALSE(itemsActive(8));
    // Far beyond the end on purpose; the map must stop at its own limit of -11520, where the last
    // section is in view.
    map->SetScrollX(-1e6f);
    Frames(1);
    EXPECT_FLOAT_EQ(map->ScrollX(), -11520);
    EXPECT_FALSE(itemsActive(1));
    EXPECT_TRUE(itemsActive(8));
    EXPECT_TRUE(MissionControl::FindItem(100) != nullptr) << "inactive items are still found";
}

// ---------------------------------------------------------------- buttons and the back key

TEST_F(MapTest, TheAchievementBadgeCountsTheLevelsWaitingToBeClaimed)
{
    OpenMap();
    Object* ui = Object::Find("UI Root");
    EXPECT_FALSE(Active(ui, "ButtonAchievement/Count"));
    DialogAchievement::countachievement = 2;
    // The badge is refreshed in a frame, so setting the count alone changes nothing yet.
    Frame();
    EXPECT_TRUE(Active(ui, "ButtonAchievement/Count"));
    EXPECT_EQ(Text(ui, "ButtonAchievement/Count/Label"), "2");
    // Shows that the badge goes away again, and leaves the static count at 0 for the next test.
    DialogAchievement::countachievement = 0;
    Frame();
    EXPECT_FALSE(Active(ui, "ButtonAchievement/Count"));
}

// The briefing's panels stay clear of the map's bottom row (the login, or the messages,
// give-lives and invite buttons once logged in): nothing of the briefing is drawn over them.
TEST_F(MapTest, TheBriefingsPanelsLeaveTheMapsBottomRowClear)
{
    ASSERT_NE(OpenMap(), nullptr);
    MissionControl::Current()->HideAllDialogs();
    // Lets dialogs that opened with the map finish closing before the mission is tapped.
    Frames(60);
    Tap("UI Root/Map/Content/Background1/MissionItem/1/Button");
    // The panels move in, so their places are measured once they have come to rest.
    Frames(90);
    ASSERT_EQ(MissionControl::Current()->OpenDialog(), "DialogMission");
    struct Box {
        std::string name;
        engine::Vec2 lo, hi;
    };
    // Turns a widget's centre and size into its lower left and upper right corners.
    auto box = [](const std::string& name, const engine::Widget& w) {
        const engine::Widget::Placement p = w.Place();
        return Box{name, p.centre - p.size * 0.5f, p.centre + p.size * 0.5f};
    };
    std::vector<Box> row;
    Object* hud = Object::Find("UI Root");
    ASSERT_NE(hud, nullptr);
    // Logged out the friends' buttons are hidden, but they stand where they will show.
    for (const char* name : {"Login", "ButtonShowMessage", "ButtonHelpFriend", "ButtonInviteFriend"}) {
        engine::Transform* button = hud->transform.Find(name);
        ASSERT_NE(button, nullptr) << name;
        row.push_back(box(name, *button->gameObject().GetComponent<engine::Widget>()));
    }
    std::vector<Box> panels;
    // Takes the widgets of a panel, drawn or touchable, and goes down through the children. An
    // inactive object ends its branch, as nothing below it is drawn.
    std::function<void(Object&, const std::string&)> collect = [&](Object& o, const std::string& path) {
        if (!o.activeSelf()) return;
        for (engine::Widget* w : o.GetComponents<engine::Widget>()) panels.push_back(box(path, *w));
        for (engine::Transform* child : o.transform.children())
            collect(child->gameObject(), path + "/" + child->gameObject().name());
    };
    for (const char* side : {"DialogLeft", "DialogMid", "DialogRight"}) {
        Object* panel = Object::Find(std::string("DialogMission/") + side);
        ASSERT_NE(panel, nullptr) << side;
        // An inactive panel would add no boxes, and the comparison below would then pass without
        // testing it.
        ASSERT_TRUE(panel->activeInHierarchy()) << side;
        collect(*panel, side);
    }
    // Guards against an empty list, which would find no overlap whatever the layout.
    ASSERT_GT(panels.size(), 10u);
    for (const Box& b : row)
        for (const Box& p : panels) {
            // Two boxes are apart if one ends before the other begins on either axis. The 1 lets
            // edges touch or cross by up to one unit without counting as an overlap.
            const bool apart = p.hi.x <= b.lo.x + 1 || b.hi.x <= p.lo.x + 1 || p.hi.y <= b.lo.y + 1 || b.hi.y <= p.lo.y + 1;
            EXPECT_TRUE(apart) << p.name << " lies over the map's " << b.name;
        }
}

TEST_F(MapTest, TheDeveloperKeyShowsTheRatePromptOnlyInDevelopmentBuilds)
{
    OpenMap();
    Frame("S");
    // Compared with the build's own switch, so the test holds in development and release builds
    // alike.
    EXPECT_EQ(DialogOf<DialogShare>("DialogShare")->Show, MissionControl::DeveloperKeys());
}

TEST_F(MapTest, ThePlusAtFiveHeartsTellsTheHeartsAreFull)
{
    OpenMap();
    VariableSystem::heart = 5;
    MissionControl::AddHeartButton();
    // This confirm hangs under the audio player's object and not among the map's dialogs, so it is
    // found by tag.
    auto* confirm = Object::FindWithTag("AudioControl")->GetComponentInChildren<DialogConfirm>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(confirm->Show);
    EXPECT_EQ(Text(confirm->bgMain, "TextShow"), (*MissionControl::Language)["Heart_full"]);
}

TEST_F(MapTest, TheBackKeyClosesTheDialogsThenTheBriefingThenLeavesForTheMenu)
{
    OpenMap();
    Tap("UI Root/ButtonSetting");
    Frames(30);
    auto* setting = DialogOf<DialogSetting>("DialogSetting");
    EXPECT_TRUE(setting->Show);
    // One press closes one layer; the scene must still be the map afterwards.
    Frame("Escape");
    Frames(30);
    EXPECT_FALSE(setting->Show);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Mission");

    Tap("UI Root/Map/Content/Background1/MissionItem/1/Button");
    auto* briefing = DialogOf<DialogMission>("DialogMission");
    EXPECT_TRUE(briefing->Show);
    Frame("Escape");
    Frames(30);
    EXPECT_FALSE(briefing->Show);
    // The press that closed the briefing must not also start leaving the map.
    EXPECT_FALSE(LoadingScene::Current()->show);

    Frame("Escape");
    EXPECT_TRUE(LoadingScene::Current()->show) << "the bare map's back key leads to the menu";
}

TEST_F(MapTest, TheRatePromptComesAfterMoreThanSixStartsButNotOnATryAgain)
{
    // Seven is the smallest count above six, so the prompt is due unless something holds it back.
    MissionControl::countShowRate = 7;
    MissionControl::showDialogTryAgain = true;
    VariableSystem::mission = 1;
    OpenMap();
    EXPECT_FALSE(DialogOf<DialogShare>("DialogShare")->Show);
    // The count is kept, so the prompt is put off until the next visit to the map and not lost.
    EXPECT_EQ(MissionControl::countShowRate, 7);
    // The try-again request is used up by this one opening.
    EXPECT_FALSE(MissionControl::showDialogTryAgain);
    // A try again reopens the briefing of the mission being played.
    EXPECT_TRUE(DialogOf<DialogMission>("DialogMission")->Show);
    EXPECT_EQ(DialogOf<DialogMission>("DialogMission")->level, 1);
    // Leaves no mission in play, so the second map opens without that state.
    VariableSystem::mission = 0;

    MissionControl::showDialogTryAgain = false;
    OpenMap();
    EXPECT_TRUE(DialogOf<DialogShare>("DialogShare")->Show);
    // Showing the prompt starts the count over, so it does not come back on the next visit.
    EXPECT_EQ(MissionControl::countShowRate, 0);
    EXPECT_TRUE(CommonObjectScript::isViewPoppup);
    Tap("DialogShare/Main/Nothank");
    Frames(60);
    EXPECT_FALSE(DialogOf<DialogShare>("DialogShare")->Show);
    EXPECT_FALSE(CommonObjectScript::isViewPoppup);
}

// ---------------------------------------------------------------- settings and help

TEST_F(MapTest, ALanguageChoiceRedrawsAtOnceAndIsKept)
{
    OpenMap();
    Tap("UI Root/ButtonSetting");
    Frames(30);
    Object* setting = MissionControl::DialogRoot("DialogSetting");
    EXPECT_EQ(Text(setting, "Main/Background/Logo/Name"), MissionControl::LanguageEN["SETTING"]);

    Tap("DialogSetting/Main/LangVI");
    // Compares addresses: choosing a language makes the pointer refer to another table, and texts
    // read through it change with it.
    EXPECT_EQ(MissionControl::Language, &MissionControl::LanguageVI);
    EXPECT_EQ(Text(setting, "Main/Background/Logo/Name"), MissionControl::LanguageVI["SETTING"]);
    EXPECT_EQ(Text(setting, "Main/Music/Label"), MissionControl::LanguageVI["Music"]);
    // A text outside the dialog, to show that the redraw reaches the whole map.
    EXPECT_EQ(Text(Object::Find("UI Root"), "Login/Label"), MissionControl::LanguageVI["LOGIN"]);
    EXPECT_EQ(engine::PlayerPrefs::GetString("language"), "Vietnamese");
    EXPECT_TRUE(Active(setting, "Main/LangVI/Chosen"));
    EXPECT_FALSE(Active(setting, "Main/LangEN/Chosen"));

    Tap("DialogSetting/Main/LangZH");
    EXPECT_EQ(VariableSystem::language, "Chinese");
    EXPECT_EQ(engine::PlayerPrefs::GetString("language"), "Chinese");
    // Mission 20 need not show this label now; its text must still be right for when it does.
    EXPECT_EQ(Text(&MissionControl::FindItem(20)->gameObject(), "Button/Soon"), "即将推出");
    // The life text is made anew by the frame, unlike the labels above, which changed within the
    // tap.
    Frame();
    EXPECT_EQ(MissionControl::Current()->timeLifeText, "满的");
}

TEST_F(MapTest, TheSwitchesAndTheTextSizeReachTheSettingsStoreAndTheTexts)
{
    OpenMap();
    Tap("UI Root/ButtonSetting");
    Frames(30);
    Tap("DialogSetting/Main/Music");
    EXPECT_FALSE(AudioControl::musicEnable);
    // The default given is the opposite of the expected value, so a key that was never written
    // fails the check. The reads below do the same.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("music_enable", 1), 0);
    Tap("DialogSetting/Main/Sound");
    EXPECT_FALSE(AudioControl::soundEnable);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("sound_enable", 1), 0);
    Object* setting = MissionControl::DialogRoot("DialogSetting");
    EXPECT_TRUE(Active(setting, "Main/Sound/Off"));
    EXPECT_FALSE(Active(setting, "Main/Sound/On"));

    // Measured before the change, so the test asks for a larger text without fixing its size.
    const int normal = setting->transform.Find("Main/TextSizeTitle")->gameObject().GetComponent<engine::Label>()->fontSize;
    Tap("DialogSetting/Main/TextLarge");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("text_size", 0), 1);
    EXPECT_GT(setting->transform.Find("Main/TextSizeTitle")->gameObject().GetComponent<engine::Label>()->fontSize, normal);

    // The help pages' texts follow when the help opens.
    Tap("DialogSetting/Main/Help");
    Object* help = MissionControl::DialogRoot("DialogHelp");
    EXPECT_EQ(help->transform.Find("Main/Scroll View/Grid/1/Text")->gameObject().GetComponent<engine::Label>()->fontSize,
              TextSize::BodyFontSize(24));
    // Tapped a second time to check that the switches also turn back on and store that.
    Tap("DialogSetting/Main/Music");
    Tap("DialogSetting/Main/Sound");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("music_enable", 0), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("sound_enable", 0), 1);
}

TEST_F(MapTest, HelpWaitsForAnOpenPopupAndItsDotsFollowThePage)
{
    OpenMap();
    auto* help = DialogOf<DialogHelp>("DialogHelp");
    // Plays another popup being open; the help must then stay closed instead of covering it.
    CommonObjectScript::isViewPoppup = true;
    help->ShowDialog();
    EXPECT_FALSE(help->Show);
    CommonObjectScript::isViewPoppup = false;
    help->ShowDialog();
    Frames(30);
    ASSERT_TRUE(help->Show);
    EXPECT_EQ(Text(MissionControl::DialogRoot("DialogHelp"), "Main/Scroll View/Grid/16/Title"),
              MissionControl::LanguageEN["HELP_TITLE_16"]);
    EXPECT_EQ(help->CurrentPage(), 1);
    Tap("DialogHelp/Main/Next");
    Tap("DialogHelp/Main/Next");
    Frame();
    EXPECT_EQ(help->CurrentPage(), 3);
    // Pages count from 1 but the array from 0, so page 3 lights the dot at index 2 and no other.
    for (int i = 0; i < DialogHelp::PageCount; i++) EXPECT_EQ(help->pages[i]->activeSelf(), i == 2) << i;
    Tap("DialogHelp/Main/Close");
    Frames(30);
    EXPECT_FALSE(help->Show);
    EXPECT_FALSE(CommonObjectScript::isViewPoppup);
}

// ---------------------------------------------------------------- touch

struct Rect {
    float left, right, bottom, top;
    // Strict comparisons: rectangles that merely share an edge do not overlap.
    bool Overlaps(const Rect& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

// Place gives a centre and a size, so half the size goes to each side. The y axis points up, with
// top above bottom.
Rect RectOf(const engine::Widget& w)
{
    const engine::Widget::Placement p = w.Place();
    return {p.centre.x - p.size.x / 2, p.centre.x + p.size.x / 2, p.centre.y - p.size.y / 2, p.centre.y + p.size.y / 2};
}

// Every touchable of a tree that is on screen: its size and where it is.
void CollectButtons(Object& o, std::vector<std::pair<std::string, Rect>>& out, const std::string& path)
{
    // Hidden objects cannot be touched, so the whole branch is left out.
    if (!o.activeSelf()) return;
    // A button without a widget has no area to measure and is skipped, but its children are still
    // visited.
    if (o.GetComponent<engine::Button>())
        if (auto* w = o.GetComponent<engine::Widget>()) {
            const Rect r = RectOf(*w);
            // 64 is the smallest side a touchable may have. The check sits in the collector, so
            // whatever is gathered is measured too.
            EXPECT_GE(r.right - r.left, 64.f) << path;
            EXPECT_GE(r.top - r.bottom, 64.f) << path;
            out.emplace_back(path, r);
        }
    for (engine::Transform* child : o.transform.children())
        CollectButtons(child->gameObject(), out, path + "/" + child->gameObject().name());
}

TEST_F(MapTest, TheMenusMoreGamesAsksTheAdHostForItsPage)
{
    engine::SceneManager::LoadSceneNow("Menu");
    Frames(60);
    // Forgets what the menu sent while it opened, so the request found below comes from the tap.
    AdvertisingSystem::ClearSent();
    Object* more = Object::Find("UI Root")->FindChild("Moregame");
    ASSERT_NE(more, nullptr);
    more->GetComponent<engine::Button>()->Click();
    const auto& sent = AdvertisingSystem::Sent();
    EXPECT_NE(std::find(sent.begin(), sent.end(), std::pair<std::string, std::string>{AD::MoreExciting, ""}), sent.end());
}

TEST_F(MapTest, EveryTouchableOfTheMapAndItsDialogsIsLargeEnoughAndNoneLiesUnderAnother)
{
    // The menu first: its play button leads here.
    engine::SceneManager::LoadSceneNow("Menu");
    Frames(60);
    std::vector<std::pair<std::string, Rect>> menu;
    CollectButtons(*Object::Find("UI Root"), menu, "Menu");
    // The exact count catches a button that was hidden or lost, which the overlap check alone
    // would not notice.
    EXPECT_EQ(menu.size(), 4u) << "play, more games, feedback, login";
    for (size_t i = 0; i < menu.size(); i++)
        for (size_t j = i + 1; j < menu.size(); j++)
            EXPECT_FALSE(menu[i].second.Overlaps(menu[j].second)) << menu[i].first << " / " << menu[j].first;

    OpenMap();
    Object* ui = Object::Find("UI Root");
    std::vector<std::pair<std::string, Rect>> hud, items;
    // The scrolling map is left out here; its missions are measured on their own below.
    for (engine::Transform* child : ui->transform.children())
        if (child->gameObject().name() != "Map") CollectButtons(child->gameObject(), hud, child->gameObject().name());
    for (int m = 1; m <= 100; m++) {
        // Fetched item by item instead of through CollectButtons, which would skip the sections
        // that are off screen and inactive.
        Object* button = MissionControl::FindItem(m)->gameObject().FindChild("Button");
        const Rect r = RectOf(*button->GetComponent<engine::Widget>());
        EXPECT_GE(r.right - r.left, 64.f) << m;
        items.emplace_back(std::to_string(m), r);
    }
    ASSERT_EQ(hud.size(), 9u) << "home, two pluses, shop, gift, achievements, settings, login, friend rewards";
    for (size_t i = 0; i < hud.size(); i++)
        for (size_t j = i + 1; j < hud.size(); j++)
            EXPECT_FALSE(hud[i].second.Overlaps(hud[j].second)) << hud[i].first << " / " << hud[j].first;
    // The map scrolls sideways: a mission may pass any x, so its height band must miss the HUD's.
    for (const auto& [name, item] : items) {
        // Tests the height bands alone. A mission at a distant x that shares a HUD button's height
        // still fails, since scrolling can bring it beneath that button.
        for (const auto& [hudName, h] : hud) EXPECT_FALSE(item.bottom < h.top && h.bottom < item.top) << name << " / " << hudName;
        for (const auto& [other, o] : items) {
            if (other == name) continue;
            EXPECT_FALSE(item.Overlaps(o)) << name << " / " << other;
        }
    }

    // Each dialog of the map, fully open.
    auto* setting = DialogOf<DialogSetting>("DialogSetting");
    setting->ShowDialogSetting();
    DialogOf<DialogHelp>("DialogHelp")->ShowDialog();
    Frames(40);
    for (const char* name : {"DialogSetting", "DialogHelp"}) {
        std::vector<std::pair<std::string, Rect>> buttons;
        CollectButtons(*MissionControl::DialogRoot(name), buttons, name);
        // At least three buttons, so a dialog that did not open fails here instead of passing with
        // an empty list.
        EXPECT_GE(buttons.size(), 3u) << name;
        for (size_t i = 0; i < buttons.size(); i++)
            for (size_t j = i + 1; j < buttons.size(); j++)
                EXPECT_FALSE(buttons[i].second.Overlaps(buttons[j].second)) << buttons[i].first << " / " << buttons[j].first;
    }
    DialogOf<DialogHelp>("DialogHelp")->HideDialog();
    // Gives the closing dialog time to finish before the next one opens.
    Frames(40);
    DialogOf<DialogAbs>("DialogInfo")->ShowDialog();
    Frames(40);
    std::vector<std::pair<std::string, Rect>> buttons;
    CollectButtons(*MissionControl::DialogRoot("DialogInfo"), buttons, "DialogInfo");
    EXPECT_EQ(buttons.size(), 1u);
    DialogOf<DialogAbs>("DialogInfo")->HideDialog();
    Frames(40);
    DialogOf<DialogShare>("DialogShare")->ShowDialog();
    Frames(40);
    // CollectButtons appends, so without this the button of the dialog before would be counted
    // again.
    buttons.clear();
    CollectButtons(*MissionControl::DialogRoot("DialogShare"), buttons, "DialogShare");
    EXPECT_EQ(buttons.size(), 2u);
}

} // namespace
