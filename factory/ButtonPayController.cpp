/*
 * Lets the player pay diamonds to finish the product at the front of a machine's queue. Update
 * shows the button and enables its colliders only while that queue has something in it. A
 * completed press starts the diamond effect, which carries the machine's id, or, if the effect
 * cannot be made, moves the production timer to its end directly. After an effect starts, isClick
 * blocks further payments until isEfect is raised and Update clears both.
 */
#include "factory/ButtonPayController.h"

#include "core/VariableSystem.h"
#include "engine/Collider.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "factory/ButtonInPopupController.h"
#include "factory/DiamondController.h"
#include "factory/FactoryFloorHelp.h"
#include "factory/MachineController.h"
#include "presentation/AudioControl.h"
#include "presentation/New3FontRead.h"

void ButtonPayController::Awake()
{
    audioControl = AudioControl::Instance();
    if (engine::Transform* t = transform().Find("Button")) objectController = &t->gameObject();
    if (engine::Transform* t = transform().Find("Button/Icon")) iconButon = &t->gameObject();
    if (engine::Transform* t = transform().Find("Button/Label")) label = t->gameObject().GetComponent<New3FontRead>();
}

void ButtonPayController::Start()
{
    // Taken once, so selecting another machine later does not change which one this button pays
    // for.
    machineSelected = MachineController::machineSelect;
    if (label) label->New3Read("ButtonBG2", 1, BitmapFont::Alignment::Center, std::to_string(price), 0, 0);
}

bool ButtonPayController::Usable() const
{
    return machineSelected && !machineSelected->isDestroyed() && !machineSelected->IDProductQueue.empty();
}

void ButtonPayController::Update()
{
    const bool show = Usable();
    if (objectController && objectController->activeSelf() != show) objectController->SetActive(show);
    for (auto* c : gameObject().GetComponents<engine::Collider>()) c->SetEnabled(show);
    if (isEfect) {
        // The diamond effect already finished the product it paid for.
        isEfect = false;
        isClick = false;
        paidMachineId = 0;
        if (FactoryFloorHelp::At(1, 18)) {
            FactoryFloorHelp::Step() = 19;
            FactoryFloorHelp::RemovePointers();
        }
    }
    if (FactoryFloorHelp::At(1, 18) && iconButon) {
        FactoryFloorHelp::ShowPointer(iconButon, "CircleHelp", {0.3f, 0.3f, 1});
        FactoryFloorHelp::ShowPointer(iconButon, "HandHelp", {1, 1, 1});
    }
}

void ButtonPayController::OnPointerDown(const engine::PointerEvent&)
{
    AudioControl::DPlaySound("Click 1");
    if (isClick || !Usable()) return;
    pressed_ = true;
    if (iconButon) iconButon->transform.localScale = {1.1f, 1.1f, 1};
}

void ButtonPayController::OnPointerUp(const engine::PointerEvent&)
{
    if (!pressed_) return;
    pressed_ = false;
    if (iconButon) iconButon->transform.localScale = {1, 1, 1};
    // Checked again because the queue may have emptied between press and release, leaving no front
    // product to finish.
    if (isClick || !Usable()) return;
    if (VariableSystem::diamond < price) return;
    engine::Object* effect = engine::Templates::Instantiate(dinamondPrefabs);
    if (effect) {
        effect->transform.localPosition = machineSelected->transform().position() + engine::Vec3{-0.1f, 0.5f, 0};
        // Overwrites the depth taken from the machine, so the effect is at -5 whatever the
        // machine's own z.
        effect->transform.localPosition.z = -5;
        if (auto* d = effect->GetComponent<DiamondController>()) d->paidMachineId = machineSelected->gameObject().id();
    }
    if (effect) {
        isClick = true;
    } else {
        machineSelected->timeCount = machineSelected->IDProductQueue.front().productionTime;
    }
    // Reached by both the effect and the direct finish, so either way the price is charged once. A
    // price of 3 passes 0 dollars and -3 diamonds.
    ButtonInPopupController::AddCommonObject(0, -price);
}
