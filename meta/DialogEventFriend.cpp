/*
 * Pays diamonds as the stored friend count grows, keeping all progress in PlayerPrefs and none in
 * the dialog. CheckEvent turns locked rewards into waiting ones and drives the map's badge,
 * ShowRows draws whatever states are stored, and ButtonBuy moves one reward from waiting to
 * claimed before paying it. Update reacts to the static hasEvent flag, so a new check can be asked
 * for without a pointer to the dialog.
 */
#include "meta/DialogEventFriend.h"

#include "core/CommonObjectScript.h"
#include "core/DString.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PlayerPrefs.h"
#include "engine/StateTable.h"
#include "meta/DiamondEffect.h"
#include "meta/MetaUi.h"
#include "meta/MissionControl.h"
#include "presentation/AudioControl.h"

#include <nlohmann/json.hpp>

namespace {

// Stands for a missing key, so it is never stored: the first value written for a reward is 0.
constexpr int kLocked = -1;

int State(int n) { return engine::PlayerPrefs::GetInt(DialogEventFriend::RewardKey(n), kLocked); }

std::string Row(int n) { return "Main/Button" + std::to_string(n); }

} // namespace

std::string DialogEventFriend::RewardKey(int n) { return "EventFriend" + std::to_string(n); }

DialogEventFriend::DialogEventFriend()
{
    look.openSeconds = 0.3f;
    look.closeSeconds = 0.3f;
}

void DialogEventFriend::Awake()
{
    DialogAbs::Awake();
    // The flag is static and may be left over from an earlier dialog; the check at the end of
    // Awake covers whatever it announced.
    hasEvent = false;
    main = Child("Main");
    black = Child("BgBlack");
    BodyText(ChildLabel("Main/Info"));
    AddHandler("ButtonClose", [this] { HideDialog(); });
    // n is captured by value, so each button keeps its own reward number after the loop.
    for (int n = 1; n <= RewardCount; n++) AddHandler("ButtonBuy" + std::to_string(n), [this, n] { ButtonBuy(n); });
    if (!engine::PlayerPrefs::HasKey(key_data_total_friend)) engine::PlayerPrefs::SetInt(key_data_total_friend, 0);
    CheckEvent();
}

bool DialogEventFriend::CheckEvent()
{
    const int friends = engine::PlayerPrefs::GetInt(key_data_total_friend, 0);
    bool waiting = false;
    for (int n = 1; n <= RewardCount; n++) {
        // The comparison is strict: 30 friends leave the reward with threshold 30 locked, 31
        // unlock it. Testing for locked first keeps a claimed reward from falling back to 0 and
        // being paid again.
        if (State(n) == kLocked && Rewards[n - 1].threshold < friends) engine::PlayerPrefs::SetInt(RewardKey(n), 0);
        const int state = State(n);
        if (state != kLocked && state != 1) waiting = true;
    }
    if (MissionControl* map = MissionControl::Current()) MetaUi::SetActive(&map->gameObject(), "ButtonEvent/Count", waiting);
    return waiting;
}

void DialogEventFriend::Update()
{
    if (!hasEvent) return;
    engine::Log::Info("Has event");
    // Runs before ShowRows, which reads only stored states. A hidden dialog needs no redraw here
    // because ShowDialog checks and draws again.
    CheckEvent();
    hasEvent = false;
    if (Show) ShowRows();
}

void DialogEventFriend::ShowDialog(CallBackShowDialog callback)
{
    const LanguageDictionary& text = *MissionControl::Language;
    SetText("Main/Logo/name", DString::ForLanguage("Friends who play", "Bạn bè cùng chơi", "一起玩的好友"));
    SetText("Main/Info", DString::ForLanguage("The more of your friends play, the more diamonds you get. Each reward is paid once.",
                                              "Càng nhiều bạn bè cùng chơi, bạn càng nhận nhiều kim cương. Mỗi phần thưởng chỉ nhận một lần.",
                                              "一起玩的好友越多，钻石就越多。每份奖励只能领取一次。"));
    for (int n = 1; n <= RewardCount; n++) SetText(Row(n) + "/Get/Label", text["Get"]);
    CommonObjectScript::isViewPoppup = true;
    CheckEvent();
    ShowRows();
    // When the dialog is already up, only its texts and rows are refreshed and the callback is not
    // passed on.
    if (!Show) DialogAbs::ShowDialog(std::move(callback));
}

void DialogEventFriend::ShowRows()
{
    const int friends = engine::PlayerPrefs::GetInt(key_data_total_friend, 0);
    // Becomes the threshold of the first locked reward, the nearest one since thresholds ascend; 0
    // means none is locked. With 31 friends rewards 1 and 2 are unlocked, so the status line names
    // 50.
    int next = 0;
    for (int n = 1; n <= RewardCount; n++) {
        const int state = State(n);
        const Reward& r = Rewards[n - 1];
        MetaUi::SetActive(&gameObject(), Row(n), state != kLocked);
        MetaUi::SetActive(&gameObject(), Row(n) + "/Get", state == 0);
        MetaUi::SetActive(&gameObject(), Row(n) + "/Complete", state == 1);
        const std::string more = std::to_string(r.threshold);
        SetText(Row(n) + "/Text", DString::ForLanguage("More than " + more + (r.threshold == 1 ? " friend" : " friends"),
                                                      "Hơn " + more + " bạn", "超过" + more + "位好友"));
        SetText(Row(n) + "/Amount", "+" + std::to_string(r.diamonds));
        SetText(Row(n) + "/Complete/Label", DString::ForLanguage("Received", "Đã nhận", "已领取"));
        if (state == kLocked && next == 0) next = r.threshold;
    }
    const std::string count = std::to_string(friends);
    std::string status = DString::ForLanguage("Friends who play: " + count, "Bạn bè cùng chơi: " + count, "一起玩的好友：" + count);
    if (next > 0) {
        const std::string more = std::to_string(next);
        status += DString::ForLanguage(". Next reward at more than " + more + ".", ". Phần thưởng tiếp theo khi hơn " + more + " bạn.",
                                       "。超过" + more + "位好友可领取下一份奖励。");
    }
    SetText("Main/Status", status);
}

bool DialogEventFriend::ButtonBuy(int n)
{
    // The range test comes first because n - 1 indexes Rewards below.
    if (n < 1 || n > RewardCount || State(n) != 0) return false;
    AudioControl::DPlaySound("Click 1");
    // Claimed before it pays: a second tap in the same frame finds it claimed.
    engine::PlayerPrefs::SetInt(RewardKey(n), 1);
    MetaUi::SetActive(&gameObject(), Row(n) + "/Get", false);
    MetaUi::SetActive(&gameObject(), Row(n) + "/Complete", true);
    // The button was just hidden, but only its position is used.
    AddDiamond(Rewards[n - 1].diamonds, Child(Row(n) + "/Get"));
    CheckEvent();
    return true;
}

void DialogEventFriend::AddDiamond(int di, engine::Object* parent)
{
    // The effect rises from the reward's button, in the dialog's own space.
    float x = 0, y = 0;
    // Adds up local positions from the button to just below the dialog. A button at (200, 10) in a
    // row at (0, -80) gives (200, -70) if Main sits at the origin; a null parent gives (0, 0).
    // Scale and rotation in between are not counted.
    for (engine::Transform* t = parent ? &parent->transform : nullptr; t && t != &transform(); t = t->parent()) {
        x += t->localPosition.x;
        y += t->localPosition.y;
    }
    DiamondEffect::Spawn(&gameObject(), x, y, di, true);
}

void DialogEventFriend::OnHidden() { CommonObjectScript::isViewPoppup = false; }

void DialogEventFriend::DeclareState()
{
    engine::StateTable t("friendEvent");
    // The lambdas read PlayerPrefs when called, so they need no dialog on the screen.
    t.Computed("friends", [] { return nlohmann::json(engine::PlayerPrefs::GetInt(key_data_total_friend, 0)); });
    for (int n = 1; n <= RewardCount; n++)
        t.Computed("reward" + std::to_string(n), [n] { return nlohmann::json(State(n)); });
}
