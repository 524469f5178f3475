#include "factory/PanelComfirmUnlockController.h"

#include "core/CommonObjectScript.h"
#include "core/MissionData.h"
#include "core/VariableSystem.h"
#include "engine/Animator.h"
#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "factory/ClickBackGround.h"
#include "factory/DiamondController.h"
#include "factory/FactoryFloorHelp.h"
#include "factory/FactoryScenesController.h"
#include "presentation/AudioControl.h"

using engine::Object;

Object* PanelComfirmUnlockController::Panel()
{
    if (Object* ui = Object::Find("UI Root"))
        if (engine::Transform* t = ui->transform.Find(objectName)) return &t->gameObject();
    return nullptr;
}

void PanelComfirmUnlockController::Awake()
{
    audioControl = AudioControl::Instance();
    AddHandler("OKButton_Click", [this] { OKButton_Click(); });
    AddHandler("CancelButton_Click", [this] { CancelButton_Click(); });
    AddHandler("DestroyGameObj", [this] { DestroyGameObj(); });
}

void PanelComfirmUnlockController::OnEnable()
{
    CommonObjectScript::isViewPoppup = true;
    closing_ = false;
    firstFrame_ = true;
    if (auto* a = GetComponent<engine::Animator>(); a && a->HasState("Visible")) a->Play("Visible");
}

void PanelComfirmUnlockController::Update()
{
    if (firstFrame_) {
        firstFrame_ = false;
        static const char* keys[] = {"UNLOCKPOSITION", "COMFIRUNLOCKPOSITION", "AGREE", "CANCEL"};
        for (std::size_t i = 0; i < arrayLabel.size() && i < 4; ++i)
            if (arrayLabel[i]) arrayLabel[i]->text = FactoryScenesController::Text(keys[i]);
        if (FactoryFloorHelp::At(ClickBackGround::missionUnlockOffer, 2)) {
            Object* board = &gameObject();
            if (engine::Transform* main = gameObject().transform.Find("Main")) board = &main->gameObject();
            FactoryFloorHelp::ShowUiPointer(board, "CircleHelp", 40, {-144, -170});
            FactoryFloorHelp::ShowUiPointer(board, "HandHelp", 100, {-118, -187});
        }
    }
    if (closing_ || FactoryFloorHelp::Active()) return;
    if (engine::Input::BackPressed() || CommonObjectScript::isEndGame || CommonObjectScript::isViewComplete)
        CancelButton_Click();
}

void PanelComfirmUnlockController::OnApplicationPause(bool paused)
{
    if (!paused && !closing_ && !FactoryFloorHelp::Active() && gameObject().activeInHierarchy()) CancelButton_Click();
}

void PanelComfirmUnlockController::OKButton_Click()
{
    if (closing_) return;
    AudioControl::DPlaySound("Click 1");
    if (FactoryFloorHelp::Active()) {
        if (!FactoryFloorHelp::At(ClickBackGround::missionUnlockOffer, 2)) return;
        ControlOKClick();
        FactoryFloorHelp::RemovePointers();
        FactoryFloorHelp::Step() = 3;
        return;
    }
    ControlOKClick();
}

void PanelComfirmUnlockController::ControlOKClick()
{
    auto* place = tempClick ? tempClick->GetComponent<ClickBackGround>() : nullptr;
    if (place && !place->isUnLock && VariableSystem::diamond >= price && VariableSystem::AddDiamond(-price)) {
        place->isUnLock = true;
        place->CreatLock();
        FactoryScenesController::listUnlockByPlayer.push_back(ClickBackGround::EntryOf(place->buttonBGID));
        if (Object* effect = engine::Templates::Instantiate(dinamondPrefabs)) {
            effect->transform.localPosition = place->transform().position() + engine::Vec3{0.7f, 0.9f, 0};
        }
        MissionData::factoryDataMission.positionUnlock.currentNumber += 1;
    }
    PlayInvisible();
}

void PanelComfirmUnlockController::CancelButton_Click()
{
    if (closing_ || FactoryFloorHelp::Active()) return;
    AudioControl::DPlaySound("Click 1");
    PlayInvisible();
}

void PanelComfirmUnlockController::PlayInvisible()
{
    closing_ = true;
    auto* a = GetComponent<engine::Animator>();
    if (a && a->HasState("Invisible"))
        a->Play("Invisible");
    else
        DestroyGameObj();
}

void PanelComfirmUnlockController::DestroyGameObj()
{
    gameObject().SetActive(false);
    CommonObjectScript::isViewPoppup = false;
    tempClick = nullptr;
}
