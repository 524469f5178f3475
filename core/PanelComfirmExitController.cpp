#include "core/PanelComfirmExitController.h"

#include "ads/AD.h"
#include "ads/AdvertisingSystem.h"
#include "core/AchievementCounters.h"
#include "core/CommonObjectScript.h"
#include "core/Lifecycle.h"
#include "core/LoadingScene.h"
#include "engine/Animator.h"
#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "presentation/AudioControl.h"
#include "presentation/FactoryTexts.h"

PanelComfirmExitController::PanelComfirmExitController()
{
    AddHandler("StopTime", [this] { StopTime(); });
    AddHandler("Invisible", [this] { Invisible(); });
    AddHandler("BtnOK_Click", [this] { BtnOK_Click(); });
    AddHandler("BtnCancel_Click", [this] { BtnCancel_Click(); });
}

void PanelComfirmExitController::Awake()
{
    if (!audioControl) audioControl = AudioControl::Instance();
}

void PanelComfirmExitController::OnEnable()
{
    closing_ = false;
    shownFrame_ = engine::Time::frameCount();
    CommonObjectScript::isViewPoppup = true;
}

void PanelComfirmExitController::Start()
{
    FactoryTexts::SetLaguage();
    const char* keys[] = {"EXIT", "COMFIREXIT", "CANCEL", "AGREE"};
    for (size_t i = 0; i < arrayLabel.size() && i < 4; i++)
        if (arrayLabel[i]) arrayLabel[i]->SetText(FactoryTexts::Text(keys[i]));
}

void PanelComfirmExitController::Update()
{
    if (closing_) return;
    bool back = engine::Input::BackPressed() && engine::Time::frameCount() != shownFrame_;
    if (back || CommonObjectScript::isEndGame || CommonObjectScript::isViewComplete) BtnCancel_Click();
}

void PanelComfirmExitController::OnApplicationPause(bool paused)
{
    if (!paused && !closing_ && gameObject().activeInHierarchy()) BtnCancel_Click();
}

void PanelComfirmExitController::StopTime()
{
    engine::Time::SetTimeScale(0);
}

void PanelComfirmExitController::BtnOK_Click()
{
    AdvertisingSystem::Control(AD::Native, "102");
    // Quitting ends the mission: the modifiers bought for it go.
    Lifecycle::Raise(Lifecycle::MissionEnded);
    AudioControl::DPlaySound("Click 1");
    AchievementCounters::SaveAchievementCache(false);
    engine::Time::SetTimeScale(1);
    LoadingScene::ShowLoadingScene("Mission", true);
    CommonObjectScript::isViewPoppup = false;
    closing_ = true;
    // Hidden with the pause panel rather than destroyed: the pause panel and the common
    // object keep referring to them until the map has loaded and removes them all.
    gameObject().SetActive(false);
    if (engine::Transform* parent = transform().parent()) parent->gameObject().SetActive(false);
}

void PanelComfirmExitController::BtnCancel_Click()
{
    AdvertisingSystem::Control(AD::Native, "101");
    AudioControl::DPlaySound("Click 1");
    engine::Time::SetTimeScale(1);
    closing_ = true;
    if (auto* a = GetComponent<engine::Animator>(); a && a->HasState("InVisible"))
        a->Play("InVisible");
    else
        Invisible();
}

void PanelComfirmExitController::Invisible()
{
    if (auto* a = GetComponent<engine::Animator>(); a && a->HasState("Nomal")) a->Play("Nomal");
    if (engine::Transform* parent = transform().parent()) {
        engine::Object& pause = parent->gameObject();
        // Its show animation ends in StopTime, freezing the game again.
        if (auto* a = pause.GetComponent<engine::Animator>(); a && a->HasState("Visible")) a->Play("Visible");
    }
    gameObject().SetActive(false);
    CommonObjectScript::isViewPoppup = false;
}
