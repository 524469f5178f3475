// The ads bridge and the desktop host: the rewarded video's reward, the fixed method
// tables, the channel answer, the overlays' buttons, the exit question, the analytics
// file and the browser hand-off.
#include "tests/core/TempProfile.h"

#include "ads/AD.h"
#include "ads/AdAndroidMessage.h"
#include "ads/AdHost.h"
#include "ads/AdsRegistration.h"
#include "ads/AdvertisingSystem.h"
#include "ads/Analytics.h"
#include "ads/DesktopAdHost.h"
#include "ads/MobilePlugin.h"
#include "ads/VideoAdControl.h"
#include "app/GameRegistry.h"
#include "core/LanguageText.h"
#include "core/VariableSystem.h"
#include "engine/DesktopBrowser.h"
#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/UiRoot.h"
#include "engine/Object.h"
#include "engine/PointerDispatcher.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Fixture with a desktop host, the message receiver and the video control in a fresh engine. Much
// of the ads state is static, so SetUp puts it back by hand; otherwise counts and callbacks of one
// test would show up in the next. Tests drive the game frame by frame through Frame, Run and Tap,
// then read the host's static state or the objects on screen.
class AdsTest : public TempProfile {
protected:
    void SetUp() override
    {
        // The base comes first, and the hooks and registrations follow once the engine is fresh,
        // before objects are created that may need them.
        TempProfile::SetUp();
        FreshEngine(5);
        GameRegistry::RegisterHooks();
        RegisterAds();
        LanguageText::Register();
        AdvertisingSystem::ClearSent();
        AdAndroidMessage::Action = nullptr;
        AdAndroidMessage::ActionCh = nullptr;
        AdAndroidMessage::dropped = 0;
        DesktopAdHost::dropped = 0;
        VideoAdControl::waiting = false;
        VideoAdControl::rewardsGranted = 0;
        host = DesktopAdHost::Create(true);
        ASSERT_NE(host, nullptr);
        AdAndroidMessage::Create();
        video = VideoAdControl::Create();
        // Short enough that Run(2.5f) passes the end of a video.
        DesktopAdHost::videoSeconds = 2;
        // The starting sum against which the rewards are measured.
        VariableSystem::diamond = 10;
    }
    void TearDown() override
    {
        // Objects go first, while the profile that the base class takes down still exists.
        engine::World::Get().Clear();
        engine::Time::Reset();
        Analytics::SetFolder("");
        TempProfile::TearDown();
    }
    // One step of a sixtieth of a second without any touch. Input is committed before the
    // dispatcher reads it, and the world runs last, so it sees the results of this frame's input.
    static void Frame()
    {
        engine::Input::BeginFrame();
        engine::Input::CommitFrame();
        engine::Time::Advance(1.f / 60);
        engine::PointerDispatcher::Update();
        engine::World::Get().Frame();
    }
    static void Run(float seconds)
    {
        // The added half rounds to the nearest frame, so a product slightly below a whole number
        // loses none: 2.5 seconds give 150.5, cut to 150 frames.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) Frame();
    }
    // A touch through the input path, as the player gives it.
    static bool Tap(const std::string& path)
    {
        engine::Object* target = engine::Object::Find(path);
        // A missing or hidden target fails the tap, so a test cannot press what a player could not
        // see.
        if (!target || !target->activeInHierarchy()) return false;
        std::optional<engine::Vec2> point = engine::PointerDispatcher::VirtualPointOf(*target);
        if (!point) return false;
        // Press and release take a frame each, as separate input states for the dispatcher. A tap
        // therefore also advances the game by two frames.
        for (bool down : {true, false}) {
            engine::Input::BeginFrame();
            down ? engine::Input::FeedPointerDown(*point) : engine::Input::FeedPointerUp(*point);
            engine::Input::CommitFrame();
            engine::Time::Advance(1.f / 60);
            engine::PointerDispatcher::Update();
            engine::World::Get().Frame();
        }
        return true;
    }
    // A missing object counts as hidden, so EXPECT_FALSE(Shown(...)) does not prove that the path
    // exists.
    static bool Shown(const std::string& path)
    {
        engine::Object* o = engine::Object::Find(path);
        return o && o->activeInHierarchy();
    }
    // A missing object or label reads as empty text, so a comparison fails instead of crashing.
    static std::string Text(const std::string& path)
    {
        engine::Object* o = engine::Object::Find(path);
        auto* label = o ? o->GetComponent<engine::Label>() : nullptr;
        return label ? label->text : "";
    }

public:
    // Public because the case functions below reach video through an AdsTest reference, which
    // protected access would not allow from a derived test class.
    DesktopAdHost* host = nullptr;
    VideoAdControl* video = nullptr;
};

// Runs each case from the same start: ask for the video, see it playing, let the case act, then
// compare the overlay, the final state and the diamonds.
TEST_F(AdsTest, TheRewardedVideoGrantsItsDiamondsOnceAndOnlyWhenWatchedToTheEnd)
{
    // The play function acts while the video runs; granted and state are what must hold
    // afterwards.
    struct Case {
        const char* name;
        std::function<void(AdsTest&)> play;
        int granted;
        const char* state;
    };
    const std::vector<Case> cases = {
        {"watched to the end", [](AdsTest&) { Run(2.5f); }, 1, "rewarded"},
        {"closed early by its button", [](AdsTest&) {
             // One second into a video of two, so the close comes before the end.
             Run(1);
             ASSERT_TRUE(Tap("AdHost/Video/Close"));
         }, 0, "closed"},
        {"closed early, then a stray completion", [](AdsTest&) {
             Run(0.5f);
             ASSERT_TRUE(Tap("AdHost/Video/Close"));
             // The close has already settled this request, so a late completion must pay nothing.
             AdAndroidMessage::Receive("callMsg", "reward_earned");
         }, 0, "closed"},
        {"the completion answer twice", [](AdsTest&) {
             Run(2.5f);
             // The end of the video has already paid the reward; this second answer must not add
             // another.
             AdAndroidMessage::Receive("callMsg", "reward_earned");
         }, 1, "rewarded"},
        {"asked again while playing", [](AdsTest& t) {
             // The first request is still waiting, and the two together may pay only once.
             t.video->ShowVideoAd();
             Run(2.5f);
         }, 1, "rewarded"},
        {"an empty answer is no completion", [](AdsTest&) {
             // The video must go on after this answer, otherwise its close button could not be
             // tapped below.
             AdAndroidMessage::Receive("callMsg", "");
             Run(0.5f);
             ASSERT_TRUE(Tap("AdHost/Video/Close"));
         }, 0, "closed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the sums are set back for each.
        VariableSystem::diamond = 10;
        VideoAdControl::rewardsGranted = 0;
        video->ShowVideoAd();
        Frame();
        EXPECT_EQ(DesktopAdHost::overlay, "video");
        EXPECT_EQ(DesktopAdHost::videoState, "playing");
        c.play(*this);
        // Six more frames, giving the overlay time to go before it is checked.
        Run(0.1f);
        EXPECT_EQ(DesktopAdHost::overlay, "");
        EXPECT_FALSE(Shown("AdHost/Video"));
        EXPECT_EQ(DesktopAdHost::videoState, c.state);
        EXPECT_EQ(VideoAdControl::rewardsGranted, c.granted);
        // One grant brings 10 diamonds to 12; a case with none stays at 10.
        EXPECT_EQ(VariableSystem::diamond, 10 + VideoAdControl::rewardDiamonds * c.granted);
        EXPECT_FALSE(VideoAdControl::waiting);
    }
}

TEST_F(AdsTest, ARequestTheHostNeverAnsweredBlocksNoLaterOne)
{
    // With no host the request reaches nobody, which leaves waiting set. The host is put back
    // before the second request.
    AdHost::current = nullptr;
    video->ShowVideoAd();
    AdHost::current = host;
    EXPECT_TRUE(VideoAdControl::waiting);
    video->ShowVideoAd();
    Run(2.5f);
    EXPECT_EQ(VideoAdControl::rewardsGranted, 1);
    // Two diamonds for one grant: the unanswered request is not paid afterwards.
    EXPECT_EQ(VariableSystem::diamond, 12);
}

TEST_F(AdsTest, TheVideoCountsDownItsLengthOnRealTime)
{
    DesktopAdHost::videoSeconds = 15;
    // Game time stands still from here, so only real time can move the countdown.
    engine::Time::SetTimeScale(0);
    video->ShowVideoAd();
    Frame();
    EXPECT_EQ(Text("AdHost/Video/Countdown"), "15");
    Run(5);
    // Slightly more than 5 of the 15 seconds have passed. The remaining 9.98 show as "10", so the
    // display rounds up.
    EXPECT_EQ(Text("AdHost/Video/Countdown"), "10") << "a frozen game does not stop the video";
    // Together with the first five seconds this makes about 15.2, just beyond the end.
    Run(10.2f);
    EXPECT_EQ(DesktopAdHost::videoState, "rewarded");
    engine::Time::SetTimeScale(1);
}

TEST_F(AdsTest, MethodsAndAnswersOutsideTheFixedListsAreLoggedAndDropped)
{
    // The list mixes unrelated text, a near miss of a method name, an empty name and "callMsg",
    // which is a name for answers and not for requests.
    for (const char* name : {"rm -rf /", "ADShowNativeX", "toast", "", "callMsg"}) {
        SCOPED_TRACE(name);
        // Compared with the count before each name, so every single one must be dropped exactly
        // once.
        const int before = DesktopAdHost::dropped;
        AdvertisingSystem::Control(name, "101");
        EXPECT_EQ(DesktopAdHost::dropped, before + 1);
    }
    EXPECT_EQ(DesktopAdHost::overlay, "");
    EXPECT_EQ(DesktopAdHost::shownPlacement, "");

    bool called = false;
    AdAndroidMessage::Action = [&called](bool) { called = true; };
    // Differs from the accepted "callMsg" only in case, so names have to match exactly.
    EXPECT_FALSE(AdAndroidMessage::Receive("callmsg", "reward_earned"));
    EXPECT_FALSE(AdAndroidMessage::Receive("ShowVideoAd", "reward_earned"));
    EXPECT_EQ(AdAndroidMessage::dropped, 2);
    EXPECT_FALSE(called) << "a dropped answer runs no callback";
    // A listed name does run the callback, which shows that the silence before came from the names
    // and not from a missing callback.
    EXPECT_TRUE(AdAndroidMessage::Receive("callFail", "x"));
    EXPECT_TRUE(called);
}

TEST_F(AdsTest, TheChannelAnswerFillsTheStoredValuesAndItsCallbackRunsOnce)
{
    int calls = 0;
    ChannelObj seen;
    AdAndroidMessage::ActionCh = [&](const ChannelObj& c) {
        ++calls;
        seen = c;
    };
    AdvertisingSystem::Control(AD::ChannelInfo);
    // No frame has run in between: the desktop host answers within the call.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen.initChannel, Channel::test);
    EXPECT_EQ(seen.mail, "support@tillmart.example.org");
    EXPECT_TRUE(seen.moreGames && seen.ysclBtn && seen.showMail);
    EXPECT_FALSE(seen.showAdIcon);
    // The values are still stored although the callback is gone; only the members present in the
    // text change.
    AdAndroidMessage::callChannel(R"({"channelName": "xiaomi", "showAdIcon": true})");
    EXPECT_EQ(calls, 1) << "used once and cleared";
    EXPECT_EQ(AdAndroidMessage::initChannel, Channel::xiaomi);
    EXPECT_TRUE(AdAndroidMessage::showAdIcon);
    EXPECT_EQ(AdAndroidMessage::mail, "support@tillmart.example.org") << "a member not sent is kept";
    // Neither text holds a usable answer, so the channel set before must remain.
    AdAndroidMessage::callChannel("");
    AdAndroidMessage::callChannel("not json");
    EXPECT_EQ(AdAndroidMessage::initChannel, Channel::xiaomi);
}

TEST_F(AdsTest, TheChannelButtonsShowWhatTheChannelOffersAndHandTheirPageToTheHost)
{
    // Set before the template is built, since the mail text below is expected in this language.
    VariableSystem::language = "Chinese";
    engine::Object* ui = engine::Object::Create("UI");
    ui->AddComponent<engine::UiRoot>();
    ASSERT_NE(engine::Templates::Instantiate("Ads/ChannelButtons", ui), nullptr);
    EXPECT_FALSE(Shown("UI/ChannelButtons/MoreGames")) << "hidden until the host answers";
    // The host's answer takes effect within this frame.
    Frame();
    EXPECT_TRUE(Shown("UI/ChannelButtons/MoreGames"));
    EXPECT_TRUE(Shown("UI/ChannelButtons/Privacy"));
    EXPECT_EQ(Text("UI/ChannelButtons/Mail"), "客服邮箱:support@tillmart.example.org");
    for (const auto& [button, link] : {std::pair{"MoreGames", "https://tillmart.example.org/games"},
                                       std::pair{"Privacy", "https://tillmart.example.org/privacy"}}) {
        ASSERT_TRUE(Tap(std::string("UI/ChannelButtons/") + button));
        // The page is looked for in the last log line, so it must be read right after the tap,
        // before anything else logs.
        EXPECT_NE(engine::Log::LastLine().find(link), std::string::npos) << engine::Log::LastLine();
    }
}

TEST_F(AdsTest, AnInterstitialCoversTheGameUntilItsCloseButton)
{
    AdvertisingSystem::Control(AD::Interstitial);
    Frame();
    EXPECT_TRUE(Shown("AdHost/Interstitial"));
    ASSERT_TRUE(Tap("AdHost/Interstitial/Close"));
    // Needs no further frame, because Tap has already run two.
    EXPECT_FALSE(Shown("AdHost/Interstitial"));

    // Off screen (scripted runs): nothing it did not ask for covers the game.
    DesktopAdHost::adsOnScreen = false;
    AdvertisingSystem::Control(AD::Interstitial);
    AdvertisingSystem::Control(AD::Native, "102");
    Frame();
    EXPECT_FALSE(Shown("AdHost/Interstitial"));
    EXPECT_FALSE(Shown("AdHost/Banner"));
    // The placement is recorded even when no banner is drawn, so a scripted run can still check
    // the request.
    EXPECT_EQ(DesktopAdHost::shownPlacement, "102");
    video->ShowVideoAd();
    Frame();
    EXPECT_TRUE(Shown("AdHost/Video")) << "a video the player asked for always shows";
}

TEST_F(AdsTest, TheQuitCommandAsksInThePlayersLanguageAndCancelKeepsTheGame)
{
    // The expected texts below are Vietnamese, so the language is chosen before the question is
    // asked.
    VariableSystem::language = "Vietnamese";
    AdvertisingSystem::Control(AD::Quit);
    Frame();
    ASSERT_TRUE(Shown("AdHost/Confirm"));
    EXPECT_EQ(Text("AdHost/Confirm/Title"), "Thoát trò chơi");
    EXPECT_EQ(Text("AdHost/Confirm/Cancel/Label"), "Ở lại");
    ASSERT_TRUE(Tap("AdHost/Confirm/Cancel"));
    EXPECT_FALSE(Shown("AdHost/Confirm"));

    // Here the caller supplies the texts, and they must appear as given instead of the translated
    // ones.
    MobilePlugin::getInstance().ShowExitConfirm("T", "M", "Yes", "No");
    Frame();
    EXPECT_EQ(Text("AdHost/Confirm/Ok/Label"), "Yes");
    MobilePlugin::getInstance().ShowToast("Saved", 0);
    Frame();
    EXPECT_EQ(DesktopAdHost::lastToast, "Saved");
    EXPECT_TRUE(Shown("AdHost/Toast"));
    // Long enough for the toast to disappear by itself.
    Run(2.2f);
    EXPECT_FALSE(Shown("AdHost/Toast"));
}

TEST_F(AdsTest, AnalyticsLinesRotateAtOneMegabyteAndLoseNone)
{
    Analytics::SetFolder(dir);
    const std::string name(200, 's');
    int written = 0;
    // Each line holds a name of 200 characters, so a megabyte fills within about 5,200 lines. The
    // limit of 20000 ends the loop if the file never rotates.
    while (!std::filesystem::exists(dir + "/analytics.1.jsonl") && written < 20000) {
        Analytics::LogScreen(name);
        ++written;
    }
    ASSERT_TRUE(std::filesystem::exists(dir + "/analytics.1.jsonl"));
    EXPECT_LE(std::filesystem::file_size(dir + "/analytics.1.jsonl"), Analytics::maxFileBytes);
    // Written after the rotation, so the count below also covers the file that was started anew.
    Analytics::LogEvent("Ads", "Rewarded video", "2");
    int lines = 0;
    // Rotation spreads the lines over two files, so only their sum can show that none was lost.
    for (const char* file : {"/analytics.1.jsonl", "/analytics.jsonl"}) {
        std::ifstream in(dir + file);
        for (std::string line; std::getline(in, line); ++lines)
            ASSERT_TRUE(nlohmann::json::accept(line)) << line;
    }
    // The screens of the loop plus the one event.
    EXPECT_EQ(lines, written + 1);
    EXPECT_LE(std::filesystem::file_size(dir + "/analytics.jsonl"), Analytics::maxFileBytes);
}

TEST_F(AdsTest, TheBrowserGetsTheAddressAsItsOneArgumentAndNoShellSeesIt)
{
    // A stand-in opener that writes down the arguments it was given.
    const std::string bin = dir + "/bin";
    std::filesystem::create_directories(bin);
    {
        std::ofstream opener(bin + "/xdg-open");
        // Writes the number of arguments and then the first one, each on its own line.
        opener << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << dir << "/args\"\n";
    }
    // A file without the right to execute would be passed over in the search of PATH.
    std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath ? oldPath : "";
    setenv("PATH", (bin + ":" + saved).c_str(), 1);
    // A shell would split this at the space, run touch after the semicolon and replace $(id). Each
    // of these would leave a trace in the checks below.
    const std::string url = "https://tillmart.example.org/a b;touch " + dir + "/owned $(id)";
    const bool opened = engine::DesktopBrowser::Open(url);
    // Restored before the assertion, which would otherwise leave the test early with PATH still
    // changed.
    setenv("PATH", saved.c_str(), 1);
    ASSERT_TRUE(opened);
    // The opener runs as its own process, so its file is awaited for up to 200 times 10
    // milliseconds, two seconds in all.
    for (int i = 0; i < 200 && !std::filesystem::exists(dir + "/args"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The redirection creates the file before printf fills it, so its existence alone does not
    // mean that the text is there.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(dir + "/args");
    std::string count, first;
    std::getline(in, count);
    std::getline(in, first);
    // A count of 1 shows that the space did not split the address.
    EXPECT_EQ(count, "1");
    EXPECT_EQ(first, url);
    EXPECT_FALSE(std::filesystem::exists(dir + "/owned"));
}

} // namespace
