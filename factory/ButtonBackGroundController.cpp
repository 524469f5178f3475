/*
 * Prepares the floor's places for a visit and steers the unlock tutorial. Awake makes the factory
 * controller object if isCreat is not yet set, Start marks the open places and has them draw their
 * locks, and the second Update strips the locks from places listed in IDCreatMachine. Update also
 * calls ViewHelp for as long as the static isHelp is set.
 */
#include "factory/ButtonBackGroundController.h"

#include <algorithm>

#include "core/CommonObjectScript.h"
#include "core/MissionData.h"
#include "core/VariableSystem.h"
#include "engine/Collider.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "factory/ClickBackGround.h"
#include "factory/FactoryFloorHelp.h"
#include "factory/FactoryFloorObjects.h"
#include "factory/FactoryScenesController.h"

using engine::Object;

ClickBackGround* ButtonBackGroundController::Place(int place) const
{
    // Place numbers run opposite to entries: place 2 is entry 4 and place 6 is entry 0.
    const int entry = ClickBackGround::EntryOf(place);
    if (entry >= static_cast<int>(buttonBackGroundClick.size())) return nullptr;
    Object* o = buttonBackGroundClick[static_cast<std::size_t>(entry)];
    return o ? o->GetComponent<ClickBackGround>() : nullptr;
}

void ButtonBackGroundController::Awake()
{
    // A set isCreat keeps the purchases in listUnlockByPlayer; otherwise they are cleared before a
    // new controller is made.
    if (FactoryScenesController::isCreat) return;
    FactoryScenesController::listUnlockByPlayer.clear();
    factoryScrenesControllerClone = engine::Templates::Instantiate(factoryScrenesControllerPrefabs);
    if (!factoryScrenesControllerClone) {
        // Without the template the controller component itself builds the tables.
        factoryScrenesControllerClone = Object::Create("FactoryScenesController");
        factoryScrenesControllerClone->AddComponent<FactoryScenesController>();
    }
}

void ButtonBackGroundController::Start() { UnlockCell(); }

void ButtonBackGroundController::UnlockCell()
{
    cellUnLock = MissionData::factoryDataMission.positionUnlock.positionUnLockBegin;
    const int count = static_cast<int>(buttonBackGroundClick.size());
    auto open = [&](int entry) {
        if (entry < 0 || entry >= count) return;
        if (Object* o = buttonBackGroundClick[static_cast<std::size_t>(entry)])
            if (auto* place = o->GetComponent<ClickBackGround>()) place->isUnLock = true;
    };
    // CreatLock runs only after both loops, so it sees the final isUnLock. With cellUnLock 2,
    // entries 0 and 1 open and a bought entry 3 is added; an entry found in both sources is just
    // set twice.
    for (int entry = 0; entry < std::min(cellUnLock, count); ++entry) open(entry);
    for (int entry : FactoryScenesController::listUnlockByPlayer) open(entry);
    for (Object* o : buttonBackGroundClick)
        if (o)
            if (auto* place = o->GetComponent<ClickBackGround>()) place->CreatLock();
}

void ButtonBackGroundController::SetStatusLock()
{
    for (int place : FactoryScenesController::IDCreatMachine) {
        const int entry = ClickBackGround::EntryOf(place);
        if (entry >= static_cast<int>(buttonBackGroundClick.size())) continue;
        FactoryFloorObjects::DestroyChild(buttonBackGroundClick[static_cast<std::size_t>(entry)], "Lock");
    }
}

void ButtonBackGroundController::Update()
{
    // Waits for the second Update, after Start has called CreatLock, and isUpdate then keeps it
    // from running again.
    if (!isUpdate && ++frames_ >= 2) {
        SetStatusLock();
        isUpdate = true;
    }
    if (FactoryScenesController::isHelp) ViewHelp();
}

void ButtonBackGroundController::DisableButton(bool enable)
{
    for (Object* o : buttonBackGroundClick)
        if (o)
            for (auto* c : o->GetComponents<engine::Collider>()) c->SetEnabled(enable);
}

void ButtonBackGroundController::EnableOneButton(int entry)
{
    if (entry < 0 || entry >= static_cast<int>(buttonBackGroundClick.size())) return;
    if (Object* o = buttonBackGroundClick[static_cast<std::size_t>(entry)])
        for (auto* c : o->GetComponents<engine::Collider>()) c->SetEnabled(true);
}

void ButtonBackGroundController::ViewHelp()
{
    if (VariableSystem::mission != ClickBackGround::missionUnlockOffer) return;
    const int step = FactoryFloorHelp::Step();
    if (step == 1) {
        // On the one place the step opens, wherever the floor puts it.
        engine::Vec3 at{1.98f, 0.46f, 0};
        if (buttonBackGroundClick.size() > 4 && buttonBackGroundClick[4]) {
            const engine::Vec3 place = buttonBackGroundClick[4]->transform.localPosition;
            at = {place.x, place.y, 0};
        }
        FactoryFloorHelp::ShowPointer(&gameObject(), "CircleHelp", {0.5f, 0.5f, 1}, at);
        FactoryFloorHelp::ShowPointer(&gameObject(), "HandHelp", {1, 1, 1}, at);
        // Order matters: the places are all switched off before entry 4 is switched back on, and
        // the reverse would leave none to touch. This repeats on each Update while the step stays
        // 1.
        DisableButton(false);
        EnableOneButton(4);
    } else if (step == 2) {
        FactoryFloorHelp::RemovePointer(&gameObject(), "CircleHelp");
    } else if (step == 5) {
        DisableButton(true);
        // Clearing isHelp stops Update from calling ViewHelp, so the guide is completed and the
        // buttons are restored once.
        FactoryScenesController::isHelp = false;
        CommonObjectScript::CompleteGuide();
        if (CommonObjectScript* common = CommonObjectScript::Current())
            common->setActiveButton(true, true, true, true, true, true, true, true);
    }
}
