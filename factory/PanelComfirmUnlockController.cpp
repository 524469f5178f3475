/*
 * Runs the dialog that unlocks a place for diamonds. The object in tempClick tells which place is
 * meant; it must be set before OK is clicked, otherwise the click only closes the dialog. An
 * accepted OK click goes through OKButton_Click to ControlOKClick, which pays, unlocks and records
 * the place. Both buttons ignore clicks while the shared ModalPanel is closing, and while the
 * floor tutorial is active only OK at step 2 goes through, which then moves it to step 3.
 */
#include "factory/PanelComfirmUnlockController.h"

#include "core/CommonObjectScript.h"
#include "core/MissionData.h"
#include "core/ModalPanel.h"
#include "factory/ConfirmDialogOptions.h"
#include "core/VariableSystem.h"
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

PanelComfirmUnlockController::PanelComfirmUnlockController()
{
    // Run by the end of "Invisible". A component answers a name with its first handler only,
    // so a second registration by whoever builds the panel changes nothing.
    AddHandler("DestroyGameObj", [this] { DestroyGameObj(); });
    AddHandler("OKButton_Click", [this] { OKButton_Click(); });
    AddHandler("CancelButton_Click", [this] { CancelButton_Click(); });
}

ModalPanel& PanelComfirmUnlockController::Modal()
{
    if (modal_) return *modal_;
    // tempClick is cleared together with hiding the panel, so a later opening does not act on the
    // place of an earlier one.
    modal_ = &ModalPanel::On(gameObject(), ConfirmDialogOptions::Make([this] { CancelButton_Click(); }, [this] {
        gameObject().SetActive(false);
        tempClick = nullptr;
    }));
    return *modal_;
}

void PanelComfirmUnlockController::Awake()
{
    audioControl = AudioControl::Instance();
    Modal();
}

// Lets the next Update write the texts and place the tutorial pointers once for this opening.
void PanelComfirmUnlockController::OnEnable() { firstFrame_ = true; }

void PanelComfirmUnlockController::Update()
{
    if (firstFrame_) {
        firstFrame_ = false;
        static const char* keys[] = {"UNLOCKPOSITION", "COMFIRUNLOCKPOSITION", "AGREE", "CANCEL"};
        for (std::size_t i = 0; i < arrayLabel.size() && i < 4; ++i)
            if (arrayLabel[i]) arrayLabel[i]->text = FactoryScenesController::Text(keys[i]);
        if (FactoryFloorHelp::At(ClickBackGround::missionUnlockOffer, 2)) {
            Object* board = &gameObject();
            // The pointers are placed on the "Main" child when there is one, and on the panel
            // itself otherwise.
            if (engine::Transform* main = gameObject().transform.Find("Main")) board = &main->gameObject();
            FactoryFloorHelp::ShowUiPointer(board, "CircleHelp", 40, {-144, -170});
            FactoryFloorHelp::ShowUiPointer(board, "HandHelp", 100, {-118, -187});
        }
    }
}

void PanelComfirmUnlockController::OKButton_Click()
{
    if (Modal().isClosing()) return;
    AudioControl::DPlaySound("Click 1");
    if (FactoryFloorHelp::Active()) {
        // At any other tutorial step the click is heard but buys nothing, and the dialog stays
        // open.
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
    // The order of the tests matters: AddDiamond changes the balance, so it comes last and is
    // reached only for a place that is still locked and a balance that covers the price. With 0
    // diamonds, 0 >= 1 fails and nothing is taken. If AddDiamond itself returns false, the place
    // stays locked.
    if (place && !place->isUnLock && VariableSystem::diamond >= price && VariableSystem::AddDiamond(-price)) {
        place->isUnLock = true;
        place->CreatLock();
        FactoryScenesController::listUnlockByPlayer.push_back(ClickBackGround::EntryOf(place->buttonBGID));
        if (Object* effect = engine::Templates::Instantiate(dinamondPrefabs)) {
            effect->transform.localPosition = place->transform().position() + engine::Vec3{0.7f, 0.9f, 0};
        }
        // Sits inside the condition, so only an unlock that was paid for counts towards the
        // mission.
        MissionData::factoryDataMission.positionUnlock.currentNumber += 1;
    }
    // The dialog closes whether or not the place was bought.
    Modal().Close();
}

void PanelComfirmUnlockController::CancelButton_Click()
{
    if (Modal().isClosing() || FactoryFloorHelp::Active()) return;
    AudioControl::DPlaySound("Click 1");
    Modal().Close();
}

void PanelComfirmUnlockController::DestroyGameObj() { Modal().Finish(); }
