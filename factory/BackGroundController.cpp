/*
 * Tells a tap on the bare floor from a drag by comparing the pointer positions stored at press and
 * release, and passes the result to CameraController through its static fields. A drag only sets
 * isDrag, while a tap clears it and resets IDPosition to 0. Update also watches the static
 * isChangeLevel flag and lowers it after running the level update, so one raise gives one update.
 */
#include "factory/BackGroundController.h"

#include "engine/Object.h"
#include "factory/CameraController.h"
#include "factory/ClickBackGround.h"
#include "factory/FactoryFloorHelp.h"
#include "factory/FactoryFloorObjects.h"
#include "factory/FactoryScenesController.h"
#include "factory/MachineController.h"
#include "presentation/AudioControl.h"

void BackGroundController::Start()
{
    audioControl = AudioControl::Instance();
    // The loop belongs to this visit of the floor; the player's switch decides if it sounds.
    AudioControl::DPlaySoundInstance(conveyorSound, true, false, 0.2f);
}

void BackGroundController::UpdateLevel() { MachineController::UpdateLevel(); }

void BackGroundController::Update()
{
    posMouseUpdate = ClickBackGround::Pointer();
    if (FactoryScenesController::isChangeLevel) {
        UpdateLevel();
        FactoryScenesController::isChangeLevel = false;
    }
}

void BackGroundController::OnPointerDown(const engine::PointerEvent&)
{
    posMouseClick = ClickBackGround::Pointer();
    posMouseUpdate = posMouseClick;
}

void BackGroundController::OnPointerUp(const engine::PointerEvent&)
{
    posMouseUpdate = ClickBackGround::Pointer();
    // Comes before the drag test, so a drag closes open popups just as a tap does.
    if (!FactoryFloorHelp::Active()) FactoryFloorObjects::CollapseOpenPopups();
    if (ClickBackGround::IsDrag(posMouseClick, posMouseUpdate)) {
        CameraController::isDrag = true;
        return;
    }
    CameraController::isDrag = false;
    CameraController::IDPosition = 0;
}
