/*
 * Keeps one list of target rows and works out from them whether the mission's targets are met.
 * Rows come in through AddItemTask before the mission start is raised, or from the hook in
 * Register when none did. Update then refreshes each row, folds the finish flags into the static
 * complete, and sends ShowDialog to DialogAskResult at most once until checkShowAskResult is
 * cleared. Show and HideButton slide the panel, and Hidden cleans up after the slide out. Closing
 * clears isShow at once, while isEnable stays set until Hidden runs.
 */
#include "core/DialogTask.h"

#include "core/CommonObjectScript.h"
#include "core/DString.h"
#include "core/ItemAbstract.h"
#include "core/ItemTask.h"
#include "core/Lifecycle.h"
#include "core/LotterySpins.h"
#include "core/MissionData.h"
#include "core/MissionTargets.h"
#include "core/MissionTexts.h"
#include "core/VariableSystem.h"
#include "engine/Ease.h"
#include "engine/Grid.h"
#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/StateTable.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/Tween.h"

#include <nlohmann/json.hpp>

namespace {

// The list waits off screen to the left and slides in to its place.
constexpr float kHiddenX = -1280;
constexpr float kSlideSeconds = 0.4f;

engine::Object* ChildAt(engine::Transform& root, const char* path)
{
    engine::Transform* t = root.Find(path);
    return t ? &t->gameObject() : nullptr;
}

engine::Label* LabelAt(engine::Transform& root, const char* path)
{
    engine::Object* o = ChildAt(root, path);
    return o ? o->GetComponent<engine::Label>() : nullptr;
}

} // namespace

// Passes over copies that are destroyed or were discarded in Awake, since a surplus copy can still
// carry the tag. Returns null when no usable list is left.
DialogTask* DialogTask::Current()
{
    for (engine::Object* o : engine::Object::FindObjectsWithTag(tag))
        if (auto* d = o->GetComponent<DialogTask>(); d && !o->isDestroyed() && !d->discarded_) return d;
    return nullptr;
}

DialogTask* DialogTask::Instance()
{
    // An existing list is reused before the template is touched, so repeated calls don't pile up
    // copies. The result is still null when the template is absent, so callers have to check it.
    if (DialogTask* d = Current()) return d;
    if (!engine::Templates::Has(templatePath)) return nullptr;
    engine::Object* o = engine::Templates::Instantiate(templatePath);
    return o ? o->GetComponent<DialogTask>() : nullptr;
}

void DialogTask::Register()
{
    Lifecycle::OnRaise("task list", Lifecycle::MissionStarted, [] {
        DialogTask* d = Instance();
        if (!d) return;
        // The briefing fills the list right before the start; a start without it (the
        // script command, the start-up shortcut) gets the mission's own rows.
        if (!d->rowsFresh_) d->FillFromMission();
        // Using up the flag here makes the next start refill the list, unless new rows are added
        // before it.
        d->rowsFresh_ = false;
        d->checkShowAskResult = false;
    });
}

void DialogTask::Awake()
{
    // One list for the run: a copy made later goes.
    if (!engine::Object::KeepOnlyOneTagged(gameObject(), tag)) {
        // Current and Update both test this flag, so a surplus copy neither answers for the list
        // nor overwrites the static complete.
        discarded_ = true;
        return;
    }
    engine::Object::DontDestroyOnLoad(&gameObject());
    engine::Transform& root = transform();
    main = ChildAt(root, "Main");
    bgColider = ChildAt(root, "BgColider");
    Spriterblack = ChildAt(root, "Spriterblack");
    if (engine::Object* g = ChildAt(root, "Main/Grid")) grid = g->GetComponent<engine::Grid>();
    tip = LabelAt(root, "Main/Tip");
    lbStar1 = LabelAt(root, "Main/LbStar1");
    lbStar2 = LabelAt(root, "Main/LbStar2");
    lbStar3 = LabelAt(root, "Main/LbStar3");
    star1 = ChildAt(root, "Main/Star1/On");
    star2 = ChildAt(root, "Main/Star2/On");
    star3 = ChildAt(root, "Main/Star3/On");
    AddHandler("HideButton", [this] { HideButton(); });
    if (main) {
        // Parked and inactive from the start; Show activates the panel before it slides in.
        main->transform.localPosition.x = kHiddenX;
        main->SetActive(false);
    }
    if (bgColider) bgColider->SetActive(false);
    if (Spriterblack) Spriterblack->SetActive(false);
}

void DialogTask::AddItemTask(const std::string& content, ItemAbstract* item)
{
    engine::Object* parent = grid ? &grid->gameObject() : &gameObject();
    engine::Object* o = engine::Templates::Instantiate(::ItemTask::templatePath, parent);
    ::ItemTask* row = o ? o->GetComponent<::ItemTask>() : nullptr;
    if (!row) return;
    row->SetData(content, item);
    row->SetLargeText(largeText_);
    rows_.push_back(row);
    // Tells the mission start hook that rows are already there. FillFromMission comes through here
    // too and therefore has to clear the flag afterwards.
    rowsFresh_ = true;
    // A new row may be unmet, so the old verdict is dropped until Update has looked at the whole
    // list again.
    complete = false;
    checkShowAskResult = false;
    if (grid) grid->Reposition();
}

void DialogTask::RemoveAllItem()
{
    // The pointers are cleared along with the objects, because Update calls Refresh on whatever
    // rows_ still holds.
    for (::ItemTask* row : rows_) engine::Object::Destroy(&row->gameObject());
    rows_.clear();
    complete = false;
}

void DialogTask::FillFromMission()
{
    RemoveAllItem();
    for (const MissionTargets::Target& t : MissionTargets::List()) {
        // Set before the row is built, because an item can answer getTarget by typeShow: a
        // FieldFarm gives its target number when it is nonzero and its target level when it is 0.
        t.item->typeShow = t.typeShow;
        AddItemTask(t.text, t.item);
    }
    // Filled here, not by a briefing: the next start without one fills it again.
    rowsFresh_ = false;
}

void DialogTask::ApplyTextSize()
{
    // Read again at each Show, so a changed setting takes effect the next time the list opens;
    // largeText_ also sizes rows added later. Any stored value but 1 means normal size.
    largeText_ = engine::PlayerPrefs::GetInt(key_text_size, 0) == 1;
    for (::ItemTask* row : rows_) row->SetLargeText(largeText_);
    if (tip) tip->fontSize = largeText_ ? 25 : 20;
}

void DialogTask::Show()
{
    ApplyTextSize();
    isShow = true;
    isEnable = true;
    // Remembered so that Update ignores closing input for the rest of this frame.
    shownFrame_ = engine::Time::frameCount();
    CommonObjectScript::isViewPoppup = true;
    if (bgColider) bgColider->SetActive(true);
    if (Spriterblack) Spriterblack->SetActive(true);
    if (main) {
        main->SetActive(true);
        // A slide out may still be running; it is stopped before the panel is put back at the left
        // edge, or two tweens would pull at the same position.
        engine::Tween::KillTarget(main);
        main->transform.localPosition.x = kHiddenX;
        // Unscaled, so the slide also runs while game time is stopped.
        engine::Tween::MoveXTo(main, 0, kSlideSeconds).Ease(engine::Ease::OutQuart).Unscaled();
    }
    RefreshStars();
    const bool vietnamese = VariableSystem::language == "Vietnamese";
    if (tip) {
        const bool hasTip = !MissionData::tip_en.empty();
        tip->gameObject().SetActive(hasTip);
        if (hasTip)
            tip->SetText(vietnamese ? "Mẹo: " + MissionData::tip_vi
                                    : DString::ForLanguage("Tip: ", "Mẹo: ", "提示：") + MissionData::tip_en);
    }
    if (lbStar1) lbStar1->SetText(MissionTexts::Text("All_target"));
    if (lbStar2) lbStar2->SetText(DString::ConvertString(MissionData::starMission.twoStar));
    if (lbStar3) lbStar3->SetText(DString::ConvertString(MissionData::starMission.threeStar));
    if (grid) grid->Reposition();
}

void DialogTask::HideButton()
{
    // Makes a second call during the slide out harmless: the tutorial isn't advanced twice and the
    // tween isn't restarted.
    if (!isShow) return;
    isShow = false;
    // Closing the list is a step of the farm tutorial.
    if (CommonObjectScript* common = CommonObjectScript::Current()) common->AdvanceFarmGuideText();
    if (!main) {
        Hidden();
        return;
    }
    engine::Tween::KillTarget(main);
    // The callback runs later, so it looks the object up by id instead of holding a pointer that
    // may be dead by then.
    const std::uint64_t self = gameObject().id();
    engine::Tween::MoveXTo(main, kHiddenX, kSlideSeconds).Ease(engine::Ease::InQuart).Unscaled().OnComplete([self] {
        engine::Object* o = engine::Object::FindById(self);
        if (DialogTask* d = o ? o->GetComponent<DialogTask>() : nullptr) d->Hidden();
    });
}

void DialogTask::Hidden()
{
    // If the list was opened again in the meantime, a late call must not hide it.
    if (isShow) return;
    isEnable = false;
    // Cleared only now: the back key that closed the list must not also open the pause.
    // The end-early question and the result that took over keep the flag.
    if (!CommonObjectScript::isViewComplete && !CommonObjectScript::isEndGame) CommonObjectScript::isViewPoppup = false;
    if (bgColider) bgColider->SetActive(false);
    if (Spriterblack) Spriterblack->SetActive(false);
    if (main) main->SetActive(false);
}

void DialogTask::RefreshStars()
{
    const StarMission& s = MissionData::starMission;
    // A mission with no star thresholds and no first reward shows no stars, even when complete.
    const bool hasStars = s.twoStar > 0 || s.threeStar > 0 || s.reward[0] > 0;
    countStar = 0;
    if (hasStars && complete) {
        countStar = 1;
        // The thresholds are nested, so the third star also needs the second. With every target
        // met, twoStar 500 and threeStar 800, 450 dollars give one star, 600 give two and 800 give
        // three.
        if (CommonObjectScript::dollar >= s.twoStar) {
            countStar = 2;
            if (CommonObjectScript::dollar >= s.threeStar) countStar = 3;
        }
    }
    if (star1) star1->SetActive(countStar >= 1);
    if (star2) star2->SetActive(countStar >= 2);
    if (star3) star3->SetActive(countStar >= 3);
}

void DialogTask::Update()
{
    if (discarded_) return;
    for (::ItemTask* row : rows_) row->Refresh();
    // Once the game has ended complete is frozen, so later changes to the rows can't alter it.
    if (!CommonObjectScript::isEndGame) {
        // Starts false for an empty list, so a mission without rows doesn't count as complete.
        bool all = !rows_.empty();
        for (::ItemTask* row : rows_) all = all && row->finish;
        complete = all;
    }

    // The spin is tested before the latch is set, so targets met during a lottery spin still bring
    // up the question once it ends.
    if (complete && !CommonObjectScript::isEndGame && !LotterySpins::IsSpinning() && !checkShowAskResult) {
        // Set before the guide and scene checks, so this runs once and not on every frame in which
        // the targets stay met.
        checkShowAskResult = true;
        if (!CommonObjectScript::isGuide && engine::SceneManager::ActiveSceneName() != "Mission")
            if (engine::Object* ask = engine::Object::Find("DialogAskResult")) {
                ask->SendMessage("ShowDialog");
                HideButton();
            }
    }

    if (!isShow) return;
    // Money can change while the list is open, so the stars are worked out again each frame.
    RefreshStars();
    // The touch that opened the list is not the one that closes it.
    if (engine::Time::frameCount() == shownFrame_) return;
    // Holding the pointer anywhere right of x 640 closes the list, without a new press.
    const bool heldRight = engine::Input::GetPointer() && engine::Input::pointerPosition().x > 640;
    if (engine::Input::BackPressed() || heldRight) HideButton();
}

void DialogTask::OnApplicationPause(bool paused)
{
    // Acts on the return to the application, not on leaving it.
    if (!paused && isShow) HideButton();
}

void DialogTask::DeclareState()
{
    using Json = nlohmann::json;
    engine::StateTable t("task");
    // The two static values are reset for each mission, while the entries below are read from the
    // list that Current finds.
    t.Bool("complete", complete).ResetOn(Lifecycle::Mission, false);
    t.Int("countStar", countStar, 0, 3).ResetOn(Lifecycle::Mission, 0);
    auto list = t.Instances<DialogTask>(&DialogTask::Current, "no task list");
    list.Bool("isShow", &DialogTask::isShow);
    list.Bool("checkShowAskResult", &DialogTask::checkShowAskResult);
    list.Custom("rows", [](DialogTask& d) {
        Json rows = Json::array();
        for (::ItemTask* row : d.rows_)
            rows.push_back({{"content", row->content},
                            {"result", row->ResultText()},
                            {"finish", row->finish},
                            {"onTrack", row->onTrack},
                            {"typeShow1", row->typeShow1},
                            {"key", row->key}});
        return rows;
    });
    list.Custom("largeText", [](DialogTask& d) { return Json(d.largeText_); });
}
