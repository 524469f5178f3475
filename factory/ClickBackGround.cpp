/*
 * Handles taps on one place of the factory floor. The press clears the previous ring, list and
 * queue and notes whether a machine may be built here; the release acts on that and opens the
 * build list, or hands the camera to the finger if the pointer was dragged. Locked places ignore
 * the press and answer the release with a note or the unlock panel. While the tutorial runs, only
 * the place and step it is waiting for respond.
 */
#include "factory/ClickBackGround.h"

#include <algorithm>
#include <cmath>

#include "core/MissionData.h"
#include "core/VariableSystem.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "factory/CameraController.h"
#include "factory/FactoryFloorHelp.h"
#include "factory/FactoryFloorObjects.h"
#include "factory/FactoryScenesController.h"
#include "factory/FullQueuController.h"
#include "factory/MachineController.h"
#include "factory/PanelComfirmUnlockController.h"

using engine::Object;

bool ClickBackGround::IsDrag(engine::Vec3 press, engine::Vec3 release)
{
    return std::fabs(release.x - press.x) > 0.5f && std::fabs(release.y - press.y) > 0.5f;
}

engine::Vec3 ClickBackGround::Pointer()
{
    // Flips y so that it grows upwards, like world heights: an input y of 0 becomes
    // kVirtualHeight. CameraController's drag uses the same coordinates.
    const engine::Vec2 p = engine::Input::pointerPosition();
    return {p.x, engine::Screen::kVirtualHeight - p.y, 0};
}

void ClickBackGround::OnDestroy()
{
    // Another place may have been selected since, and its pointer must survive this one's end.
    if (lockSeclect == &gameObject()) lockSeclect = nullptr;
}

void ClickBackGround::Update()
{
    posMouseUpdate = Pointer();
    if (FactoryFloorHelp::Active()) ViewHelp();
}

// Runs on every frame of the tutorial and follows its step in mission 1. Locked places carry the
// circle at step 0 and lose it at step 1, when the unlocked ones get it.
void ClickBackGround::ViewHelp()
{
    if (VariableSystem::mission != 1) return;
    const int step = FactoryFloorHelp::Step();
    Object* self = &gameObject();
    if (!isUnLock) {
        if (step == 0) FactoryFloorHelp::ShowPointer(self, "CircleHelp", {0.5f, 0.5f, 1});
        if (step == 1) FactoryFloorHelp::RemovePointer(self, "CircleHelp");
        return;
    }
    if (step == 1) FactoryFloorHelp::ShowPointer(self, "CircleHelp", {0.5f, 0.5f, 1});
    if (step == 3) {
        // Place 5 is where the player is to build; OnPointerDown and OnPointerUp test for the same
        // number, so the three must change together.
        if (buttonBGID == 5)
            FactoryFloorHelp::ShowPointer(self, "HandHelp", {1, 1, 1});
        else
            FactoryFloorHelp::RemovePointer(self, "CircleHelp");
    }
}

void ClickBackGround::CreatLock()
{
    // The old icon goes first, so calling this again after isUnLock has changed swaps the icon
    // instead of stacking a second one.
    FactoryFloorObjects::DestroyChild(&gameObject(), "Lock");
    const std::string path = isUnLock ? "Factory/Button/Prefabs/UnLock" : iconLockPrefabs;
    Object* icon = engine::Templates::Instantiate(path, &gameObject());
    if (!icon) return;
    icon->SetName("Lock");
    // The template keeps its own depth; the place gives x and y.
    icon->transform.localPosition = {0, 0, icon->transform.localPosition.z};
    iconLockClone = icon;
}

void ClickBackGround::CreatNote(engine::Object* parent, engine::Vec3 localScale, engine::Vec3 localPosition,
                                const std::string& text)
{
    if (!parent) return;
    // While the previous note is still there a new request is dropped, even if its text differs,
    // so repeated taps don't pile up notes.
    if (noteClone && Object::FindById(noteClone->id()) && !noteClone->isDestroyed()) return;
    Object* note = engine::Templates::Instantiate(notePrefabs, parent);
    if (!note) return;
    note->transform.localScale = localScale;
    note->transform.localPosition = localPosition;
    if (auto* c = note->GetComponent<FullQueuController>()) c->SetText(text);
    noteClone = note;
    // Must follow the scaling above, since KeepNoteInView records the note's current scale as its
    // rest scale.
    CameraController::KeepNoteInView(note);
}

void ClickBackGround::ControllMouseDown()
{
    if (!isUnLock) return;
    FactoryFloorObjects::DestroyNamed("Cicle");
    FactoryFloorObjects::DestroyNamed("buttonView");
    // The queue hangs on the selected machine rather than on a place, so it is removed there.
    if (MachineController* m = MachineController::machineSelect)
        FactoryFloorObjects::DestroyChild(&m->gameObject(), "ProductQueue");
    // A place whose number is already listed in IDCreatMachine can't take another machine, and the
    // release will then open no list.
    const auto& held = FactoryScenesController::IDCreatMachine;
    isCreatMachine = std::find(held.begin(), held.end(), buttonBGID) == held.end();
}

void ClickBackGround::LoadBtView()
{
    // Both values must be in place before the popup exists: its ButtonViewController reads
    // nameClick in Awake to become a build list.
    FactoryScenesController::IDBackGroundButton = buttonBGID;
    FactoryScenesController::nameClick = "BGClick";
    const int n = static_cast<int>(MissionData::factoryDataMission.machinedatas.size());
    // There is one popup template per number of machines in the mission: three records load
    // BTView3.
    buttonViewPrefabs = "Factory/Button/Prefabs/BTView" + std::to_string(n);
    Object* ring = engine::Templates::Instantiate(ciclePrefabs, &gameObject());
    if (ring) {
        ring->SetName("Cicle");
        ring->transform.localPosition = {0, 0, ring->transform.localPosition.z};
    }
    cicleClone = ring;
}

void ClickBackGround::ControllMouseUp()
{
    if (isCreatMachine) {
        LoadBtView();
        Object* popup = engine::Templates::Instantiate(buttonViewPrefabs, &gameObject());
        if (popup) {
            popup->SetName("buttonView");
            popup->transform.localPosition = {0, 0, popup->transform.localPosition.z};
            CameraController::KeepInView({popup}, buttonBGID, true);
        }
        buttonViewClone = popup;
    }
    // Recorded even when the place is taken and no list was opened.
    lockSeclect = &gameObject();
}

void ClickBackGround::ControllMouseUpLock()
{
    FactoryFloorObjects::CollapseOpenPopups();
    Object* panel = PanelComfirmUnlockController::Panel();
    if (!panel) {
        engine::Log::Warning("ClickBackGround: no PanelComfirmUnlock under UI Root");
        return;
    }
    // The panel learns which place it is about before it is activated, so the place is known from
    // the moment it shows.
    if (auto* offer = panel->GetComponent<PanelComfirmUnlockController>()) offer->tempClick = &gameObject();
    panel->SetActive(true);
}

void ClickBackGround::OnPointerDown(const engine::PointerEvent&)
{
    if (!FactoryFloorHelp::Active()) {
        posMouseClick = Pointer();
        posMouseUpdate = posMouseClick;
        ControllMouseDown();
        return;
    }
    // The tutorial accepts only a press on place 5 at step 3. Moving on to step 4 is what lets the
    // matching release through.
    if (buttonBGID == 5 && FactoryFloorHelp::At(1, 3)) {
        ControllMouseDown();
        FactoryFloorHelp::Step() = 4;
    }
}

void ClickBackGround::OnPointerUp(const engine::PointerEvent&)
{
    posMouseUpdate = Pointer();
    if (!FactoryFloorHelp::Active()) {
        if (!isUnLock) {
            // Before the mission missionUnlockOffer a locked place can only say that it is locked;
            // from that mission on it offers the unlock panel.
            if (VariableSystem::mission < missionUnlockOffer)
                CreatNote(&gameObject(), {1.2f, 1.2f, 1}, {0, 0, 0}, FactoryScenesController::Text("LOCKED"));
            else
                ControllMouseUpLock();
            return;
        }
        // A drag opens nothing, but what the press closed stays closed.
        if (IsDrag(posMouseClick, posMouseUpdate)) {
            CameraController::isDrag = true;
            return;
        }
        ControllMouseUp();
        // With isDrag off, CameraController::Update moves towards the framing of this place.
        CameraController::IDPosition = buttonBGID;
        CameraController::isDrag = false;
        return;
    }
    if (!isUnLock && FactoryFloorHelp::At(missionUnlockOffer, 1)) {
        ControllMouseUpLock();
        return;
    }
    if (isUnLock && buttonBGID == 5 && FactoryFloorHelp::At(1, 4)) {
        ControllMouseUp();
        FactoryFloorHelp::RemovePointers();
        // Uses up the permission given by the press, so a further release can't open a second
        // list.
        isCreatMachine = false;
    }
}
