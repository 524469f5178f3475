/*
 * Runs the briefing before a mission: a middle panel animated by the base dialog, with left and
 * right panels opened and closed beside it. ShowDialogMision sets the level and fills the panels;
 * the briefing then ends through HideDialogMission, or through StartButton, which closes it and
 * starts the mission from the hide callback. starting_ blocks the other buttons' actions during
 * that closing, and callLogin makes Update wait for a login before refreshing the ranking.
 */
#include "meta/DialogMission.h"

#include <climits>

#include "ads/AD.h"
#include "ads/AdvertisingSystem.h"
#include "core/Lifecycle.h"
#include "core/LoadingStartMenu.h"
#include "core/MissionStart.h"
#include "core/VariableSystem.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/StateTable.h"
#include "engine/Tween.h"
#include "meta/DialogAbs.h"
#include "meta/DialogMissionLeft.h"
#include "meta/DialogMissionMid.h"
#include "meta/DialogMissionRight.h"
#include "meta/DialogShop.h"
#include "meta/ItemPowerUp.h"
#include "meta/ItemRequireMission.h"
#include "meta/MetaUi.h"
#include "meta/MissionControl.h"
#include "presentation/AudioControl.h"

DialogMission::DialogMission()
{
    look.background = "BgBlack";
    // The base dialog handles only the middle panel; the side panels are moved by the methods
    // below.
    look.panel = "DialogMid";
    look.openSeconds = 0.3f;
    look.closeSeconds = 0.2f;
}

void DialogMission::Awake()
{
    dialogLeft = Child("DialogLeft");
    dialogMid = Child("DialogMid");
    dialogRight = Child("DialogRight");
    AddHandler("StartButton", [this] { StartButton(); });
    AddHandler("ShopButton", [this] { ShopButton(); });
    AddHandler("LoginButton", [this] { LoginButton(); });
    AddHandler("ButtonBlack", [this] { ButtonBlack(); });
    AddHandler("HideDialogMission", [this] { HideDialogMission(); });
    current_ = this;
    DialogAbs::Awake();
}

void DialogMission::OnDestroy()
{
    // A newer briefing may already have taken the slot, and clearing it regardless would lose that
    // one.
    if (current_ == this) current_ = nullptr;
}

DialogMissionLeft* DialogMission::Left() const { return dialogLeft ? dialogLeft->GetComponent<DialogMissionLeft>() : nullptr; }
DialogMissionMid* DialogMission::Mid() const { return dialogMid ? dialogMid->GetComponent<DialogMissionMid>() : nullptr; }
DialogMissionRight* DialogMission::Right() const
{
    return dialogRight ? dialogRight->GetComponent<DialogMissionRight>() : nullptr;
}

void DialogMission::ShowDialogMision(int shown)
{
    if (Show) return;
    level = shown;
    VariableSystem::mission = shown;
    starting_ = false;
    // Resets IdItem to 0, as DeclareState registers it, before the right panel is shown.
    Lifecycle::Raise(Lifecycle::BriefingOpened);
    if (DialogMissionLeft* left = Left()) left->Hide();
    callLogin = false;
    ShowDialog();

    if (dialogLeft) {
        dialogLeft->SetActive(true);
        // Starts at nothing and grows after 0.3 seconds, the same time the middle panel takes to
        // open.
        dialogLeft->transform.localScale = {0, 0, 1};
        engine::Tween::ScaleTo(dialogLeft, 1, 0.2f).Ease(engine::Ease::OutBack).Delay(0.3f).Unscaled();
    }
    if (DialogMissionRight* right = Right()) right->ShowDialog({});
    if (DialogMissionLeft* left = Left()) left->SetData(level);
    if (DialogMissionMid* mid = Mid()) {
        mid->ShowDialog();
        mid->setData(level);
    }
}

void DialogMission::HideDialogMission()
{
    // During a start the panels are already closing and the mission hangs on StartButton's own
    // callback, so a second close is refused.
    if (!Show || starting_) return;
    if (DialogMissionLeft* left = Left()) left->Hide();
    if (DialogMissionMid* mid = Mid()) mid->SetRowsActive(false);
    if (dialogLeft) engine::Tween::ScaleTo(dialogLeft, 0, 0.1f).Ease(engine::Ease::InBack).Unscaled();
    if (DialogMissionRight* right = Right()) right->HideDialog();
    HideDialog();
}

void DialogMission::OnHidden()
{
    if (DialogMissionMid* mid = Mid()) mid->Hide();
    // The side panels are outside the base dialog's look, so they are switched off here.
    if (dialogLeft) dialogLeft->SetActive(false);
    if (dialogRight) dialogRight->SetActive(false);
    DialogMissionRight::IdItem = 0;
}

void DialogMission::StartButton()
{
    // One start per opening: a second tap while the panels close would start twice.
    if (!Show || starting_) return;
    starting_ = true;
    AdvertisingSystem::Control(AD::Native, "102");
    LoadingStartMenu::showFullBanner = true;
    AudioControl::DPlaySound("Click 1");
    if (DialogMissionLeft* left = Left()) left->Hide();
    if (DialogMissionMid* mid = Mid()) mid->SetRowsActive(false);
    if (dialogLeft) engine::Tween::ScaleTo(dialogLeft, 0, 0.1f).Ease(engine::Ease::InBack).Unscaled();
    if (DialogMissionRight* right = Right()) right->HideDialog();
    // Copied so that the callback starts the level on show at the tap, even if level changes while
    // the panels close.
    const int shown = level;
    HideDialog([this, shown] {
        starting_ = false;
        // Hearts are checked only after the closing. With none left, AddHeartButton runs in place
        // of the mission and the menu music is not stopped.
        if (VariableSystem::heart < 1) {
            MissionControl::AddHeartButton();
            return;
        }
        AudioControl::StopMusic("Nhac menu");
        MissionStart::Start(shown);
    });
}

void DialogMission::ShopButton()
{
    if (!Show || starting_) return;
    engine::Object* shopObject = MetaUi::Sibling(gameObject(), "DialogShop");
    DialogShop* shop = shopObject ? shopObject->GetComponent<DialogShop>() : nullptr;
    // Checked before anything is switched off, so that without a shop the briefing stays on the
    // screen.
    if (!shop) {
        engine::Log::Warning("The briefing has no booster shop beside it");
        return;
    }
    // Switched off directly and not through HideDialog, so Show and level keep their values while
    // the shop is open.
    gameObject().SetActive(false);
    shopObject->SetActive(true);
    shop->ShowDialog();
}

void DialogMission::Update()
{
    // The login started from the briefing has gone through: the ranking can be asked for.
    if (!callLogin || !DialogMissionLeft::IsLoggedIn()) return;
    // Cleared first, so one login asks for the friends list once and not on every frame.
    callLogin = false;
    MissionControl::GetFriendsList();
    if (DialogMissionLeft* left = Left()) left->SetData(level);
}

void DialogMission::LoginButton()
{
    // The map logs in; the briefing fills its ranking once that has happened.
    if (MissionControl* map = MissionControl::Current()) map->LoginButton(true);
    callLogin = true;
}

void DialogMission::DeclareState()
{
    using Json = nlohmann::json;
    engine::StateTable t("briefing");
    // Holds 0 for no choice up to PowerUpCount, and goes back to 0 at process start and at each
    // opening.
    t.Int("IdItem", DialogMissionRight::IdItem, 0, DialogMissionRight::PowerUpCount).ResetOn(
        Lifecycle::ProcessStart | Lifecycle::BriefingOpened, 0);
    t.Computed("prices", [] { return Json(DialogMissionRight::prices); });
    auto briefing = t.Instances<DialogMission>(&DialogMission::Current, "no briefing on the screen");
    briefing.Int("level", &DialogMission::level, 0, INT_MAX);
    briefing.Field<bool>("Show", &DialogMission::Show, {}, false);
    briefing.Custom("price", [](DialogMission& d) {
        DialogMissionRight* right = d.Right();
        // Without a right panel the price is a JSON null.
        return right ? Json(right->price) : Json();
    });
    briefing.Custom("rows", [](DialogMission& d) {
        Json rows = Json::array();
        // Without a middle panel the array stays empty.
        if (DialogMissionMid* mid = d.Mid())
            for (ItemRequireMission* row : mid->rows()) rows.push_back(Json{{"text", row->text}, {"pace", row->pace}});
        return rows;
    });
    briefing.Custom("bought", [](DialogMission& d) {
        Json bought = Json::array();
        if (DialogMissionRight* right = d.Right())
            for (int id = 1; id <= DialogMissionRight::PowerUpCount; id++) {
                ItemPowerUp* item = right->Item(id);
                // A missing item is written as false, so index i always stands for id i + 1. Only
                // a missing right panel leaves the array empty.
                bought.push_back(item && item->isBought);
            }
        return bought;
    });
}
