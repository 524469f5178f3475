/*
 * Shows a machine's name on a label found once in Awake, on the object itself or on its "Label"
 * child. Update looks the machine up again on each call but asks for a new layout only when the
 * name has changed.
 */
#include "factory/NameMachineController.h"

#include "engine/Object.h"
#include "factory/MachineController.h"
#include "presentation/New1FontRead.h"

void NameMachineController::Awake()
{
    nameMachineLabel = GetComponent<New1FontRead>();
    if (!nameMachineLabel)
        if (engine::Transform* t = transform().Find("Label")) nameMachineLabel = t->gameObject().GetComponent<New1FontRead>();
}

void NameMachineController::Update()
{
    if (!nameMachineLabel) return;
    // The panel hangs under its machine; fall back to the machine last touched.
    MachineController* machine = nullptr;
    for (engine::Object* o = gameObject().parent(); o && !machine; o = o->parent()) machine = o->GetComponent<MachineController>();
    if (!machine) machine = MachineController::machineSelect;
    if (!machine) return;
    // Before the first draw shown_ is false, so even an empty name, equal to the initial text, is
    // drawn once.
    if (shown_ && machine->nameMachine == text) return;
    shown_ = true;
    text = machine->nameMachine;
    nameMachineLabel->New1Read("12", 1, BitmapFont::Alignment::Center, text, 0, 10);
}
