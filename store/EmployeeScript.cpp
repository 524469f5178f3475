/*
 * Draws the store's employees and turns touches on the panel into changes of the store
 * controller's data. Start finds the panel's objects and builds a figure for each occupied
 * counter; after that the controller raises changeStaffs flags and LateUpdate answers them by
 * redrawing the counter. Touches go the other way, through StartFix and RemoveStaff.
 * indexPopupOpen holds the open item list (0 to 2 a counter, 3 the gift box, -1 none), and
 * indexPopupConfirm carries the counter from FireStaff to Popup_Fire. While the tutorial runs, a
 * handler accepts just the touch its current step asks for.
 */
#include "store/EmployeeScript.h"

#include "core/CommonObjectScript.h"
#include "core/LoadingScene.h"
#include "core/MissionData.h"
#include "core/VariableSystem.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "presentation/AudioControl.h"
#include "store/CustomerScript.h"
#include "store/ShopCenterScript.h"
#include "store/StoreUi.h"

namespace {
bool Guide() { return CommonObjectScript::isGuide; }
int Mission() { return VariableSystem::mission; }
void Click() { AudioControl::DPlaySound("Click 1"); }

// A null parent gives null, so lookups can be chained, and a missing panel part ends as a null
// pointer that the users of the field test for.
engine::Object* ChildOf(engine::Object* parent, const std::string& path)
{
    if (!parent) return nullptr;
    engine::Transform* t = parent->transform.Find(path);
    return t ? &t->gameObject() : nullptr;
}
}  // namespace

// Prefers the step of a plugged-in tutorial and falls back to the shared index.
int EmployeeScript::GuideStep() { return guideStep ? guideStep() : CommonObjectScript::indexGuide; }

void EmployeeScript::GuideTap()
{
    if (guideTap) guideTap();
}

// Counters step left and up by (-520, 200). Counter 1 with an ordinary figure stands at (120 -
// 520, 200 - 250) = (-400, -50); the two tall figures sit 30 lower, at y = -80.
engine::Vec3 EmployeeScript::FigurePosition(int counter, int type)
{
    const float i = static_cast<float>(counter);
    const std::string name = Staff::getName(type);
    const bool tall = name == "nam" || name == "peter";
    return {120.f - 520.f * i, 200.f * i - (tall ? 280.f : 250.f), 3};
}

// The two names that FigurePosition treats as tall get the smallest scale here; a new tall figure
// has to be added in both places.
engine::Vec3 EmployeeScript::FigureScale(int type)
{
    const std::string name = Staff::getName(type);
    if (name == "nam" || name == "peter") return {470, 470, 95};
    if (name == "sakura") return {500, 500, 105};
    return {510, 510, 100};
}

void EmployeeScript::Awake()
{
    // Buttons of the panel's file; the item and fire buttons tell which one was touched.
    auto sender = [] { return engine::Button::current() ? &engine::Button::current()->gameObject() : nullptr; };
    // The names are the keys the panel's buttons are bound to, so renaming one here cuts off its
    // button. The sender is looked up at the moment of the touch, not when the handler is added.
    AddHandler("BG_Click", [this] { BG_Click(); });
    AddHandler("GiftBox_Click", [this] { GiftBox_Click(); });
    AddHandler("NavigateCity", [this] { NavigateCity(); });
    AddHandler("ItemWeather_Click", [this, sender] { ItemWeather_Click(sender()); });
    AddHandler("Popup_Fire", [this, sender] { Popup_Fire(sender()); });
}

void EmployeeScript::Start()
{
    shopcenter = ShopCenterScript::Current();
    customerScript = CustomerScript::Current();
    CommonObjectScript* common = CommonObjectScript::Current();

    giftBox = ChildOf(&gameObject(), "GiftBox");
    if (giftBox) {
        // The controller sets isUsingItemWeather in StartFirstPart, which runs from its Awake.
        // With no controller the box stays hidden.
        giftBox->SetActive(shopcenter && shopcenter->isUsingItemWeather);
        if (auto* image = giftBox->GetComponent<engine::Image>())
            image->SetSprite(GiftBoxPicture(common ? common->itemSelected : ""));
    }
    giftPopup = ChildOf(&gameObject(), "PopupFire");
    static const char* const kConfirmTexts[4] = {"Title", "Question", "Btn_Ok/Label", "Btn_Cancel/Label"};
    // A label that is already assigned is kept; the lookup fills just the empty slots.
    for (std::size_t k = 0; k < txtPopupConfirm.size(); ++k)
        if (engine::Object* o = txtPopupConfirm[k] ? nullptr : ChildOf(giftPopup, kConfirmTexts[k]))
            txtPopupConfirm[k] = o->GetComponent<engine::Label>();
    txtWarning = nullptr;
    if (engine::Object* o = ChildOf(&gameObject(), "TxtNotify")) txtWarning = o->GetComponent<engine::Label>();

    for (int i = 0; i < 3; ++i) {
        // Staff_Click reads the counter's number back from this object name, so the form "Counter"
        // plus digit must stay.
        engine::Object* counter = ChildOf(&gameObject(), "Staffs/Counter" + std::to_string(i));
        staffObjects[static_cast<std::size_t>(i)] = counter;
        engine::Object* list = ChildOf(counter, "KhungItem");
        khungItemAnimator[static_cast<std::size_t>(i)] = list ? list->GetComponent<engine::Animator>() : nullptr;
        itemStaff[static_cast<std::size_t>(i)] = ChildOf(counter, "ItemStaff");
    }
    // Slot 3 belongs to the gift box and matches indexPopupOpen == 3.
    if (engine::Object* list = ChildOf(giftBox, "KhungItem"))
        khungItemAnimator[3] = list->GetComponent<engine::Animator>();

    // English keeps the scene's own texts.
    const bool vietnamese = VariableSystem::language == "Vietnamese";
    if (vietnamese || VariableSystem::language == "Chinese") {
        if (txtWarning) txtWarning->SetText(vietnamese ? "Vào thành phố để thuê nhân viên" : "去小镇雇用员工");
        const char* vi[4] = {"SA THẢI", "Bạn muốn sa thải nhân viên này", "Đồng ý", "Hủy bỏ"};
        const char* zh[4] = {"解雇", "要解雇这名员工吗？", "确定", "取消"};
        for (std::size_t k = 0; k < 4; ++k)
            if (txtPopupConfirm[k]) txtPopupConfirm[k]->SetText(vietnamese ? vi[k] : zh[k]);
    }
    RefreshNotify();

    // The marker is hidden before the figure is made, because CreateFigure ends in ChangeState,
    // which shows the marker again for an employee who is recovering. The other way round would
    // lose it.
    for (int i = 0; i < 3; ++i) {
        HideMarker(i);
        if (shopcenter && shopcenter->staffDatas[static_cast<std::size_t>(i)].exists()) CreateFigure(i);
    }
}

// Shows the hint about hiring while no counter is occupied, which includes the case of no
// controller. It reads staffDatas, so call it after the data has changed.
void EmployeeScript::RefreshNotify()
{
    if (!txtWarning) return;
    bool anyone = false;
    if (shopcenter)
        for (const Staff& s : shopcenter->staffDatas) anyone = anyone || s.exists();
    txtWarning->gameObject().SetActive(!anyone);
}

// Replaces the counter's figure with the one for the employee's type and level, then plays the
// current state on it.
void EmployeeScript::CreateFigure(int counter)
{
    const std::size_t i = static_cast<std::size_t>(counter);
    engine::Object* parent = staffObjects[i];
    if (!parent || !shopcenter) return;
    if (figures[i]) engine::Object::Destroy(figures[i]);
    // Emptied before the new figure is made, so a template that fails to load leaves null and not
    // a pointer to the destroyed figure.
    figures[i] = nullptr;
    const Staff& staff = shopcenter->staffDatas[i];
    engine::Object* figure =
        engine::Templates::Instantiate(Staff::FigurePath(staff.typeStaff, staff.levelStaff), parent);
    if (!figure) return;
    figure->transform.localPosition = FigurePosition(counter, staff.typeStaff);
    figure->transform.localScale = FigureScale(staff.typeStaff);
    StoreUi::ShiftDepth(figure, figureDepth);
    // Must be stored before ChangeState: that method calls CreateFigure when the slot is empty,
    // and the two would call each other without end.
    figures[i] = figure;
    ChangeState(counter);
}

// Plays the employee's statement on the figure and sets the marker to match. With no figure it
// hands over to CreateFigure, which comes back here once the figure stands.
void EmployeeScript::ChangeState(int counter)
{
    const std::size_t i = static_cast<std::size_t>(counter);
    if (!shopcenter) return;
    const Staff& staff = shopcenter->staffDatas[i];
    if (!staff.exists()) return;
    if (!figures[i]) {
        CreateFigure(counter);
        return;
    }
    std::string state = staff.statement;
    if (staff.isFixing()) {
        // Drops the "fix_" that StartFix puts in front: "fix_sick" plays "sick" on both figure and
        // marker, so a recovering employee keeps the problem's pose.
        state = state.substr(4);
        ShowMarker(counter, state);
    } else {
        HideMarker(counter);
    }
    StoreUi::PlayState(figures[i], state);
}

void EmployeeScript::ShowMarker(int counter, const std::string& problem)
{
    engine::Object* marker = itemStaff[static_cast<std::size_t>(counter)];
    if (!marker) return;
    marker->SetActive(true);
    StoreUi::PlayState(marker, problem);
}

void EmployeeScript::HideMarker(int counter)
{
    if (engine::Object* marker = itemStaff[static_cast<std::size_t>(counter)]) marker->SetActive(false);
}

// Accepts -1, so callers can pass indexPopupOpen unchecked. The counters' lists and the gift box
// use different animation states, hence the two names. It leaves indexPopupOpen alone; the caller
// has to update it.
void EmployeeScript::CloseList(int index, const std::string& counterState, const std::string& giftState)
{
    if (index < 0 || index > 3) return;
    if (engine::Animator* a = khungItemAnimator[static_cast<std::size_t>(index)])
        a->Play(index == 3 ? giftState : counterState);
}

void EmployeeScript::CloseOpenLists()
{
    CloseList(indexPopupOpen, "EndShowListItem", "StopItem");
    indexPopupOpen = -1;
}

void EmployeeScript::CloseAll()
{
    // isViewPoppup is shared with the rest of the game, so it is cleared just when this popup was
    // the open one.
    if (giftPopup && giftPopup->activeSelf()) {
        giftPopup->SetActive(false);
        indexPopupConfirm = -1;
        CommonObjectScript::isViewPoppup = false;
    }
    CloseOpenLists();
}

// Answers the controller's change flags after the frame's updates. Flags raised while this panel
// does not exist stay set in the controller until a panel reads them.
void EmployeeScript::LateUpdate()
{
    CommonObjectScript* common = CommonObjectScript::Current();
    // The controller goes when a mission is restarted from inside this one.
    shopcenter = ShopCenterScript::Current();
    if (!shopcenter) return;
    if (common && common->countTimeOneDay == 0 && giftBox)
        if (auto* image = giftBox->GetComponent<engine::Image>())
            image->SetSprite(GiftBoxPicture(common->itemSelected));

    for (int c = 0; c < 3; ++c) {
        const std::size_t i = static_cast<std::size_t>(c);
        if (!shopcenter->changeStaffs[i]) continue;
        // Cleared at once, so one change is drawn once.
        shopcenter->changeStaffs[i] = false;
        const Staff& staff = shopcenter->staffDatas[i];
        if (!staff.exists()) {
            if (figures[i]) engine::Object::Destroy(figures[i]);
            figures[i] = nullptr;
            HideMarker(c);
            RefreshNotify();
            continue;
        }
        if (staff.isFixing()) {
            // A list left open would offer items for an employee who is now recovering.
            if (indexPopupOpen == c) CloseOpenLists();
            ShowMarker(c, staff.statement.substr(4));
            if (figures[i]) StoreUi::PlayState(figures[i], staff.statement.substr(4));
            continue;
        }
        // Upgrade zeroes the timer but leaves indexTraining set; the two together mean the
        // training has just ended. Resetting the index below keeps later changes at this counter
        // from rebuilding the figure again.
        if (shopcenter->indexTraining == c && shopcenter->countTimeTraining == 0) {
            // The trainee comes back in the next level's clothes, where it stood.
            CreateFigure(c);
            shopcenter->indexTraining = -1;
        }
        if (!figures[i]) CreateFigure(c);
        ChangeState(c);
        HideMarker(c);
        RefreshNotify();
    }

    // In the tutorial nothing is closed here, because a step may be waiting for a touch in the
    // open list or popup.
    if (!Guide() &&
        (engine::Input::BackPressed() || CommonObjectScript::isEndGame || CommonObjectScript::isViewComplete))
        CloseAll();
}

void EmployeeScript::OnApplicationPause(bool paused)
{
    // Acts on the return to the game, not on leaving it.
    if (!paused && !Guide()) CloseAll();
}

// A touch on a counter closes its open list, starts the recovery of an employee with a problem, or
// opens the item list of a healthy one. An empty counter does nothing.
void EmployeeScript::Staff_Click(engine::Object* counter)
{
    shopcenter = ShopCenterScript::Current();
    if (!counter || !shopcenter) return;
    // While the confirmation is open, its counter must stay the chosen one.
    if (giftPopup && giftPopup->activeSelf()) return;
    Click();
    const std::string& name = counter->name();
    if (name.size() <= 7) return;
    // "Counter" has 7 letters, so "Counter2" gives 2.
    const int c = std::atoi(name.c_str() + 7);
    if (c < 0 || c > 2) return;
    if (Guide()) {
        const int step = GuideStep();
        // In mission 6, steps 2, 3 and 4 want counters 0, 1 and 2, where StartSecondPart has
        // placed the three problems; in mission 4, step 3 wants counter 1.
        const bool accepted =
            (Mission() == 6 && ((c == 0 && step == 2) || (c == 1 && step == 3) || (c == 2 && step == 4))) ||
            (Mission() == 4 && c == 1 && step == 3);
        if (!accepted) return;
        GuideTap();
    }
    Staff& staff = shopcenter->staffDatas[static_cast<std::size_t>(c)];
    if (!staff.exists()) return;
    if (indexPopupOpen == c) {
        CloseList(c, "EndShowListItem", "StopItem");
    } else {
        CloseList(indexPopupOpen, "StartListItem", "HideItem");
        // A recovering employee needs nothing more.
        if (staff.isProblem()) {
            // StartFix raises no change flag, so the marker is shown right here. Its statement now
            // begins with "fix_", which the cut at 4 relies on.
            shopcenter->StartFix(c);
            ShowMarker(c, staff.statement.substr(4));
        } else if (!staff.isFixing()) {
            if (engine::Animator* a = khungItemAnimator[static_cast<std::size_t>(c)]) a->Play("ShowListItem");
            indexPopupOpen = c;
            // Leaves before the reset below, which every path that ends with no open list runs
            // through.
            return;
        }
    }
    indexPopupOpen = -1;
}

// First half of a dismissal: remembers the counter and asks for confirmation. Nothing is removed
// until Popup_Fire gets "Btn_Ok".
void EmployeeScript::FireStaff()
{
    if (Guide()) {
        if (!(Mission() == 4 && GuideStep() == 4)) return;
        GuideTap();
    }
    if (indexPopupOpen < 0 || indexPopupOpen > 2) {
        engine::Log::Info("EmployeeScript: fire item touched with no counter list open");
        return;
    }
    // Copied first, because CloseOpenLists sets indexPopupOpen back to -1.
    indexPopupConfirm = indexPopupOpen;
    CloseOpenLists();
    if (giftPopup) giftPopup->SetActive(true);
    CommonObjectScript::isViewPoppup = true;
    Click();
}

// Second half of a dismissal. Any button other than "Btn_Ok", or none, counts as cancel and just
// closes the popup.
void EmployeeScript::Popup_Fire(engine::Object* button)
{
    shopcenter = ShopCenterScript::Current();
    const bool ok = button && button->name() == "Btn_Ok";
    if (ok) {
        const int c = indexPopupConfirm;
        if (shopcenter && c >= 0 && c <= 2) {
            if (customerScript) customerScript->deleteColum(c);
            if (figures[static_cast<std::size_t>(c)]) engine::Object::Destroy(figures[static_cast<std::size_t>(c)]);
            figures[static_cast<std::size_t>(c)] = nullptr;
            HideMarker(c);
            shopcenter->RemoveStaff(c);
            // RemoveStaff raised this flag, but figure, marker and hint are dealt with here, so
            // LateUpdate has nothing left to do for it.
            shopcenter->changeStaffs[static_cast<std::size_t>(c)] = false;
            RefreshNotify();
            if (Guide() && Mission() == 4 && GuideStep() == 5) GuideTap();
        }
    } else if (Guide() && Mission() == 4 && GuideStep() == 5) {
        // The tutorial step needs the dismissal, so cancelling is refused and the popup stays
        // open.
        return;
    }
    Click();
    if (giftPopup) giftPopup->SetActive(false);
    indexPopupConfirm = -1;
    CommonObjectScript::isViewPoppup = false;
}

void EmployeeScript::GiftBox_Click()
{
    shopcenter = ShopCenterScript::Current();
    if (Guide()) {
        if (!(Mission() == 9 && GuideStep() == 5)) return;
        GuideTap();
    }
    Click();
    if (!khungItemAnimator[3]) return;
    if (indexPopupOpen != 3) {
        // Without an employee the box does not open.
        if (!shopcenter || shopcenter->numberOfStaff < 1) return;
        CloseList(indexPopupOpen, "StartListItem", "HideItem");
        khungItemAnimator[3]->Play("StartItem");
        indexPopupOpen = 3;
    } else {
        khungItemAnimator[3]->Play("StopItem");
        indexPopupOpen = -1;
    }
}

// The touched object's name is the item itself: "Kem" becomes itemSelected, which the controller
// compares with the day's weather at a sale, and picks the picture "Shop/ItemWeather/Hop_Kem".
void EmployeeScript::ItemWeather_Click(engine::Object* item)
{
    if (!item) return;
    if (Guide()) {
        if (!(Mission() == 9 && GuideStep() == 6 && item->name() == "Kem")) return;
        GuideTap();
    }
    if (khungItemAnimator[3]) khungItemAnimator[3]->Play("StopItem");
    // An open counter list, with index 0 to 2, must not be forgotten here.
    if (indexPopupOpen == 3) indexPopupOpen = -1;
    if (CommonObjectScript* common = CommonObjectScript::Current()) common->itemSelected = item->name();
    if (giftBox)
        if (auto* image = giftBox->GetComponent<engine::Image>()) image->SetSprite(GiftBoxPicture(item->name()));
    Click();
}

void EmployeeScript::BG_Click()
{
    if (Guide()) return;
    CloseOpenLists();
}

void EmployeeScript::NavigateCity()
{
    if (Guide() || engine::SceneManager::ActiveSceneName() == "Town") return;
    Click();
    CommonObjectScript::isLeavedFarm = true;
    LoadingScene::ShowLoadingScene("Town", true);
}
