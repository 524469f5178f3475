/*
 * Drives whole scenes headlessly through GoogleTest: each test loads a scene or builds a panel,
 * steps frames or clicks buttons, then reads the resulting state. Much of what is checked lives in
 * statics such as the time scale, the popup flag, the purse and the mission modifiers, so the
 * fixture resets part of it around each test. Panels and scene changes take several frames to
 * finish, so tests poll with a frame limit instead of expecting the result of a click to be
 * complete at once. Pointers into a scene belong to that scene and are fetched again after a
 * change.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CommonObjectScript.h"
#include "core/CommonObjectTemplate.h"
#include "core/CoreScenes.h"
#include "core/LoadingScene.h"
#include "core/LoadingScene.h"
#include "core/MissionData.h"
#include "core/MissionPowerUp.h"
#include "core/MissionStart.h"
#include "core/PanelChangeDolarController.h"
#include "core/PanelComfirmExitController.h"
#include "core/PanelNewItemScript.h"
#include "core/PanelPauseController.h"
#include "core/VariableSystem.h"
#include "core/WarningTextView.h"
#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/ProgressBar.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/StateRegistry.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "meta/DialogConfirm.h"
#include "meta/DialogShop.h"
#include "meta/MetaScenes.h"
#include "meta/MissionControl.h"
#include "meta/ItemMission.h"
#include "meta/DialogMission.h"
#include "factory/FactoryScenesController.h"
#include "engine/PlayerPrefs.h"
#include "presentation/AudioControl.h"
#include "tests/core/KeyFrameFixture.h"

#include <nlohmann/json.hpp>

using engine::Object;

namespace {

// Gives each test an empty world with the scenes registered. Tests that need a profile value such
// as hearts, diamonds, language or mission set it themselves, because SetUp leaves those alone.
class SceneFlow : public KeyFrameFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so its services surround the world
        // and scene resets below.
        KeyFrameFixture::SetUp();
        engine::World::Get().Clear();
        engine::Time::Reset();
        engine::SceneManager::Reset();
        engine::Input::Reset();
        engine::Resources::SetDataFolder(TILLMART_DATA_DIR);
        engine::Audio::Init(true);
        // These flags are static and outlive a scene. A popup flag or finished mission left by one
        // test would change how panels behave in the next, for instance by closing a panel as soon
        // as it opens.
        CommonObjectScript::isViewPoppup = false;
        CommonObjectScript::isEndGame = false;
        CommonObjectScript::isViewComplete = false;
        WarningTextView::ResetQueue();
        CommonObjectTemplate::Register();
        RegisterCoreScenes();
        RegisterMetaScenes();
    }
    void TearDown() override
    {
        engine::World::Get().Clear();
        engine::SceneManager::Reset();
        // GoogleTest runs TearDown even after a failed ASSERT, so a test that stops while the game
        // is paused would otherwise hand a time scale of 0 to whatever runs next.
        engine::Time::SetTimeScale(1);
        engine::Audio::Shutdown();
        CommonObjectScript::isEndGame = false;
        CommonObjectScript::isViewComplete = false;
        CommonObjectScript::isViewPoppup = false;
        KeyFrameFixture::TearDown();
    }
    // Runs frames until the condition holds; false after `limit` frames.
    template <class F> static bool RunUntil(F condition, int limit = 600)
    {
        // The condition is tested before each frame, so one that already holds costs no frames. It
        // is tested once more after the last frame, so a limit of 60 allows 60 frames and up to 61
        // checks. A wait therefore proves a change only if the condition was false when it began.
        for (int i = 0; i < limit; i++) {
            if (condition()) return true;
            Frame();
        }
        return condition();
    }
    // Clicks the button found at a path relative to the root, calling Click directly instead of
    // simulating pointer input. A failed ASSERT here returns from Tap alone; the test is marked
    // failed but carries on with its next line.
    static void Tap(Object* root, const std::string& path)
    {
        engine::Transform* t = root->transform.Find(path);
        ASSERT_NE(t, nullptr) << path;
        auto* button = t->gameObject().GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        button->Click();
    }
    // A running mission in the farm with its heads-up display and the real panels.
    CommonObjectScript* EnterFarm()
    {
        engine::SceneManager::LoadSceneNow("Farm");
        Frames(2);
        CommonObjectScript* common = CommonObjectScript::Current();
        // ASSERT needs a function returning void, so this one can only use EXPECT and still
        // returns the pointer. Callers must check it for null themselves before using it.
        EXPECT_NE(common, nullptr);
        return common;
    }
};

// ---------------------------------------------------------------- loading overlay

TEST_F(SceneFlow, AnInGameChangeCoversAtOnceLoadsAtThe20thUpdateAndUncovers20UpdatesAfterCompletion)
{
    engine::SceneManager::LoadSceneNow("Mission");
    LoadingScene* overlay = LoadingScene::Current();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->show);

    LoadingScene::ShowLoadingScene("Factory", true);
    EXPECT_TRUE(overlay->show);
    EXPECT_TRUE(CommonObjectScript::isViewPoppup);
    EXPECT_EQ(overlay->black->localScale.x, 1.f);
    EXPECT_EQ(overlay->main->localScale.x, 0.f);

    // The change is requested but not started: for 19 updates the name stays in scene and async
    // stays null. The 20th update starts the load and empties scene, so a non-empty name means a
    // request is still waiting.
    Frames(19);
    EXPECT_EQ(overlay->async, nullptr);
    EXPECT_EQ(overlay->scene, "Factory");
    Frame();
    EXPECT_NE(overlay->async, nullptr) << "the load starts at the 20th update";
    EXPECT_EQ(overlay->scene, "");

    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::ActiveSceneName() == "Factory"; }, 30));
    // The new scene's overlay carries the finished load: still covered, 100 %.
    LoadingScene* next = LoadingScene::Current();
    // The overlay is looked up again because the one fetched in the Mission scene belongs to the
    // scene that was just replaced. The old pointer must not be used from here on.
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->show);
    EXPECT_TRUE(next->inGame());
    // The hide countdown is as long as the load delay: after 19 frames the overlay is still up at
    // 100%, and the 20th hides it, releases the popup flag and returns the bar and label to zero
    // for the next use.
    Frames(19);
    EXPECT_TRUE(next->show);
    EXPECT_EQ(next->lbPercent->text, "100%");
    EXPECT_TRUE(CommonObjectScript::isViewPoppup);
    Frame();
    EXPECT_FALSE(next->show);
    EXPECT_FALSE(CommonObjectScript::isViewPoppup);
    EXPECT_EQ(next->lbPercent->text, "0%");
    EXPECT_FLOAT_EQ(next->progressBar->value(), 0.f);
    EXPECT_EQ(next->black->localScale.x, 0.f);
}

TEST_F(SceneFlow, AnEmptySceneNameIsLoggedAndKeepsTheSceneAlreadyWaiting)
{
    engine::SceneManager::LoadSceneNow("Mission");
    LoadingScene* overlay = LoadingScene::Current();
    // The error count is a running total, so the test compares against this starting value instead
    // of expecting exactly one.
    const int errors = engine::Log::Count(engine::Log::Level::Error);

    LoadingScene::ShowLoadingScene("", true);
    EXPECT_EQ(engine::Log::Count(engine::Log::Level::Error), errors + 1);
    EXPECT_EQ(engine::Log::LastLine().find("Level scene is empty!") != std::string::npos, true);
    // 60 frames go well past the 20-update delay, so a load started by the empty name would have
    // had time to show.
    Frames(60);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Mission");
    EXPECT_TRUE(overlay->show) << "the overlay stays up";
    EXPECT_TRUE(CommonObjectScript::isViewPoppup);

    // A valid request followed by an empty one: the empty name must not overwrite "Store", and the
    // waiting load must still go through.
    LoadingScene::ShowLoadingScene("Store", true);
    LoadingScene::ShowLoadingScene("", true);
    EXPECT_EQ(overlay->scene, "Store");
    EXPECT_TRUE(RunUntil([] { return engine::SceneManager::ActiveSceneName() == "Store"; }, 40));
}

TEST_F(SceneFlow, PercentShownTruncatedAndOnlyAFullLoadStartsTheHideCountdown)
{
    engine::SceneManager::LoadSceneNow("Mission");
    LoadingScene* overlay = LoadingScene::Current();
    overlay->ShowLoading("Menu", false);
    // Emptying the name leaves no real load waiting, so the hand-made operation assigned below
    // stays in place and the test controls its progress directly.
    overlay->scene.clear();
    EXPECT_EQ(overlay->main->localScale.x, 1.f) << "start-up shows the full loading picture";
    auto op = std::make_shared<engine::AsyncOperation>();
    // 0.995 is 99.5 percent: truncation shows 99%, whereas rounding would show 100% before the
    // load is complete. The progress bar keeps the exact fraction.
    op->progress = 0.995f;
    overlay->async = op;
    // 40 frames are twice the hide countdown, so an overlay still showing proves that the
    // countdown does not run on partial progress.
    Frames(40);
    EXPECT_EQ(overlay->lbPercent->text, "99%");
    EXPECT_TRUE(overlay->show);
    EXPECT_FLOAT_EQ(overlay->progressBar->value(), 0.995f);

    op->progress = 1;
    // The 40 frames already spent at 99% do not count. The countdown starts from zero once
    // progress reaches 1, so the overlay survives 19 more frames and goes on the 20th.
    Frames(19);
    EXPECT_EQ(overlay->lbPercent->text, "100%");
    EXPECT_TRUE(overlay->show);
    Frame();
    EXPECT_FALSE(overlay->show);
}

TEST_F(SceneFlow, AFrozenGameArrivingOnTheMapRunsAgain)
{
    engine::SceneManager::LoadSceneNow("Mission");
    LoadingScene* overlay = LoadingScene::Current();
    overlay->ShowLoading("Mission", true);
    // As in the percent test, the name is cleared and a finished operation put in its place, which
    // imitates an overlay arriving on the map with its load done.
    overlay->scene.clear();
    auto op = std::make_shared<engine::AsyncOperation>();
    op->progress = 1;
    overlay->async = op;
    // The overlay has to do its work while time stands still. If its update depended on scaled
    // time, nothing would be left running to lift the freeze.
    engine::Time::SetTimeScale(0);
    Frame();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(SceneFlow, StateFieldsReadAndWriteTheOverlayAndTheWarningQueue)
{
    // The registry is shared through static calls, so it is emptied before the two declarations
    // and again at the end, keeping these fields out of other tests.
    engine::StateRegistry::Clear();
    WarningTextView::DeclareState();
    LoadingScene::DeclareState();
    engine::SceneManager::LoadSceneNow("Mission");
    EXPECT_EQ(engine::StateRegistry::Get("loading.show").value(), false);
    // Writing the two fields imitates a pending change without calling ShowLoadingScene. The delay
    // of 0.5 is already over the limit, so a single frame takes the name and leaves the field
    // empty.
    ASSERT_TRUE(engine::StateRegistry::SetFromText("loading.scene", "Town"));
    EXPECT_EQ(LoadingScene::Current()->scene, "Town");
    ASSERT_TRUE(engine::StateRegistry::SetFromText("loading.time_delay", "0.5"));
    Frame();
    EXPECT_EQ(engine::StateRegistry::Get("loading.scene").value(), "") << "a delay already past 0.2 loads at once";

    // Constructing the temporary is what queues the warning; no object needs to be kept. It lands
    // at index 0, where the registry path reads it back.
    WarningTextView("broken", 4);
    EXPECT_EQ(engine::StateRegistry::Get("warnings.queue.0.type").value(), 4);
    std::string error;
    // Writing the array replaces the queue instead of adding to it: index 0 held type 4 and now
    // holds type 8.
    EXPECT_TRUE(engine::StateRegistry::Set("warnings.queue", nlohmann::json::parse(R"([{"text":"a","type":8}])"), &error))
        << error;
    EXPECT_EQ(WarningTextView::queueWarning.at(0).type, 8);
    // The queue has one entry, so index 3 does not exist. The write is refused rather than growing
    // the list.
    EXPECT_FALSE(engine::StateRegistry::Set("warnings.queue.3.type", 1, &error));
    engine::StateRegistry::Clear();
}

// ---------------------------------------------------------------- exchange panel

TEST_F(SceneFlow, ExchangeAsksOneDiamondPer201AndPays200Each)
{
    CommonObjectScript* common = EnterFarm();
    ASSERT_NE(common, nullptr);
    struct Case {
        int coinNeed, diamonds, coins;
    };
    // The cases sit on both sides of each step and fit integer division: diamonds = coinNeed / 201
    // + 1, and coins = diamonds * 200. For 200 that is 0 + 1 = 1 diamond and 200 coins; for 402 it
    // is 2 + 1 = 3 diamonds and 600 coins. A need of 0 still offers one diamond.
    for (Case c : {Case{0, 1, 200}, Case{200, 1, 200}, Case{201, 2, 400}, Case{401, 2, 400}, Case{402, 3, 600}}) {
        common->ChangeDolar(c.coinNeed);
        auto* panel = common->panelChangeDolar->GetComponent<PanelChangeDolarController>();
        ASSERT_NE(panel, nullptr);
        Frame();
        EXPECT_EQ(panel->diamondChange, c.diamonds) << c.coinNeed;
        EXPECT_EQ(panel->coinAdd, c.coins) << c.coinNeed;
        EXPECT_EQ(panel->arrayLabel[4]->text, std::to_string(c.coins));
        EXPECT_EQ(panel->arrayLabel[5]->text, std::to_string(c.diamonds));
        EXPECT_TRUE(CommonObjectScript::isViewPoppup);
        panel->CancelButton_Click();
        // Closing takes some frames. The next case may only open the panel once it is inactive and
        // both the popup flag and isOpennew have been released.
        ASSERT_TRUE(RunUntil([&] { return !common->panelChangeDolar->activeSelf(); }, 60));
        EXPECT_FALSE(CommonObjectScript::isViewPoppup);
        EXPECT_FALSE(common->isOpennew);
    }
}

TEST_F(SceneFlow, ExchangePaysDiamondsForMoneyOrRefusesWithoutEnoughAndClosesEitherWay)
{
    CommonObjectScript* common = EnterFarm();
    ASSERT_NE(common, nullptr);
    // One diamond against a price of two: OK must change neither the money nor the diamonds, yet
    // the panel still closes and isOpennew is released.
    CommonObjectScript::dollar = 100;
    VariableSystem::diamond = 1;
    common->ChangeDolar(201);  // needs 2 diamonds
    Frame();
    Tap(common->panelChangeDolar, "Main/BtnOK");
    EXPECT_EQ(CommonObjectScript::dollar, 100);
    EXPECT_EQ(VariableSystem::diamond, 1);
    ASSERT_TRUE(RunUntil([&] { return !common->panelChangeDolar->activeSelf(); }, 60));
    EXPECT_FALSE(common->isOpennew);

    // 150 costs 150 / 201 + 1 = 1 diamond, so the diamonds go from 5 to 4 and the money from 100
    // to 300.
    VariableSystem::diamond = 5;
    common->ChangeDolar(150);
    Frame();
    Tap(common->panelChangeDolar, "Main/BtnOK");
    EXPECT_EQ(CommonObjectScript::dollar, 300);
    EXPECT_EQ(VariableSystem::diamond, 4);
    ASSERT_TRUE(RunUntil([&] { return !common->panelChangeDolar->activeSelf(); }, 60));

    // With the mission already over, the panel is opened and nothing is tapped. It has to close by
    // itself without charging, so the diamonds stay at 4.
    CommonObjectScript::isEndGame = true;
    common->ChangeDolar(10);
    EXPECT_TRUE(RunUntil([&] { return !common->panelChangeDolar->activeSelf(); }, 60))
        << "the end of the mission closes the panel by itself";
    EXPECT_EQ(VariableSystem::diamond, 4);
}

// ---------------------------------------------------------------- pause panel

TEST_F(SceneFlow, PauseFreezesTheGameOnceShownAndPlayOrTheBackKeyResumesIt)
{
    CommonObjectScript* common = EnterFarm();
    ASSERT_NE(common, nullptr);
    Object* pause = common->panelPause;
    ASSERT_NE(pause, nullptr);
    auto* controller = pause->GetComponent<PanelPauseController>();

    common->Pause_Click();
    // The freeze arrives at the end of the opening animation, not with the click, so the tests
    // wait for the time scale before tapping a button on the panel.
    ASSERT_TRUE(RunUntil([] { return engine::Time::timeScale() == 0; }, 60)) << "StopTime at the end of the show";
    EXPECT_TRUE(CommonObjectScript::isViewPoppup);
    // Shows that the panel stays open while time is stopped and does not close without an answer.
    Frames(30);
    EXPECT_TRUE(pause->activeSelf());

    Tap(pause, "Main/Play");
    // The ID records which button was chosen. Across these tests Menu gives 1, Play 2, Help 3 and
    // Replay 4.
    EXPECT_EQ(controller->IDButtonInPause, 2);
    // Time runs again within the click itself, before the panel has finished hiding; the panel
    // goes inactive some frames later.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    ASSERT_TRUE(RunUntil([&] { return !pause->activeSelf(); }, 60));
    EXPECT_FALSE(CommonObjectScript::isViewPoppup);

    common->Pause_Click();
    ASSERT_TRUE(RunUntil([] { return engine::Time::timeScale() == 0; }, 60));
    Frame("Escape");
    EXPECT_TRUE(RunUntil([&] { return !pause->activeSelf(); }, 60)) << "back acts as play";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);

    common->Pause_Click();
    ASSERT_TRUE(RunUntil([] { return engine::Time::timeScale() == 0; }, 60));
    // The flag is raised while the game is frozen, so the panel has to notice it with the time
    // scale at 0 and restore the scale as it closes.
    CommonObjectScript::isEndGame = true;
    EXPECT_TRUE(RunUntil([&] { return !pause->activeSelf(); }, 60)) << "the end of the mission closes it";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(SceneFlow, PauseTitleNamesTheMissionAndTheSwitchesSwapTheirPictures)
{
    // Set before the farm loads, so the mission number is already in place when the pause title is
    // built.
    VariableSystem::mission = 7;
    CommonObjectScript* common = EnterFarm();
    ASSERT_NE(common, nullptr);
    common->Pause_Click();
    Frames(2);
    auto* controller = common->panelPause->GetComponent<PanelPauseController>();
    EXPECT_EQ(controller->label->text, (*MissionControl::Language)["MISSION"] + " 7");
    // The starting setting is remembered rather than assumed, so the test checks that one tap
    // flips it and a second restores it.
    bool sound = AudioControl::soundEnable;
    Tap(common->panelPause, "Main/Sound");
    EXPECT_NE(AudioControl::soundEnable, sound);
    // Picture 0 stands for sound on and picture 1 for sound off. The click also stores the setting
    // as 1 or 0. If the tap turned sound off, a missing write would read back the default of 1 and
    // fail.
    EXPECT_EQ(controller->btn_Sound->sprite(), controller->texture[AudioControl::soundEnable ? 0 : 1]);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("sound_enable", 1), AudioControl::soundEnable ? 1 : 0);
    Tap(common->panelPause, "Main/Sound");
    EXPECT_EQ(AudioControl::soundEnable, sound);
    int shown = 0;
    for (Object* teaser : controller->textureFuture) shown += teaser->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1) << "one teaser picture at a time";
}

TEST_F(SceneFlow, ExitConfirmationLeavesForTheMapClearingEveryModifier)
{
    CommonObjectScript* common = EnterFarm();
    ASSERT_NE(common, nullptr);
    Object* pause = common->panelPause;
    auto* controller = pause->GetComponent<PanelPauseController>();
    // One power-up and one shop booster serve as markers. Leaving for the map must clear both,
    // while the replay test below expects the power-up to survive.
    MissionPowerUp::MoreTime = true;
    DialogShop::BoughtItem[11] = true;

    common->Pause_Click();
    ASSERT_TRUE(RunUntil([] { return engine::Time::timeScale() == 0; }, 60));
    Tap(pause, "Main/Menu");
    EXPECT_EQ(controller->IDButtonInPause, 1);
    Object* exit = controller->PanelComfirmExitMenu;
    // The dialog is awaited before the time scale, since a scale of 0 alone could still be the
    // freeze left by the pause panel.
    ASSERT_TRUE(RunUntil([&] { return exit->activeSelf(); }, 60));
    ASSERT_TRUE(RunUntil([] { return engine::Time::timeScale() == 0; }, 60)) << "the confirmation freezes the game";
    EXPECT_EQ(exit->GetComponent<PanelComfirmExitController>()->arrayLabel[0]->text,
              (*FactoryScenesController::factoryLanguage)["EXIT"]);

    // Cancel hands back to the pause panel, which freezes the game again.
    Tap(exit, "Main/BtnCancel");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    ASSERT_TRUE(RunUntil([&] { return !exit->activeSelf(); }, 60));
    EXPECT_TRUE(pause->activeSelf());
    // Cancel has just set the scale to 1, so this wait can only succeed if the pause panel freezes
    // the game anew.
    ASSERT_TRUE(RunUntil([] { return engine::Time::timeScale() == 0; }, 60));

    Tap(pause, "Main/Menu");
    // Both conditions are checked together in the same frame: the pause panel has already set the
    // scale to 0, so the scale alone would not show that the dialog is up.
    ASSERT_TRUE(RunUntil([&] { return exit->activeSelf() && engine::Time::timeScale() == 0; }, 90));
    Tap(exit, "Main/BtnOK");
    // The modifiers are gone and time runs again as soon as OK is clicked, before the scene change
    // completes.
    EXPECT_FALSE(MissionPowerUp::MoreTime);
    EXPECT_FALSE(DialogShop::BoughtItem[11]);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::ActiveSceneName() == "Mission"; }, 60));
    // One further frame is given after the map becomes active before the common object must be
    // gone. The farm pointers held above are no longer valid here.
    Frame();
    EXPECT_EQ(CommonObjectScript::Current(), nullptr) << "the map removes the mission's common object";
}

TEST_F(SceneFlow, ReplayKeepsThePowerUpsAndTheMapClearsTheBoosters)
{
    CommonObjectScript* common = EnterFarm();
    ASSERT_NE(common, nullptr);
    Object* pause = common->panelPause;
    auto* controller = pause->GetComponent<PanelPauseController>();
    MissionPowerUp::MoreTime = true;
    DialogShop::BoughtItem[11] = true;

    common->Pause_Click();
    ASSERT_TRUE(RunUntil([] { return engine::Time::timeScale() == 0; }, 60));
    Tap(pause, "Main/Replay");
    EXPECT_EQ(controller->IDButtonInPause, 4);
    auto* dialog = dynamic_cast<DialogConfirm*>(controller->replayDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->Show);
    // The pause panel must finish hiding although the scale is 0 when it ends, because the replay
    // confirmation keeps the game frozen throughout.
    ASSERT_TRUE(RunUntil([&] { return !pause->activeSelf(); }, 60));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f) << "the confirmation covers a frozen game";

    dialog->ButtonOk();
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::ActiveSceneName() == "Mission"; }, 120));
    // Unlike leaving through the exit confirmation, a replay carries the power-up back to the map;
    // the shop booster is still cleared.
    EXPECT_TRUE(MissionPowerUp::MoreTime);
    EXPECT_FALSE(DialogShop::BoughtItem[11]);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(SceneFlow, ReplayCancelledLeavesTheMissionRunning)
{
    CommonObjectScript* common = EnterFarm();
    ASSERT_NE(common, nullptr);
    common->Pause_Click();
    ASSERT_TRUE(RunUntil([] { return engine::Time::timeScale() == 0; }, 60));
    Tap(common->panelPause, "Main/Replay");
    auto* controller = common->panelPause->GetComponent<PanelPauseController>();
    ASSERT_TRUE(RunUntil([&] { return !common->panelPause->activeSelf(); }, 60));
    Frame("Escape");  // the back key answers the confirmation with cancel
    // replayDialog returns null once the dialog is gone, which marks the end of the cancel. Time
    // and the popup flag must have been released by then.
    ASSERT_TRUE(RunUntil([&] { return controller->replayDialog() == nullptr; }, 60));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(CommonObjectScript::isViewPoppup);
    // 30 frames go past the 20-update delay before a load starts, giving a change wrongly
    // requested by cancel a chance to show.
    Frames(30);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Farm");
}

TEST_F(SceneFlow, HelpFreezesTheGameUnderTheHelpDialogOrResumesWhenThereIsNone)
{
    CommonObjectScript* common = EnterFarm();
    ASSERT_NE(common, nullptr);
    Object* pause = common->panelPause;
    auto* controller = pause->GetComponent<PanelPauseController>();

    // Without a help dialog beside the panel, a frozen game would have nothing over it.
    common->Pause_Click();
    ASSERT_TRUE(RunUntil([] { return engine::Time::timeScale() == 0; }, 60));
    Tap(pause, "Main/Help");
    ASSERT_TRUE(RunUntil([&] { return !pause->activeSelf(); }, 60));
    Frames(5);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(CommonObjectScript::isViewPoppup);

    // Stands in for a help dialog: it counts how often the "ShowDialog" message reaches it, so the
    // test can tell that the dialog was told to open and not merely activated.
    struct HelpProbe : engine::Component {
        int shown = 0;
        HelpProbe() { AddHandler("ShowDialog", [this] { ++shown; }); }
    };
    // The probe sits under the common object with the name the pause panel looks for, and starts
    // inactive so that its activation by the click can be observed.
    Object* help = Object::Create("DialogHelp", &common->gameObject());
    auto* probe = help->AddComponent<HelpProbe>();
    help->SetActive(false);
    common->Pause_Click();
    ASSERT_TRUE(RunUntil([] { return engine::Time::timeScale() == 0; }, 60));
    Tap(pause, "Main/Help");
    EXPECT_EQ(controller->IDButtonInPause, 3);
    // The help object is activated, told to show exactly once and the popup flag is released
    // within the click, while the pause panel is still closing.
    EXPECT_TRUE(help->activeSelf());
    EXPECT_EQ(probe->shown, 1);
    EXPECT_FALSE(CommonObjectScript::isViewPoppup);
    ASSERT_TRUE(RunUntil([&] { return !pause->activeSelf(); }, 60));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f) << "the help dialog covers a frozen game";
}

// ---------------------------------------------------------------- new-item popup

TEST_F(SceneFlow, NewItemPopupLaysOutItsSlotsAndPicksEachPicture)
{
    engine::SceneManager::LoadSceneNow("Mission");
    Object* popupObject = engine::Templates::Instantiate("Common/PanelNewItem");
    auto* popup = popupObject->GetComponent<PanelNewItemScript>();
    std::vector<NewItem> items(4);
    // Each entry holds a type, an id and a level, chosen so that the slots take pictures from
    // different sources: field 1 from a sprite, the others from textures.
    items[0] = {"field", 1, 2};
    items[1] = {"field", 2, 3};
    items[2] = {"product", 22, 1};
    items[3] = {"staff", 4, 2};
    popup->setDataShow(items, nullptr);
    EXPECT_EQ(popup->countSeat, 4);
    // Four items form two columns at x = -100 and 100, and two rows at y = 15 and -140, filled
    // from left to right. The last two of the six slots must be switched off.
    const std::vector<engine::Vec2> expected = {{-100, 15}, {100, 15}, {-100, -140}, {100, -140}};
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(popup->listItems[i]->activeSelf(), i < 4) << i;
        if (i < 4) {
            EXPECT_EQ(popup->listItems[i]->transform.localPosition.x, expected[i].x) << i;
            EXPECT_EQ(popup->listItems[i]->transform.localPosition.y, expected[i].y) << i;
        }
    }
    // A slot holds both a sprite and a texture widget, and the one not in use has to be off or the
    // two pictures would overlap.
    EXPECT_TRUE(popup->listSprites[0]->gameObject().activeSelf());
    EXPECT_FALSE(popup->listTextures[0]->gameObject().activeSelf());
    EXPECT_EQ(popup->listSprites[0]->sprite(), "Common/Sprites/dat2");
    EXPECT_EQ(popup->listSprites[0]->size, (engine::Vec2{150, 80}));
    EXPECT_FALSE(popup->listSprites[1]->gameObject().activeSelf());
    EXPECT_EQ(popup->listTextures[1]->sprite(), "Common/Images/chuong3");
    // Product pictures are numbered from the id less 7, padded to two digits: 22 gives 15, 8 gives
    // 01 and 17 gives 10.
    EXPECT_EQ(popup->listTextures[2]->sprite(), "Factory/Button/Images/Product/15");
    EXPECT_EQ(popup->listTextures[3]->sprite(), "Town/fullavatarStaff/sarah2");
    // A picture taller than the room above its caption shrinks into it, keeping its shape.
    EXPECT_NEAR(popup->listTextures[3]->size.y, 104, 1e-3);
    // The staff picture of 75 by 140 is limited to a height of 104, so its width shrinks by the
    // same factor: 75 * 104 / 140 is about 55.7.
    EXPECT_NEAR(popup->listTextures[3]->size.x, 75 * 104 / 140.f, 1e-3);

    for (int count = 1; count <= 6; count++) EXPECT_EQ(PanelNewItemScript::Layout(count).size(), size_t(count));
    EXPECT_EQ(PanelNewItemScript::Layout(5)[3], (engine::Vec2{-100, -140}));
    EXPECT_EQ(PanelNewItemScript::ProductPicture(8), "01");
    EXPECT_EQ(PanelNewItemScript::ProductPicture(16), "09");
    EXPECT_EQ(PanelNewItemScript::ProductPicture(17), "10");
}

TEST_F(SceneFlow, NewItemLooksForEveryKind)
{
    // The script is used without an object or a scene; choosing a look needs nothing here beyond
    // the two method lists filled in below.
    PanelNewItemScript popup;
    // The entries name their own index, so the result shows which list and position an id picks:
    // 22 gives m2 (22 - 20) from the first list, and 31 gives r1 (31 - 30) from the second.
    popup.methodMultimedia = {"m0", "m1", "m2", "m3", "m4"};
    popup.methodResearchs = {"r0", "r1", "r2", "r3"};
    struct Case {
        std::string type;
        int id;
        int level;
        bool sprite;
        std::string path;
        engine::Vec2 size;
    };
    const Case cases[] = {
        {"field", 3, 1, true, "Common/Sprites/chuongca1", {120, 120}},
        {"breed", 6, 1, false, "Farm/Icon/6.pig", {120, 120}},
        {"breed", 9, 1, false, "Farm/Icon/9.shrimp", {120, 120}},
        {"machine", 3, 2, false, "Factory/Button/Images/Machine/3-lv2", {150, 150}},
        {"staff", 1, 1, false, "Town/fullavatarStaff/nam1", {90, 140}},
        {"building", 4, 1, false, "Town/Deco/multimedia/1", {105, 130}},
        {"method", 22, 1, false, "m2", {128, 91}},
        {"method", 31, 1, false, "r1", {128, 91}},
    };
    for (const Case& c : cases) {
        PanelNewItemScript::SlotLook look = popup.LookFor(NewItem{c.type, c.id, c.level});
        EXPECT_EQ(look.sprite, c.sprite) << c.path;
        EXPECT_EQ(look.path, c.path);
        EXPECT_EQ(look.size, c.size) << c.path;
    }
}

TEST_F(SceneFlow, NewItemPopupSpeaksThePlayersLanguageAndItsCloseRestartsTheClock)
{
    struct Case {
        const char* language;
        bool changed;
        const char* title;
        const char* line;
        const char* close;
        const char* caption;
    };
    const Case cases[] = {
        {"Vietnamese", true, "Chúc mừng bạn!", "Bạn đã mở khóa:", "Đóng", "Mới!"},
        {"Chinese", true, "祝贺你！", "您已解锁：", "关闭", "我!"},
        {"English", false, "Congratulations!", "You have unlocked:", "Close", "New!"},
    };
    engine::SceneManager::LoadSceneNow("Mission");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // The language is set before the popup is created, and each language gets a new popup, so
        // text left by the previous case cannot satisfy the next one.
        VariableSystem::language = c.language;
        Object* popupObject = engine::Templates::Instantiate("Common/PanelNewItem");
        auto* popup = popupObject->GetComponent<PanelNewItemScript>();
        popup->setDataShow({NewItem{"machine", 1, 1}}, nullptr);
        Frame();
        // English expects the flag to stay false although its texts are checked like the others.
        // Labels 6 to 8 are the title, the line and the close button; label 0 is the caption of
        // the first slot.
        EXPECT_EQ(popup->ischangeLanguage, c.changed);
        EXPECT_EQ(popup->listLabels[6]->text, c.title);
        EXPECT_EQ(popup->listLabels[7]->text, c.line);
        EXPECT_EQ(popup->listLabels[8]->text, c.close);
        EXPECT_EQ(popup->listLabels[0]->text, c.caption);
        Object::Destroy(popupObject);
        Frame();
    }

    VariableSystem::language = "Vietnamese";
    CommonObjectScript* common = EnterFarm();
    ASSERT_NE(common, nullptr);
    // Set by hand to imitate a mission waiting on this popup. Passing the common object to
    // setDataShow is what lets the close button release it.
    common->isOpennew = true;
    Object* popupObject = engine::Templates::Instantiate("Common/PanelNewItem", &common->gameObject());
    auto* popup = popupObject->GetComponent<PanelNewItemScript>();
    popup->setDataShow({NewItem{"machine", 1, 1}}, common);
    Frame();
    // The popup is destroyed once closed, so its id is saved while the pointer is still valid and
    // the wait looks the object up by id.
    std::uint64_t id = popupObject->id();
    Tap(popupObject, "Main/BtnClose");
    ASSERT_TRUE(RunUntil([&] { return Object::FindById(id) == nullptr; }, 60));
    EXPECT_FALSE(common->isOpennew);
}

// ---------------------------------------------------------------- mission start

TEST_F(SceneFlow, MissionStartSpendsAHeartAndOpensTheFirstArea)
{
    engine::SceneManager::LoadSceneNow("Mission");
    VariableSystem::heart = 3;
    // A leftover warning makes the later check meaningful: starting a mission must empty the
    // queue.
    WarningTextView("left over", 8);
    std::string error;
    ASSERT_TRUE(MissionStart::Start(1, error)) << error;
    EXPECT_EQ(VariableSystem::heart, 2);
    EXPECT_EQ(VariableSystem::mission, 1);
    EXPECT_TRUE(WarningTextView::queueWarning.empty());
    // Read after Start, because the start area comes from the data of the mission just loaded.
    const std::string first = MissionStart::SceneFor(MissionData::targetCommon.startScene);
    EXPECT_TRUE(RunUntil([&] { return engine::SceneManager::ActiveSceneName() == first; }, 60));
    EXPECT_NE(CommonObjectScript::Current(), nullptr);

    // A start with no hearts left still succeeds at this level; the count is held at 0 instead of
    // dropping to -1.
    VariableSystem::heart = 0;
    ASSERT_TRUE(MissionStart::Start(2, error)) << error;
    EXPECT_EQ(VariableSystem::heart, 0) << "never below zero";
}

TEST_F(SceneFlow, AMissionThatCannotBeLoadedReturnsToTheMap)
{
    // Starting from the menu makes the arrival on the map real evidence of the fallback, since the
    // map was not already active.
    engine::SceneManager::LoadSceneNow("Menu");
    VariableSystem::heart = 3;
    std::string error;
    EXPECT_FALSE(MissionStart::Start(999, error));
    EXPECT_NE(error.find("999"), std::string::npos) << error;
    EXPECT_EQ(VariableSystem::heart, 3) << "no heart for a mission that never started";
    EXPECT_TRUE(RunUntil([] { return engine::SceneManager::ActiveSceneName() == "Mission"; }, 60));
    EXPECT_FALSE(MissionStart::Start(0, error));
    // Two start areas share the same scene: both 3 and 4 lead to the store.
    EXPECT_EQ(MissionStart::SceneFor(3), std::string("Store"));
    EXPECT_EQ(MissionStart::SceneFor(4), std::string("Store"));
}

TEST_F(SceneFlow, AnOpenMissionsButtonOnTheMapOpensItsBriefingAndALockedOneDoesNothing)
{
    engine::SceneManager::LoadSceneNow("Mission");
    Frame();
    Object* ui = Object::Find("UI Root");
    ASSERT_NE(ui, nullptr);
    Object* briefing = nullptr;
    for (Object* root : engine::World::Get().roots())
        if (root->name() == "DialogMission") briefing = root;
    ASSERT_NE(briefing, nullptr);
    auto* dialog = briefing->GetComponent<DialogMission>();
    ASSERT_NE(dialog, nullptr);

    // The locked mission is tapped first, while the dialog is still closed; after mission 1 has
    // opened it, Show could no longer reveal a wrong reaction.
    Tap(ui, "Map/Content/Background1/MissionItem/3/Button");
    EXPECT_FALSE(dialog->Show) << "mission 3 is locked on a fresh profile";
    const int hearts = VariableSystem::heart;
    Tap(ui, "Map/Content/Background1/MissionItem/1/Button");
    EXPECT_TRUE(dialog->Show);
    EXPECT_EQ(dialog->level, 1);
    EXPECT_EQ(VariableSystem::heart, hearts) << "the briefing's start spends the heart, not the map";
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Mission");
}

TEST_F(SceneFlow, TheMapHoldsAHundredMissionsInEightSectionsAndHomeAndMenuLeadBackAndForth)
{
    engine::SceneManager::LoadSceneNow("Menu");
    // The button is looked up anew each frame and may be missing at first, hence the null check
    // before its interactable flag is read.
    ASSERT_TRUE(RunUntil([] {
        Object* play = Object::Find("UI Root/Play");
        return play && play->GetComponent<engine::Button>()->interactable;
    }, 120)) << "the play button wakes once the title is in";
    Tap(Object::Find("UI Root"), "Play");
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::ActiveSceneName() == "Mission"; }, 120));
    Frames(2);
    Object* content = Object::Find("UI Root/Map/Content");
    ASSERT_NE(content, nullptr);
    std::vector<std::string> sections;
    for (engine::Transform* child : content->transform.children()) sections.push_back(child->gameObject().name());
    // Comparing whole vectors checks the names, their order and that there are exactly eight
    // sections.
    EXPECT_EQ(sections, (std::vector<std::string>{"Background1", "Background2", "Background3", "Background4",
                                                  "Background5", "Background6", "Background7", "Background8"}));
    for (int mission = 1; mission <= 100; mission++) {
        ItemMission* item = MissionControl::FindItem(mission);
        ASSERT_NE(item, nullptr) << mission;
        EXPECT_EQ(item->Level, mission);
        // An item sits two levels below its section, as in Background1/MissionItem/10, so its
        // grandparent must match the section computed from the mission number.
        EXPECT_EQ(item->gameObject().parent()->parent()->name(), MissionControl::GetParentItemMission(mission));
    }
    engine::Transform* tenth = content->transform.Find("Background1/MissionItem/10/Button/Level");
    ASSERT_NE(tenth, nullptr);
    EXPECT_EQ(tenth->gameObject().GetComponent<engine::Label>()->text, "10");

    // Completes the round trip: the menu's Play button led to the map, and Home must lead back.
    Tap(Object::Find("UI Root"), "Home");
    EXPECT_TRUE(RunUntil([] { return engine::SceneManager::ActiveSceneName() == "Menu"; }, 120));
}

} // namespace
