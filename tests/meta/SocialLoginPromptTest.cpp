// The login prompt and the two logins: when the map shows the prompt, what its buttons and
// the back key do, its texts in each language, and the menu's login, offline and online.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/VariableSystem.h"
#include "engine/Label.h"
#include "meta/DialogAbs.h"
#include "meta/DialogLoading.h"
#include "meta/DialogLogin.h"
#include "meta/SocialLogin.h"
#include "tests/meta/SocialMapFixture.h"

namespace {

// Drives the login prompt on the map and the logins behind it, from the map, the prompt, the
// settings and the menu. Tests that need a network call ServeLogin before opening the scene; the
// others run offline and expect an immediate message and no request. Results are read from what is
// on the screen, from DFB's login state and from the fake's log. The run-wide counters in
// MissionControl and the language are static, so they carry over between scenes.
class SocialLoginPromptTest : public SocialMapFixture {
protected:
    // The texts are loaded separately from the language setting, so both are put back to English
    // for the tests that follow.
    void TearDown() override
    {
        VariableSystem::language = "English";
        MissionControl::LoadLanguage();
        SocialMapFixture::TearDown();
    }
    static DialogLogin* Prompt() { return DialogLogin::Find(); }
    // The veil may not exist at all, which counts as not shown.
    static bool Veiled()
    {
        const DialogLoading* veil = DialogLoading::Current();
        return veil && veil->isShow;
    }
    static std::string Text(const std::string& path)
    {
        engine::Object* o = engine::Object::Find(path);
        auto* label = o ? o->GetComponent<engine::Label>() : nullptr;
        return label ? label->text : "<no label at " + path + ">";
    }
    static bool ConfirmShown() { return Shown("DialogConfirm"); }
    // Gives the login, the profile, an empty friend list and an empty request list, enough for a
    // login to run to its end.
    void ServeLogin()
    {
        DFB::Configure(fake.Url("/"), dir, "42");
        DFB::FBInit();
        AnswerLoginAsAnn();
        fake.Answer("/v2.2/me/friends", R"({"data":[]})");
        fake.Answer("/v2.2/me/apprequests", R"({"data":[]})");
    }
};

TEST_F(SocialLoginPromptTest, TheMapPromptsOnceMoreThanFiveMissionsStartedLoggedOut)
{
    struct Case {
        int starts;
        bool tryAgain;
        bool shown;
    };
    // Five starts are not enough and six are; a pending retry holds the prompt back even at six.
    for (const Case c : {Case{5, false, false}, Case{6, false, true}, Case{6, true, false}}) {
        SCOPED_TRACE(std::to_string(c.starts) + (c.tryAgain ? " retrying" : ""));
        MissionControl::countShowDialogLogin = c.starts;
        MissionControl::showDialogTryAgain = c.tryAgain;
        OpenScene("Mission");
        Frames(30);
        ASSERT_NE(Prompt(), nullptr);
        EXPECT_EQ(Prompt()->Show, c.shown);
        // Showing the prompt sets the counter to 0, which is what keeps the next map from
        // prompting. When it is held back the count is kept.
        EXPECT_EQ(MissionControl::countShowDialogLogin, c.shown ? 0 : c.starts);
        if (!c.shown) continue;
        EXPECT_TRUE(Veiled());
        EXPECT_TRUE(CommonObjectScript::isViewPoppup);
        EXPECT_EQ(MissionControl::Current()->OpenDialog(), "DialogLogin");
        // The next map of this run does not prompt again.
        OpenScene("Mission");
        Frames(30);
        EXPECT_FALSE(Prompt()->Show);
    }
}

// The achievements are opened before any frame has run, so they are already up when the prompt
// falls due. The request has to survive the wait and not be dropped.
TEST_F(SocialLoginPromptTest, ThePromptWaitsUntilTheDialogOpenBeforeItCloses)
{
    MissionControl::countShowDialogLogin = 6;
    engine::SceneManager::LoadSceneNow("Mission");
    DialogAbs* achievements = DialogOf<DialogAbs>("DialogAchievement");
    ASSERT_NE(achievements, nullptr);
    MissionControl::Current()->ButtonAchievement();
    Frames(30);
    EXPECT_FALSE(Prompt()->Show) << "not over another dialog";
    achievements->HideDialog();
    Frames(30);
    EXPECT_TRUE(Prompt()->Show);
}

TEST_F(SocialLoginPromptTest, NoThanksAndTheBackKeyCloseThePromptAndItsVeil)
{
    // The scene is opened anew for each way of closing, so nothing is left over from the first.
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "no thanks");
        OpenScene("Mission");
        MissionControl::Current()->ShowLoginDialog();
        Frames(30);
        ASSERT_TRUE(Prompt()->Show);
        if (backKey)
            Frame("Escape");
        else
            Click("DialogLogin/Main/Nothank");
        Frames(30);
        EXPECT_FALSE(Prompt()->Show);
        // Prompt, veil and popup flag are checked separately: a veil left behind or a flag still
        // set would keep the map from taking touches as usual.
        EXPECT_FALSE(Veiled());
        EXPECT_FALSE(CommonObjectScript::isViewPoppup);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Mission") << "the back key closed only the prompt";
    }
}

TEST_F(SocialLoginPromptTest, ThePromptSpeaksThePlayersLanguage)
{
    std::set<std::string> contents;
    for (const char* language : {"English", "Vietnamese", "Chinese"}) {
        SCOPED_TRACE(language);
        VariableSystem::language = language;
        // The language is set before the scene opens, since the dialogs take their texts as they
        // are built.
        OpenScene("Mission");
        MissionControl::Current()->ShowLoginDialog();
        Frames(30);
        const LanguageDictionary& text = *MissionControl::Language;
        for (const auto& [path, key] : {std::pair{"DialogLogin/Main/Content", "Login_content"},
                                        {"DialogLogin/Main/Logo/name", "CONNECT"},
                                        {"DialogLogin/Main/Login/Label", "LOGIN"},
                                        {"DialogLogin/Main/Nothank/Label", "NO_THANK"}}) {
            // An absent text would make label and dictionary agree on nothing, so it is ruled out
            // before the two are compared.
            EXPECT_FALSE(text[key].empty()) << key;
            EXPECT_EQ(Text(path), text[key]) << path;
        }
        contents.insert(Text("DialogLogin/Main/Content"));
    }
    // Guards against a language whose content is only a copy of another's, which the comparison
    // above would accept.
    EXPECT_EQ(contents.size(), 3u) << "one text per language";
}

// ServeLogin is not called here. One frame after the click the message must be up, so the login
// may not wait for a timeout, and the map's login button stays for another try.
TEST_F(SocialLoginPromptTest, OfflineThePromptsLoginSaysTheNetworkCannotBeReachedAtOnce)
{
    OpenScene("Mission");
    MissionControl::Current()->ShowLoginDialog();
    Frames(30);
    Click("DialogLogin/Main/Login");
    Frame();
    EXPECT_TRUE(ConfirmShown());
    EXPECT_FALSE(DFB::IsLoggedIn());
    EXPECT_TRUE(fake.Requests().empty());
    EXPECT_TRUE(Shown("UI Root/Login"));
}

TEST_F(SocialLoginPromptTest, ThePromptsLoginLogsInAndClosesIt)
{
    ServeLogin();
    OpenScene("Mission");
    MissionControl::Current()->ShowLoginDialog();
    Frames(30);
    Click("DialogLogin/Main/Login");
    // The prompt has to close by itself after the login succeeds; the test does not press anything
    // else.
    ASSERT_TRUE(FramesUntil([] { return DFB::IsLoggedIn() && !Prompt()->Show; }));
    Settle();
    Frames(30);
    EXPECT_EQ(DFB::UserId, "42");
    EXPECT_FALSE(Veiled());
    EXPECT_FALSE(Shown("UI Root/Login"));
    EXPECT_TRUE(Shown("UI Root/ButtonShowMessage"));
    EXPECT_FALSE(ConfirmShown());
}

// The settings dialog stays open during the login, so its label must change in place and not only
// at the next opening.
TEST_F(SocialLoginPromptTest, ALoginFromTheSettingsTurnsTheirButtonIntoLogout)
{
    ServeLogin();
    OpenScene("Mission");
    MissionControl::Current()->SettingButton();
    Frames(30);
    EXPECT_EQ(Text("DialogSetting/Main/Fb/Label"), (*MissionControl::Language)["Login"]);
    Click("DialogSetting/Main/Fb");
    ASSERT_TRUE(FramesUntil([] { return DFB::IsLoggedIn(); }));
    Settle();
    Frame();
    EXPECT_EQ(Text("DialogSetting/Main/Fb/Label"), (*MissionControl::Language)["Logout"]);
}

// Both clicks come without a frame between them, so the second lands while the user list is still
// on its way. One picker and one request show that it was ignored.
TEST_F(SocialLoginPromptTest, ASecondTapOnTheMapsLoginOpensNoSecondPicker)
{
    ServeLogin();
    // Replaces the configuration made by ServeLogin, so that this login goes through the sandbox's
    // user list.
    DFB::Configure(fake.Url("/"), dir, "");
    DFB::FBInit();
    fake.Answer("/sandbox/users", R"({"data":[{"id":"42","name":"Ann","plays":true}]})");
    OpenScene("Mission");
    Click("UI Root/Login");
    Click("UI Root/Login");
    ASSERT_TRUE(FramesUntil([] { return Shown("DialogPickUser"); }));
    Settle();
    Frames(5);
    int pickers = 0;
    // Counted over the scene's roots, because a lookup by name would find one picker and hide a
    // second. Destroyed ones still in the list are left out.
    for (engine::Object* root : engine::World::Get().roots()) pickers += root->name() == "DialogPickUser" && !root->isDestroyed();
    EXPECT_EQ(pickers, 1);
    EXPECT_EQ(fake.Targets("/sandbox/users").size(), 1u);
    Click("DialogPickUser/Main/Grid/User42");
    ASSERT_TRUE(FramesUntil([] { return DFB::IsLoggedIn(); }));
}

// Closing the picker is the player's cancel and says nothing; the sandbox not answering is
// a real failure and keeps the network's message. The menu's login and the map's alike.
TEST_F(SocialLoginPromptTest, ClosingThePickerSaysNothingAndAFailedNetworkSaysSo)
{
    struct Case {
        const char* scene;
        bool networkFails;
    };
    // Both scenes are run with both outcomes, since the menu and the map each have their own way
    // into the login.
    for (const Case c : {Case{"Mission", false}, Case{"Mission", true}, Case{"Menu", false}, Case{"Menu", true}}) {
        SCOPED_TRACE(std::string(c.scene) + (c.networkFails ? " network fails" : " picker closed"));
        fake.Reset();
        // the previous case's message box outlives its scene
        if (engine::Object* box = engine::Object::Find("DialogConfirm")) engine::Object::Destroy(box);
        // The frame after the destruction lets the old box go before ConfirmShown is asked in this
        // case.
        Frame();
        ServeLogin();
        // This second configuration is the one in force at the click, and the user list answered
        // below decides the outcome: a 503 fails the login, a good list opens the picker.
        DFB::Configure(fake.Url("/"), dir, "");
        DFB::FBInit();
        if (c.networkFails)
            fake.Answer("/sandbox/users", "down", 503, "text/plain");
        else
            fake.Answer("/sandbox/users", R"({"data":[{"id":"42","name":"Ann","plays":true}]})");
        OpenScene(c.scene);
        Frames(60);
        Click("UI Root/Login");
        if (!c.networkFails) {
            ASSERT_TRUE(FramesUntil([] { return Shown("DialogPickUser"); }));
            Click("DialogPickUser/Main/Close");
        }
        // Settling lets a late message appear, so that its absence after a cancel means something.
        Settle();
        Frames(5);
        EXPECT_FALSE(DFB::IsLoggedIn());
        EXPECT_FALSE(Shown("DialogPickUser"));
        EXPECT_EQ(ConfirmShown(), c.networkFails);
        // Checked after both outcomes, because a login still marked as running would ignore the
        // next tap.
        EXPECT_FALSE(SocialLogin::IsRunning()) << "a cancelled login may be tried again";
    }
}

// Asking friends needs a login, so it leads to the prompt and sends nothing until the player has
// logged in.
TEST_F(SocialLoginPromptTest, AskingFriendsLoggedOutOpensThePrompt)
{
    OpenScene("Mission");
    MissionControl::ShowAskForFriend();
    Frames(30);
    EXPECT_TRUE(Prompt()->Show);
    EXPECT_TRUE(fake.Requests().empty());
}

TEST_F(SocialLoginPromptTest, TheMenusLoginOfflineAnswersAtOnceAndOnlineGoesOnToTheMap)
{
    OpenScene("Menu");
    Frames(60);
    Click("UI Root/Login");
    Frame();
    EXPECT_TRUE(ConfirmShown());
    EXPECT_FALSE(DFB::IsLoggedIn());
    EXPECT_TRUE(fake.Requests().empty());
    // Half a second more shows that the failed login does not go on to the map later.
    Frames(30);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Menu");

    ServeLogin();
    OpenScene("Menu");
    Frames(60);
    Click("UI Root/Login");
    Click("UI Root/Login");
    // The condition is the change of scene, not the login itself, and the limit is 10 because
    // loading the map is included.
    ASSERT_TRUE(FramesUntil([] { return engine::SceneManager::ActiveSceneName() == "Mission"; }, 10));
    EXPECT_TRUE(DFB::IsLoggedIn());
    // The count belongs to the online half, as the offline half has just been shown to send
    // nothing.
    EXPECT_EQ(fake.Targets("/sandbox/login").size(), 1u) << "a second tap while logging in sends nothing";
    EXPECT_FALSE(fake.Targets("/v2.2/me").empty());
}

} // namespace
