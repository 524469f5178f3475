#include "core/PanelComfirmExitController.h"

#include "ads/AD.h"
#include "ads/AdvertisingSystem.h"
#include "core/AchievementCounters.h"
#include "core/CommonObjectScript.h"
#include "core/Lifecycle.h"
#include "core/LoadingScene.h"
#include "core/ModalPanel.h"
#include "engine/Animator.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "presentation/AudioControl.h"
#include "presentation/FactoryTexts.h"

PanelComfirmExitController::PanelComfirmExitController()
{
    AddHandler("StopTime", [this] { StopTime(); });
    AddHandler("Invisible", [this] { Invisible(); });
    AddHandler("BtnOK_Click", [this] { BtnOK_Click(); });
    AddHandler("BtnCancel_Click", [this] { BtnCancel_Click(); });
}

ModalPanel& PanelComfirmExitController::Modal()
{
    if (modal_) return *modal_;
    ModalPanel::Options o;
    // The pause panel plays "Visible" on it; its end runs StopTime.
    o.openedByEvent = true;
    o.closeState = "InVisible";
    o.backKeyCancels = true;
    o.resumeCancels = true;
    o.missionEndCancels = true;
    o.firstFrameGuard = true;
    o.popupFlag = ModalPanel::PopupFlag::OnShow;
    o.freezeTime = true;
    o.cancel = [this] { BtnCancel_Click(); };
    o.closed = [this] { Closed(); };
    modal_ = &ModalPanel::On(gameObject(), std::move(o));
    return *modal_;
}

void PanelComfirmExitController::Awake()
{
    if (!audioControl) audioControl = AudioControl::Instance();
    Modal();
}

void PanelComfirmExitController::Start()
{
    FactoryTexts::SetLaguage();
    const char* keys[] = {"EXIT", "COMFIREXIT", "CANCEL", "AGREE"};
    for (size_t i = 0; i < arrayLabel.size() && i < 4; i++)
        if (arrayLabel[i]) arrayLabel[i]->SetText(FactoryTexts::Text(keys[i]));
}

void PanelComfirmExitController::StopTime() { Modal().Opened(); }

void PanelComfirmExitController::BtnOK_Click()
{
    AdvertisingSystem::Control(AD::Native, "102");
    // Quitting ends the mission: the modifiers bought for it go.
    Lifecycle::Raise(Lifecycle::MissionEnded);
    AudioControl::DPlaySound("Click 1");
    AchievementCounters::SaveAchievementCache(false);
    // Game time back to 1 and the popup flag cleared, the overlay's own included.
    LoadingScene::ShowLoadingScene("Mission", true);
    Modal().Dismiss();
    // Hidden with the pause panel rather than destroyed: the pause panel and the common
    // object keep referring to them until the map has loaded and removes them all.
    gameObject().SetActive(false);
    if (engine::Transform* parent = transform().parent()) parent->gameObject().SetActive(false);
}

void PanelComfirmExitController::BtnCancel_Click()
{
    AdvertisingSystem::Control(AD::Native, "101");
    AudioControl::DPlaySound("Click 1");
    Modal().Close();
}

void PanelComfirmExitController::Invisible() { Modal().Finish(); }

void PanelComfirmExitController::Closed()
{
    if (auto* a = GetComponent<engine::Animator>()) a->PlayIfHas("Nomal");
    if (engine::Transform* parent = transform().parent()) {
        // Its show animation ends in StopTime, freezing the game again.
        if (auto* a = parent->gameObject().GetComponent<engine::Animator>()) a->PlayIfHas("Visible");
    }
    gameObject().SetActive(false);
}
