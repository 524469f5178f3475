/*
 * Ends a mission: rates the money, pays diamonds, saves the score and presents the result panel.
 * ShowResult is the way in; isEndGame stops a second pass, and the work goes to Show of the
 * current dialog if the scene has one. Show settles and saves everything at once and leaves only
 * the presentation to the coroutine Present. Both buttons meet in Close, which shrinks the panel
 * and continues with Leave or ConfirmTryAgain. Tween and confirmation callbacks hold the object's
 * id instead of a pointer, since the dialog may be gone when they run.
 */
#include "core/DialogResult.h"

#include "ads/AD.h"
#include "ads/AdvertisingSystem.h"
#include "core/CommonObjectScript.h"
#include "core/ConfirmBox.h"
#include "core/DString.h"
#include "core/DialogTask.h"
#include "core/ItemTask.h"
#include "core/Lifecycle.h"
#include "core/LoadingScene.h"
#include "core/MissionData.h"
#include "core/MissionModifiers.h"
#include "core/MissionProgress.h"
#include "core/MissionTexts.h"
#include "core/VariableSystem.h"
#include "engine/Ease.h"
#include "engine/Grid.h"
#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/StateTable.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/Toggle.h"
#include "engine/Tween.h"
#include "engine/Widget.h"
#include "presentation/AudioControl.h"

#include <algorithm>

namespace {

// Caps the follow-up mission: finishing 41 leads to 42, finishing 100 stays at 100.
constexpr int kMaxMission = 100;
// The result panel is drawn from this depth up, over the heads-up display.
constexpr int rowDepth = 200;

engine::Object* ChildAt(engine::Transform& root, const char* path)
{
    engine::Transform* t = root.Find(path);
    return t ? &t->gameObject() : nullptr;
}

// The rows' template is drawn for the task list; over the result they go on its depths.
void RaiseDepth(engine::Transform& t, int by)
{
    // Adds to the depth instead of setting it, so the widgets of a row keep their order among
    // themselves: 3 and 4 become 203 and 204 with rowDepth. A second call on the same row would
    // raise it again.
    for (auto* w : t.gameObject().GetComponents<engine::Widget>()) w->depth += by;
    for (engine::Transform* child : t.children()) RaiseDepth(*child, by);
}

// For callbacks that kept only an id; does nothing if the object no longer exists.
void Destroy(std::uint64_t id)
{
    if (engine::Object* o = engine::Object::FindById(id)) engine::Object::Destroy(o);
}

} // namespace

// A duplicate rejected by Awake can still carry the tag for a while, so discarded and destroyed
// objects are passed over.
DialogResult* DialogResult::Current()
{
    for (engine::Object* o : engine::Object::FindObjectsWithTag(tag))
        if (auto* d = o->GetComponent<DialogResult>(); d && !o->isDestroyed() && !d->discarded_) return d;
    return nullptr;
}

// Both thresholds are inclusive. With twoStar 1000 and threeStar 2000, a completed mission with
// 999 earns 1 star, 1000 earns 2 and 2000 earns 3. An incomplete one earns 0 whatever the money.
int DialogResult::StarsFor(bool complete, std::int64_t money, std::int64_t twoStar, std::int64_t threeStar)
{
    if (!complete) return 0;
    if (money < twoStar) return 1;
    return money < threeStar ? 2 : 3;
}

void DialogResult::ShowResult()
{
    if (CommonObjectScript::isEndGame) return;
    // Set before Show runs, so a further call made while the result is being worked out returns at
    // once. The counter also rises when the scene has no dialog.
    CommonObjectScript::isEndGame = true;
    ++showResultCount;
    if (DialogResult* dialog = Current())
        dialog->Show();
    else
        engine::Log::Info("mission over (no result dialog in this scene)");
}

void DialogResult::Register()
{
    // Dialogs left from the previous round go when a mission starts or is replayed, so their
    // stars, flags and closing state cannot carry over into the new one.
    Lifecycle::OnRaise("mission dialogs", Lifecycle::MissionStarted | Lifecycle::MissionReplayed, [] {
        for (engine::Object* o : engine::Object::FindObjectsWithTag(tag)) engine::Object::Destroy(o);
        if (engine::Object* ask = engine::Object::Find("DialogAskResult")) engine::Object::Destroy(ask);
    });
}

void DialogResult::Awake()
{
    // The mission's result dialog is already there.
    if (!engine::Object::KeepOnlyOneTagged(gameObject(), tag)) {
        // The mark makes Current() skip this duplicate. Returning here leaves its handlers and
        // parts unset.
        discarded_ = true;
        return;
    }
    engine::Transform& root = transform();
    bgBlack = ChildAt(root, "BgBlack");
    bgMain = ChildAt(root, "Main");
    particleWin = ChildAt(root, "ParticleWin");
    missionFail = ChildAt(root, "Main/MissionFail");
    star1 = ChildAt(root, "Main/Star1/On");
    star2 = ChildAt(root, "Main/Star2/On");
    star3 = ChildAt(root, "Main/Star3/On");
    if (engine::Object* o = ChildAt(root, "Main/Title")) lbTitle = o->GetComponent<engine::Label>();
    if (engine::Object* o = ChildAt(root, "Main/RewardValue")) lbReward = o->GetComponent<engine::Label>();
    if (engine::Object* o = ChildAt(root, "Main/RewardCustomerValue")) lbRewardCustomer = o->GetComponent<engine::Label>();
    if (engine::Object* o = ChildAt(root, "Main/Grid")) grid = o->GetComponent<engine::Grid>();
    AddHandler("OkButton", [this] { OkButton(); });
    AddHandler("TryAgainButton", [this] { TryAgainButton(); });
    // Everything starts hidden; Show and Present switch the parts on in turn. A part the layout
    // lacks is null and is skipped.
    for (engine::Object* o : {bgBlack, bgMain, particleWin, missionFail, star1, star2, star3})
        if (o) o->SetActive(false);
}

void DialogResult::SetText(const char* path, const std::string& text)
{
    engine::Object* o = ChildAt(transform(), path);
    if (auto* l = o ? o->GetComponent<engine::Label>() : nullptr) l->SetText(text);
}

void DialogResult::Show()
{
    isShow = true;
    const int mission = VariableSystem::mission;
    const StarMission& stars = MissionData::starMission;
    // Taken before the modifiers are reset and MissionEnded is raised, so whatever those do to the
    // balance cannot change the rating, the shown score or the saved one.
    const std::int64_t money = CommonObjectScript::dollar;

    // 1. The game runs on; the modifiers bought for this mission end with it.
    engine::Time::SetTimeScale(1);
    MissionModifiers::ResetAllItem();
    Lifecycle::Raise(Lifecycle::MissionEnded);
    LoadingScene::HideLoadingScene();
    CommonObjectScript::isViewPoppup = true;

    // 2-3. Stars and their reward.
    star = StarsFor(DialogTask::complete, money, stars.twoStar, stars.threeStar);
    // Stars 1 to 3 map to reward entries 0 to 2; without a star there is no entry to read, hence
    // the 0.
    reward = star > 0 ? stars.reward[static_cast<std::size_t>(star - 1)] : 0;
    if (star > 0) {
        if (particleWin) particleWin->SetActive(true);
        MissionProgress::PostCurrentMission(std::min(mission + 1, kMaxMission));
        AudioControl::AddHeart(1);
        AudioControl::DPlaySound("Thang");
    } else {
        AudioControl::DPlaySound("Thua");
    }

    // 4. A plot popup of the farm would stay open over the result.
    if (engine::SceneManager::ActiveSceneName() == "Farm")
        if (engine::Object* plots = engine::Object::Find("PanelPlant")) plots->SendMessage("CloseKhungItem");

    // 5. Texts.
    SetText("Main/Target", MissionTexts::Text("Require"));
    SetText("Main/Score", MissionTexts::Text("Your_Score"));
    SetText("Main/Reward", MissionTexts::Text("Reward"));
    SetText("Main/Ok/Label", MissionTexts::Text("Ok"));
    SetText("Main/TryAgain/Label", MissionTexts::Text("Try_Again"));
    SetText("Main/RewardCustomer", MissionTexts::Text("Bonus_customer_rate"));
    SetText("Main/LbStar1", MissionTexts::Text("All_target"));
    SetText("Main/LbStar2", DString::ConvertString(stars.twoStar));
    SetText("Main/LbStar3", DString::ConvertString(stars.threeStar));
    SetText("Main/ScoreValue", DString::ConvertString(money));
    if (lbTitle) lbTitle->SetText(MissionTexts::Text("MISSION") + " " + std::to_string(mission));

    // 7. The task rows as they ended.
    CopyRows();
    if (DialogTask* task = DialogTask::Current()) task->HideButton();

    // 8. A replay that earns no more stars than before pays one diamond.
    if (star > 0 && MissionProgress::BestStar(mission) >= star) reward = 1;

    // 9. Diamonds: the stars' reward, then the customer-rating bonus, also for a failed mission.
    rewardCustomer = CommonObjectScript::rewardCustomerRate;
    VariableSystem::AddDiamond(reward);
    VariableSystem::AddDiamond(rewardCustomer);
    VariableSystem::isNeedUpdateValueDiamond = true;
    engine::Log::Info("CONG KIM CUONG -------------------- reward " + std::to_string(reward) +
                      " CommonObjectScript.rewardCustomerRate " + std::to_string(rewardCustomer));

    // 10. Recorded in the frame the result is decided, so a kill right after keeps it.
    MissionProgress::UpdateMissionScore(money, star, mission, 1);
    if (star >= 1) {
        // Never behind the player's current mission, never beyond the last one.
        MissionProgress::SetMeCurrentMission(std::min(mission + 1, kMaxMission));
        MissionProgress::SaveMissionDataCache(true);
    } else {
        MissionProgress::SaveMissionDataCache(false);
    }

    // 11.
    if (lbReward) lbReward->SetText(std::to_string(reward));
    if (lbRewardCustomer) lbRewardCustomer->SetText(std::to_string(rewardCustomer));

    // 6. The panel and its stars, after a second of real time.
    if (bgBlack) bgBlack->SetActive(true);
    // Rewards and saving are finished by now, so if the dialog is destroyed during the wait only
    // the presentation is lost.
    StartCoroutine(Present(gameObject().id()));
}

// Rebuilds the task list inside the result panel from fresh instances of the row template. The
// originals stay with DialogTask, which clears them itself when the result is left.
void DialogResult::CopyRows()
{
    if (!grid) return;
    // Clears earlier rows first, even when there is no task list to copy from.
    for (auto& child : grid->transform().children()) engine::Object::Destroy(&child->gameObject());
    DialogTask* task = DialogTask::Current();
    if (!task) return;
    for (::ItemTask* row : task->rows()) {
        engine::Object* o = engine::Templates::Instantiate(::ItemTask::templatePath, &grid->gameObject());
        ::ItemTask* copy = o ? o->GetComponent<::ItemTask>() : nullptr;
        if (!copy) continue;
        RaiseDepth(o->transform, rowDepth);
        copy->SetData(row->content, row->Record());
        // Copied before Refresh, so that it works with the values of the source row.
        copy->typeShow1 = row->typeShow1;
        copy->key = row->key;
        copy->Refresh();
        copy->onTrack = false;
        if (copy->lbPace) copy->lbPace->gameObject().SetActive(false);
        copy->SetLargeText(task->largeText());
        // The tick follows the finish flag of the source row and is not worked out again on the
        // copy.
        if (copy->togComplete) copy->togComplete->SetIsOn(row->finish, false);
    }
    grid->Reposition();
}

// Waits in real time and uses unscaled tweens, because the game clock is stopped partway through
// and scaled ones would stand still with it.
engine::Routine DialogResult::Present(std::uint64_t self)
{
    co_await engine::WaitForSecondsRealtime{1};
    // The id test must come first: closing_ is a member and may only be read while the object
    // still exists. closing_ is true if a button was handled during the first second; the panel
    // must not open then.
    if (!engine::Object::FindById(self) || closing_) co_return;
    // The clock stops only now, so the scene keeps moving for the second before the panel appears.
    engine::Time::SetTimeScale(0);
    if (bgMain) {
        bgMain->SetActive(true);
        engine::Tween::ScaleTo(bgMain, 1, 0.4f).From(0).Ease(engine::Ease::OutBack).Unscaled();
    }
    // As long as the panel's scale tween, so the stars or the failure mark start once it has
    // reached full size.
    co_await engine::WaitForSecondsRealtime{0.4f};
    // A failed mission gets the failure mark, shrinking from eight times its size while it fades
    // in, and no stars.
    if (star == 0) {
        if (missionFail) {
            missionFail->SetActive(true);
            engine::Tween::ScaleTo(missionFail, 1, 0.5f).From(8).Ease(engine::Ease::InOutQuart).Unscaled();
            engine::Tween::FadeTo(missionFail, 1, 0.5f, true).From(0).Unscaled();
        }
        co_return;
    }
    // The first star needs no test, as star is at least 1 here. With star = 2, star1 and star2
    // land half a second apart and the loop ends at star3.
    for (engine::Object* s : {star1, star2, star3}) {
        if (s == star2 && star < 2) break;
        if (s == star3 && star < 3) break;
        if (!s) continue;
        s->SetActive(true);
        engine::Tween::ScaleTo(s, 1, 0.5f).From(8).Ease(engine::Ease::OutExpo).Unscaled();
        co_await engine::WaitForSecondsRealtime{0.5f};
    }
}

void DialogResult::Close(bool tryAgain)
{
    // Holds for both buttons: once one is accepted, further clicks are ignored while the panel
    // shrinks, so only one of the two continuations runs.
    if (closing_) return;
    closing_ = true;
    AdvertisingSystem::Control(AD::Native, "102");
    AudioControl::DPlaySound("Click 1");
    CommonObjectScript::isViewPoppup = false;
    // Undoes the stop made by Present, which would otherwise last into the next scene.
    engine::Time::SetTimeScale(1);
    const std::uint64_t self = gameObject().id();
    auto done = [self, tryAgain] {
        engine::Object* o = engine::Object::FindById(self);
        DialogResult* d = o ? o->GetComponent<DialogResult>() : nullptr;
        if (!d) return;
        tryAgain ? d->ConfirmTryAgain() : d->Leave();
    };
    if (bgMain && bgMain->activeSelf()) {
        // Ends an opening tween that may still be running, so that two tweens do not pull the
        // scale in opposite directions.
        engine::Tween::KillTarget(bgMain);
        engine::Tween::ScaleTo(bgMain, 0, 0.4f).Ease(engine::Ease::InBack).Unscaled().OnComplete(done);
    } else {
        // The panel has not been opened yet, so there is nothing to shrink and the next step
        // follows directly.
        done();
    }
}

void DialogResult::OkButton() { Close(false); }
void DialogResult::TryAgainButton() { Close(true); }

// The last step after OK, and also after a try-again question that was declined or could not be
// created. On those two routes RemoveAllItem has already run once in ConfirmTryAgain.
void DialogResult::Leave()
{
    if (DialogTask* task = DialogTask::Current()) task->RemoveAllItem();
    for (engine::Object* o : {bgBlack, bgMain, particleWin}) if (o) o->SetActive(false);
    isShow = false;
    LoadingScene::ShowLoadingScene("Mission", true);
    engine::Object::Destroy(&gameObject());
}

void DialogResult::ConfirmTryAgain()
{
    if (DialogTask* task = DialogTask::Current()) task->RemoveAllItem();
    // Only the panel is hidden: bgBlack stays up behind the question, and the dialog object stays
    // alive because both answers look it up by id.
    if (bgMain) bgMain->SetActive(false);
    engine::Object* parent = transform().parent() ? &transform().parent()->gameObject() : nullptr;
    engine::Object* copy = engine::Templates::Instantiate(DialogConfirm, parent);
    ConfirmBox* box = copy ? copy->GetComponent<ConfirmBox>() : nullptr;
    if (!box) {
        // No question to ask: back to the map rather than a screen without a way out.
        engine::Log::Error("result: no confirmation dialog at \"" + DialogConfirm + "\"");
        Leave();
        return;
    }
    const std::uint64_t self = gameObject().id();
    // The first callback is the yes answer: it raises TryAgain before the map is loaded and then
    // removes the dialog. The second is the refusal and takes the normal way out through Leave.
    box->ShowDialog(
        MissionTexts::Text("Try_Again"), MissionTexts::Text("try_again_detail"),
        [self] {
            // The areas forget what they built; the map reopens this mission's briefing.
            Lifecycle::Raise(Lifecycle::TryAgain);
            engine::Time::SetTimeScale(1);
            LoadingScene::ShowLoadingScene("Mission", true);
            Destroy(self);
        },
        [self] {
            engine::Object* o = engine::Object::FindById(self);
            if (DialogResult* d = o ? o->GetComponent<DialogResult>() : nullptr) d->Leave();
        });
}

void DialogResult::Update()
{
    // Back on the map without a result shown (the mission was quit): the dialog goes.
    if (!isShow && engine::SceneManager::ActiveSceneName() == "Mission") {
        engine::Object::Destroy(&gameObject());
        return;
    }
#ifdef TILLMART_DEV_KEYS
    // Developer key: the result at once (does nothing once the mission is over).
    if (engine::Input::GetKeyDown("D") && CommonObjectScript::Current() &&
        engine::SceneManager::ActiveSceneName() != "Mission")
        ShowResult();
#endif
}

void DialogResult::DeclareState()
{
    engine::StateTable t("result");
    t.Int("star", star, 0, 3).ResetOn(Lifecycle::Mission, 0);
    t.Int("reward", reward, 0, INT_MAX).ResetOn(Lifecycle::Mission, 0);
    t.Int("rewardCustomer", rewardCustomer, 0, 2).ResetOn(Lifecycle::Mission, 0);
    // Reset per run and not per mission, so it adds up the results of successive missions.
    t.Int("showResultCount", showResultCount, 0, INT_MAX).ResetOn(Lifecycle::Run, 0);
    // isShow belongs to a dialog object, not to the class, so it is reached through Current() each
    // time; the text stands in when there is no dialog.
    auto dialog = t.Instances<DialogResult>(&DialogResult::Current, "no result dialog");
    dialog.Bool("isShow", &DialogResult::isShow);
}
