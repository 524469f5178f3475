/*
 * Prices the player's money shortfall in diamonds, shows the offer and, on agreement, trades the
 * diamonds for money. Whoever shows the panel sets coinNeed; Refresh derives both amounts from it,
 * and the agree button later books those same two fields. Agreeing ends on the cancel path, so
 * both answers clear isOpennew and start the close, while the hiding waits for ModalPanel's
 * Finish.
 */
#include "core/PanelChangeDolarController.h"

#include "core/CommonObjectScript.h"
#include "core/ModalPanel.h"
#include "core/VariableSystem.h"
#include "engine/Label.h"
#include "engine/Object.h"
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

ModalPanel& PanelChangeDolarController::Modal()
{
    if (modal_) return *modal_;
    ModalPanel::Options o;
    o.closeState = "Invisible";
    o.backKeyCancels = true;
    o.resumeCancels = true;
    o.missionEndCancels = true;
    o.firstFrameGuard = true;
    o.popupFlag = ModalPanel::PopupFlag::OnShow;
    o.cancel = [this] { CancelButton_Click(); };
    // Hidden, not destroyed, so the next activation runs OnEnable and prices the offer afresh.
    o.closed = [this] { gameObject().SetActive(false); };
    modal_ = &ModalPanel::On(gameObject(), std::move(o));
    return *modal_;
}

void PanelChangeDolarController::Awake()
{
    if (!audioControl) audioControl = AudioControl::Instance();
    Modal();
}

void PanelChangeDolarController::OnEnable() { Refresh(); }

void PanelChangeDolarController::Refresh()
{
    // Integer division: a shortfall of 450 gives 450 / 201 + 1 = 3 diamonds and so 600 money; 0
    // still gives 1 diamond.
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

// Stops following coinNeed once the close has begun, so the figures stay put during the animation.
void PanelChangeDolarController::Update()
{
    // The caller may hand over the shortfall just after showing the panel.
    if (!Modal().isClosing() && coinNeed != shownCoinNeed_) Refresh();
}

void PanelChangeDolarController::OKButton_Click()
{
    AudioControl::DPlaySound("Click 1");
    // With too few diamonds nothing is booked, yet the panel still closes.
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
    if (CommonObjectScript* common = Common()) common->isOpennew = false;
    Modal().Close();
}

void PanelChangeDolarController::DestroyGameObj() { Modal().Finish(); }
