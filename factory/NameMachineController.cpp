#include "factory/NameMachineController.h"

#include "engine/Object.h"
#include "factory/FactoryFloorText.h"
#include "factory/MachineController.h"

void NameMachineController::Awake()
{
    nameMachineLabel = GetComponent<FactoryFloorText>();
    if (!nameMachineLabel)
        if (engine::Transform* t = transform().Find("Label")) nameMachineLabel = t->gameObject().GetComponent<FactoryFloorText>();
}

void NameMachineController::Update()
{
    if (!nameMachineLabel) return;
    // The panel hangs under its machine; fall back to the machine last touched.
    MachineController* machine = nullptr;
    for (engine::Object* o = gameObject().parent(); o && !machine; o = o->parent()) machine = o->GetComponent<MachineController>();
    if (!machine) machine = MachineController::machineSelect;
    if (machine) nameMachineLabel->SetText(machine->nameMachine);
}
