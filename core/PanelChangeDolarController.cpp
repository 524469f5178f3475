#include "core/PanelChangeDolarController.h"

#include "core/CommonObjectScript.h"
#include "core/VariableSystem.h"
#include "engine/Animator.h"
#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "presentation/AudioControl.h"
#include "presentation/FactoryTexts.h"

PanelChangeDolarController::PanelChangeDolarController()
{
    AddHandler("DestroyGameObj", [this] { DestroyGameObj(); });
    AddHandler("OKButton_Click", [this] { OKButton_Click(); });
    AddHandler("CancelButton_Click", [this] { CancelButton_Click(); });
}

CommonObjectScript* PanelChangeDolarController::Common()
{
    if (!commonObject)
        if (engine::Object* o = engine::Object::Find("CommonObject")) commonObject = o->GetComponent<CommonObjectScript>();
    return commonObject;
}

void PanelChangeDolarController::Awake()
{
    if (!audioControl) audioControl = AudioControl::Instance();
}

void PanelChangeDolarController::OnEnable()
{
    closing_ = false;
    shownFrame_ = engine::Time::frameCount();
    CommonObjectScript::isViewPoppup = true;
    Refresh();
}

void PanelChangeDolarController::Refresh()
{
    diamondChange = DiamondsFor(coinNeed);
    coinAdd = diamondChange * 200;
    shownCoinNeed_ = coinNeed;
    if (arrayLabel.size() > 4 && arrayLabel[4]) arrayLabel[4]->SetText(std::to_string(coinAdd));
    if (arrayLabel.size() > 5 && arrayLabel[5]) arrayLabel[5]->SetText(std::to_string(diamondChange));
}

void PanelChangeDolarController::Start()
{
    FactoryTexts::SetLaguage();
    const char* keys[] = {"CHANGEDOLAR", "COMFIRCHANGEDOLAR", "AGREE", "CANCEL"};
    for (size_t i = 0; i < arrayLabel.size() && i < 4; i++)
        if (arrayLabel[i]) arrayLabel[i]->SetText(FactoryTexts::Text(keys[i]));
}

void PanelChangeDolarController::Update()
{
    if (closing_) return;
    // The caller may hand over the shortfall just after showing the panel.
    if (coinNeed != shownCoinNeed_) Refresh();
    bool back = engine::Input::BackPressed() && engine::Time::frameCount() != shownFrame_;
    if (back || CommonObjectScript::isEndGame || CommonObjectScript::isViewComplete) CancelButton_Click();
}

void PanelChangeDolarController::OnApplicationPause(bool paused)
{
    if (!paused && !closing_ && gameObject().activeInHierarchy()) CancelButton_Click();
}

void PanelChangeDolarController::OKButton_Click()
{
    AudioControl::DPlaySound("Click 1");
    if (VariableSystem::diamond >= diamondChange) AddCommonObject(coinAdd, -diamondChange);
    CancelButton_Click();
}

void PanelChangeDolarController::AddCommonObject(int coins, int diamonds)
{
    CommonObjectScript* common = Common();
    if (!common) return;
    common->AddDollar(coins);
    common->AddDiamond(diamonds);
}

void PanelChangeDolarController::CancelButton_Click()
{
    AudioControl::DPlaySound("Click 1");
    closing_ = true;
    if (CommonObjectScript* common = Common()) common->isOpennew = false;
    if (auto* a = GetComponent<engine::Animator>(); a && a->HasState("Invisible"))
        a->Play("Invisible");
    else
        DestroyGameObj();
}

void PanelChangeDolarController::DestroyGameObj()
{
    gameObject().SetActive(false);
    CommonObjectScript::isViewPoppup = false;
}
