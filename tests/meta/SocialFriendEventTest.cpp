// The friend-count rewards: which rewards a stored count unlocks, the map's badge while one
// waits, each reward paid once however often it is tapped, and a larger friend list
// unlocking a reward on the next frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/VariableSystem.h"
#include "engine/Label.h"
#include "engine/PlayerPrefs.h"
#include "engine/Templates.h"
#include "meta/DialogEventFriend.h"
#include "tests/meta/SocialMapFixture.h"

using engine::Object;
using engine::PlayerPrefs;

namespace {

// Follows the friend-count rewards from a stored count to their payment. RewardState reads a
// reward's stored state: -1 when nothing is stored and it is locked, 0 when unlocked and waiting,
// 1 when claimed. The tests set the count, let CheckEvent or a frame unlock what it has passed,
// then claim through the dialog. The map's badge has to agree with the stored states throughout.
int RewardState(int n) { return PlayerPrefs::GetInt(DialogEventFriend::RewardKey(n), -1); }

class SocialFriendEventTest : public SocialMapFixture {
protected:
    static void OpenMap()
    {
        OpenScene("Mission");
        ASSERT_NE(MissionControl::Current(), nullptr);
    }
    static DialogEventFriend* Dialog() { return DialogOf<DialogEventFriend>("DialogEventFriend"); }
    static bool Active(const std::string& path) { return Shown(path); }
    static bool Badge() { return Shown("UI Root/ButtonEvent/Count"); }
    // A missing object or label gives a text that names the path, so a failed comparison says what
    // was not found.
    static std::string Text(const std::string& path)
    {
        engine::Object* o = Object::Find(path);
        auto* label = o ? o->GetComponent<engine::Label>() : nullptr;
        return label ? label->text : "<no label at " + path + ">";
    }
};

// The pairs around a limit show where it lies: 1 friend unlocks nothing and 2 unlock reward 1; 30
// still give one reward and 31 give two.
TEST_F(SocialFriendEventTest, TheStoredCountUnlocksTheRewardsItHasPassed)
{
    OpenMap();
    EXPECT_EQ(PlayerPrefs::GetInt(DialogEventFriend::key_data_total_friend, -1), 0) << "stored at creation";
    struct Case {
        int friends;
        std::vector<int> unlocked;
    };
    const Case cases[] = {{0, {}}, {1, {}}, {2, {1}}, {30, {1}}, {31, {1, 2}}, {101, {1, 2, 3, 4}}, {151, {1, 2, 3, 4, 5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.friends);
        // Unlocks are stored, so those of the previous case have to be deleted before a new count
        // is tried.
        for (int n = 1; n <= DialogEventFriend::RewardCount; n++) PlayerPrefs::DeleteKey(DialogEventFriend::RewardKey(n));
        PlayerPrefs::SetInt(DialogEventFriend::key_data_total_friend, c.friends);
        // This call also writes the unlocked states and updates the badge, so it must come before
        // the checks below.
        EXPECT_EQ(DialogEventFriend::CheckEvent(), !c.unlocked.empty());
        for (int n = 1; n <= DialogEventFriend::RewardCount; n++) {
            const bool open = std::find(c.unlocked.begin(), c.unlocked.end(), n) != c.unlocked.end();
            EXPECT_EQ(RewardState(n), open ? 0 : -1) << "reward " << n;
        }
        EXPECT_EQ(Badge(), !c.unlocked.empty());
    }
}

// With 31 friends rewards 1 and 2 wait. Reward 2 takes the diamonds from 8 to 13 and reward 1 from
// 13 to 14; each refused claim in between must leave the balance alone.
TEST_F(SocialFriendEventTest, ARewardIsPaidOnceAndTheBadgeStaysUntilAllAreClaimed)
{
    // The count is stored before the map is built, so the badge is already up when the map
    // appears.
    PlayerPrefs::SetInt(DialogEventFriend::key_data_total_friend, 31);
    OpenMap();
    VariableSystem::diamond = 8;
    EXPECT_TRUE(Badge());
    Click("UI Root/ButtonEvent");
    Frames(30);
    DialogEventFriend* d = Dialog();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->Show);
    EXPECT_TRUE(CommonObjectScript::isViewPoppup);
    for (int n = 1; n <= DialogEventFriend::RewardCount; n++)
        EXPECT_EQ(Active("DialogEventFriend/Main/Button" + std::to_string(n)), n <= 2) << n;

    Click("DialogEventFriend/Main/Button2/Get");
    // Two refusals are tried: one while the claim's effect may still be running, one after two
    // frames. Neither may depend on the button being hidden.
    EXPECT_FALSE(d->ButtonBuy(2)) << "a second tap in the same frame";
    Frames(2);
    EXPECT_FALSE(d->ButtonBuy(2)) << "a tap after the effect";
    EXPECT_EQ(VariableSystem::diamond, 13) << "reward 2 pays 5 diamonds once";
    EXPECT_EQ(RewardState(2), 1);
    EXPECT_FALSE(Active("DialogEventFriend/Main/Button2/Get"));
    EXPECT_TRUE(Active("DialogEventFriend/Main/Button2/Complete"));
    EXPECT_TRUE(Badge()) << "reward 1 still waits";
    EXPECT_FALSE(d->ButtonBuy(3)) << "a locked reward pays nothing";

    EXPECT_TRUE(d->ButtonBuy(1));
    EXPECT_EQ(VariableSystem::diamond, 14);
    EXPECT_FALSE(Badge());

    // A new run of the game: the claims are where the store has them.
    Restart();
    // The states are read again after the restart, so a claim kept only in memory would show up as
    // a failure.
    EXPECT_EQ(RewardState(1), 1);
    EXPECT_EQ(RewardState(2), 1);
    // The balance is taken anew here, so the check compares only what this last claim does to it.
    const int diamonds = VariableSystem::diamond;
    EXPECT_FALSE(d->ButtonBuy(2));
    EXPECT_EQ(VariableSystem::diamond, diamonds);
}

TEST_F(SocialFriendEventTest, TheDialogClosesByItsButtonAndTheBackKey)
{
    PlayerPrefs::SetInt(DialogEventFriend::key_data_total_friend, 2);
    OpenMap();
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "close button");
        MissionControl::Current()->ButtonEvent();
        Frames(30);
        ASSERT_TRUE(Dialog()->Show);
        if (backKey)
            Frame("Escape");
        else
            Click("DialogEventFriend/Main/Close");
        Frames(30);
        EXPECT_FALSE(Dialog()->Show);
        EXPECT_FALSE(CommonObjectScript::isViewPoppup);
        // The back key must be used up by the dialog; if it also reached the map, the scene would
        // change.
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Mission");
    }
}

TEST_F(SocialFriendEventTest, TheDialogSpeaksThePlayersLanguage)
{
    PlayerPrefs::SetInt(DialogEventFriend::key_data_total_friend, 31);
    // Reward 1 is stored as claimed and reward 2 is only unlocked, so one opening shows both the
    // Complete and the Get label.
    PlayerPrefs::SetInt(DialogEventFriend::RewardKey(1), 1);
    std::set<std::string> seen;
    for (const char* language : {"English", "Vietnamese", "Chinese"}) {
        SCOPED_TRACE(language);
        VariableSystem::language = language;
        // The map is opened again for each language, after the language is set, so its texts are
        // built from the new one.
        OpenMap();
        MissionControl::Current()->ButtonEvent();
        Frames(30);
        const LanguageDictionary& text = *MissionControl::Language;
        EXPECT_EQ(Text("DialogEventFriend/Main/Button2/Get/Label"), text["Get"]);
        std::string all;
        for (const char* path : {"DialogEventFriend/Main/Logo/name", "DialogEventFriend/Main/Info", "DialogEventFriend/Main/Status",
                                 "DialogEventFriend/Main/Button1/Text", "DialogEventFriend/Main/Button1/Complete/Label"}) {
            EXPECT_FALSE(Text(path).empty()) << path;
            all += Text(path) + "|";
        }
        seen.insert(all);
    }
    // All texts of a language are joined into one string, so three different strings mean no
    // language fell back entirely to another's.
    EXPECT_EQ(seen.size(), 3u) << "each language its own texts";
    VariableSystem::language = "English";
    MissionControl::LoadLanguage();
}

// A friend list longer than the stored count stores it and unlocks on the next frame.
TEST_F(SocialFriendEventTest, MoreFriendsWhoPlayUnlockARewardOnTheNextFrame)
{
    AnswerLoginAsAnn();
    fake.Answer("/v2.2/me/friends", R"({"data":[{"id":"7","name":"Bo"},{"id":"8","name":"Cy"},{"id":"9","name":"Di"}]})");
    LogIn("42");
    // The dialog stands alone without the map, so the unlocking seen below comes from its own
    // frames.
    ASSERT_NE(engine::Templates::Instantiate(DialogEventFriend::templatePath), nullptr);
    EXPECT_EQ(RewardState(1), -1);
    MissionControl::GetFriendsList();
    // Waits for both signs: the reward is stored as unlocked and the pending flag has been taken
    // down again.
    ASSERT_TRUE(FramesUntil([] { return !DialogEventFriend::hasEvent && RewardState(1) == 0; }));
    EXPECT_EQ(PlayerPrefs::GetInt(DialogEventFriend::key_data_total_friend), 3);
    // Three friends pass the limit of reward 1 but not that of reward 2, which needs 31.
    EXPECT_EQ(RewardState(2), -1);
    // The same list again changes nothing: the count only grows.
    MissionControl::GetFriendsList();
    Settle();
    EXPECT_FALSE(DialogEventFriend::hasEvent);
}

} // namespace
