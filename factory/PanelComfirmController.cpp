/*
 * Runs the dialog that sells the machine in MachineController::machineSelect. OnEnable and the
 * first Update after it fill in the texts; an accepted OK click goes through OKButton_Click to
 * ControlOKClick, which pays out, frees the place, destroys the machine and closes the dialog.
 * Both buttons share one ModalPanel and ignore clicks while it is closing. While the floor
 * tutorial is active, Cancel is ignored and OK works only at step 3 of the sale mission.
 */
#include "factory/PanelComfirmController.h"

#include <algorithm>

#include "core/CommonObjectScript.h"
#include "core/DString.h"
#include "core/ModalPanel.h"
#include "factory/ConfirmDialogOptions.h"
#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "factory/ButtonInPopupController.h"
#include "factory/FactoryFloorHelp.h"
#include "factory/FactoryFloorObjects.h"
#include "factory/FactoryScenesController.h"
#include "factory/MachineController.h"
#include "presentation/AudioControl.h"

using engine::Object;

Object* PanelComfirmController::Panel()
{
    if (Object* ui = Object::Find("UI Root"))
        if (engine::Transform* t = ui->transform.Find(objectName)) return &t->gameObject();
    return nullptr;
}

PanelComfirmController::PanelComfirmController()
{
    // Run by the end of "Invisible". A component answers a name with its first handler only,
    // so a second registration by whoever builds the panel changes nothing.
    AddHandler("DestroyGameObj", [this] { DestroyGameObj(); });
    AddHandler("OKButton_Click", [this] { OKButton_Click(); });
    AddHandler("CancelButton_Click", [this] { CancelButton_Click(); });
}

// Created on the first call and kept in modal_, so Awake, the buttons and DestroyGameObj work on
// the same panel whichever comes first. The second callback only deactivates the object, so the
// dialog can be enabled again.
ModalPanel& PanelComfirmController::Modal()
{
    if (modal_) return *modal_;
    modal_ = &ModalPanel::On(gameObject(), ConfirmDialogOptions::Make([this] { CancelButton_Click(); }, [this] { gameObject().SetActive(false); }));
    return *modal_;
}

void PanelComfirmController::Awake()
{
    audioControl = AudioControl::Instance();
    animator = GetComponent<engine::Animator>();
    Modal();
}

void PanelComfirmController::OnEnable()
{
    // Set again on each enable, so Update writes the fixed texts and places the tutorial pointers
    // once per opening.
    firstFrame_ = true;
    if (labelComfirm.size() > 3 && labelComfirm[3]) labelComfirm[3]->text = FactoryScenesController::Text("COMFIRMSELLMACHINE");
    const MachineController* machine = MachineController::machineSelect;
    if (labelCoin) labelCoin->text = DString::ConvertString(SalePrice(machine ? machine->costMachine : 0));
}

void PanelComfirmController::Update()
{
    if (firstFrame_) {
        firstFrame_ = false;
        static const char* keys[] = {"SELLMACHINE", "AGREE", "CANCEL"};
        // The keys match labels 0 to 2; label 3, the question, is written in OnEnable. Both bounds
        // are needed because the label list may be shorter than the keys.
        for (std::size_t i = 0; i < 3 && i < labelComfirm.size(); ++i)
            if (labelComfirm[i]) labelComfirm[i]->text = FactoryScenesController::Text(keys[i]);
        if (FactoryFloorHelp::At(sellTutorialMission, 3) && buttonOk) {
            FactoryFloorHelp::ShowUiPointer(buttonOk, "CircleHelp", 40, {0, 0});
            FactoryFloorHelp::ShowUiPointer(buttonOk, "HandHelp", 100, {26, -17});
        }
    }
}

void PanelComfirmController::OKButton_Click()
{
    if (Modal().isClosing()) return;
    // Remembered before the sale, because the block after ControlOKClick must run only if the
    // tutorial was active at the click.
    const bool tutorial = FactoryFloorHelp::Active();
    if (tutorial && !FactoryFloorHelp::At(sellTutorialMission, 3)) return;
    ControlOKClick();
    if (tutorial) {
        FactoryFloorHelp::RemovePointers();
        FactoryScenesController::isHelp = false;
        CommonObjectScript::CompleteGuide();
        if (CommonObjectScript* common = CommonObjectScript::Current())
            common->setActiveButton(true, true, true, true, true, true, true, true);
    }
}

void PanelComfirmController::ControlOKClick()
{
    AudioControl::DPlaySound("Click 1");
    MachineController* machine = MachineController::machineSelect;
    // With no machine selected, or with isFail set on it, nothing is sold and the dialog just
    // closes.
    if (!machine || machine->isFail) {
        Modal().Close();
        return;
    }
    // Price and place are copied before the machine is destroyed below. A machine costing 255
    // sells for 765 / 10 = 76, the fraction dropped.
    const int value = SalePrice(machine->costMachine);
    const int place = machine->idMachinePosition;
    // Must come before the two animations, since both start from the localPositionCoin it sets.
    ChangeLocalPosition(place);
    CreateAnimationAddValue(DString::ConvertString(value));
    CreateAnimationHarvest(4);
    auto& haved = FactoryScenesController::ListMachineHaved;
    // The list stores the type plus one, so type 4 is looked up as 5. Only the first match is
    // erased, which leaves a second machine of the same type listed.
    if (auto it = std::find(haved.begin(), haved.end(), machine->idMachineType + 1); it != haved.end()) haved.erase(it);
    auto& held = FactoryScenesController::IDCreatMachine;
    if (auto it = std::find(held.begin(), held.end(), place); it != held.end()) held.erase(it);
    CreatIconUnLockAgain(place);
    ButtonInPopupController::AddCommonObject(value, 0);
    // The popup goes while the machine can still be called, and machineSelect is cleared so that
    // the shared pointer does not outlive the machine.
    machine->DestroyPopup();
    MachineController::machineSelect = nullptr;
    Object::Destroy(&machine->gameObject());
    Modal().Close();
}

// Puts an unlock icon back on the background object whose child name is the place number. Any old
// "Lock" child is removed first, and the new icon takes that same name, so a later call finds it
// and icons do not pile up. If the background, the place or the template is not found, it returns
// early.
void PanelComfirmController::CreatIconUnLockAgain(int place)
{
    Object* bg = ButtonBG ? ButtonBG : Object::Find("ButtonBG");
    if (!bg) return;
    engine::Transform* t = bg->transform.Find(std::to_string(place));
    if (!t) return;
    FactoryFloorObjects::DestroyChild(&t->gameObject(), "Lock");
    Object* icon = engine::Templates::Instantiate(iconUnLockPrefabs, &t->gameObject());
    if (!icon) return;
    icon->SetName("Lock");
    icon->transform.localPosition = {0, 0, icon->transform.localPosition.z};
    iconUnLockClone = icon;
}

// Picks the start point of the coin animations for places 1 to 6; any other place leaves the
// previous point in use.
void PanelComfirmController::ChangeLocalPosition(int place)
{
    switch (place) {
    case 1: localPositionCoin = {107, 24}; break;
    case 2: localPositionCoin = {190, -55}; break;
    case 3: localPositionCoin = {255, -65}; break;
    case 4: localPositionCoin = {-188, -80}; break;
    case 5: localPositionCoin = {49, -95}; break;
    case 6: localPositionCoin = {86, -110}; break;
    default: break;
    }
}

void PanelComfirmController::CreateAnimationAddValue(const std::string& text)
{
    // The coin hangs under the dialog's parent, not the dialog itself, so it keeps playing after
    // the dialog is deactivated.
    Object* parent = gameObject().parent();
    Object* coin = Object::Create("coin", parent);
    coin->transform.localPosition = {localPositionCoin.x, localPositionCoin.y, 0};
    auto* label = coin->AddComponent<engine::Label>("+" + text, 34);
    label->bold = true;
    label->SetColor(engine::Color::Rgb255(255, 226, 90));
    label->depth = 80;
    Object* icon = Object::Create("icon", coin);
    // The icon moves further left as the text grows: "76" has two characters and gives -22 - 18 =
    // -40.
    icon->transform.localPosition = {-22.f - 9.f * static_cast<float>(text.size()), 0, 0};
    auto* image = icon->AddComponent<engine::Image>("Common/Hud/coin");
    image->size = {40, 40};
    image->raycastTarget = false;
    image->depth = 80;
    engine::Tween::MoveYTo(coin, localPositionCoin.y + 90, 1.0f).Ease(engine::Ease::OutCubic);
    engine::Tween::FadeTo(coin, 0, 1.0f, true).Delay(0.4f);
    Object::Destroy(coin, 1.1f);
}

void PanelComfirmController::CreateAnimationHarvest(int number)
{
    Object* parent = gameObject().parent();
    for (int i = 0; i < number; ++i) {
        Object* coin = Object::Create("HarvestPlant", parent);
        const float x = localPositionCoin.x + static_cast<float>(engine::Random::Range(-40, 40));
        const float y = localPositionCoin.y + static_cast<float>(engine::Random::Range(-20, 20));
        coin->transform.localPosition = {x, y, 0};
        auto* image = coin->AddComponent<engine::Image>("Common/Hud/coin");
        image->size = {50, 50};
        image->raycastTarget = false;
        image->depth = 81;
        // Each coin starts 0.1 s after the one before it and is destroyed 0.1 s after it arrives:
        // coin 3 waits 0.3 s, lands at 1.1 s and goes at 1.2 s.
        engine::Tween::MoveTo(coin, {240, 330, 0}, 0.8f).Ease(engine::Ease::InCubic).Delay(0.1f * static_cast<float>(i));
        Object::Destroy(coin, 0.9f + 0.1f * static_cast<float>(i));
    }
}

void PanelComfirmController::CancelButton_Click()
{
    if (Modal().isClosing() || FactoryFloorHelp::Active()) return;
    AudioControl::DPlaySound("Click 1");
    Modal().Close();
}

void PanelComfirmController::DestroyGameObj() { Modal().Finish(); }
