/*
 * Opens the sale confirmation for the selected machine when a press that began on the button is
 * released. While the tutorial runs, a press counts only at step 2 of the sell tutorial and moves
 * it to step 3, the one step at which the release is then accepted.
 */
#include "factory/ButtonSellMachineController.h"

#include "core/VariableSystem.h"
#include "engine/Object.h"
#include "factory/FactoryFloorHelp.h"
#include "factory/FactoryFloorObjects.h"
#include "factory/MachineController.h"
#include "factory/PanelComfirmController.h"

namespace {
constexpr int kSellTutorial = 4;
}

void ButtonSellMachineController::Update()
{
    if (FactoryFloorHelp::At(kSellTutorial, 2)) {
        FactoryFloorHelp::ShowPointer(&gameObject(), "CircleHelp", {0.3f, 0.3f, 1});
        FactoryFloorHelp::ShowPointer(&gameObject(), "HandHelp", {-1, 1, 1});
    }
}

void ButtonSellMachineController::OnPointerDown(const engine::PointerEvent&)
{
    if (FactoryFloorHelp::Active()) {
        if (!FactoryFloorHelp::At(kSellTutorial, 2)) return;
        FactoryFloorHelp::Step() = 3;
        FactoryFloorHelp::RemovePointers();
    }
    pressed_ = true;
    // x is negative at rest too (-2), so the picture stays mirrored while the press enlarges it by
    // a tenth.
    transform().localScale = {-2.2f, 2.2f, 2.2f};
    UIRoot = engine::Object::Find("UI Root");
}

void ButtonSellMachineController::OnPointerUp(const engine::PointerEvent&)
{
    if (!pressed_) return;
    pressed_ = false;
    if (FactoryFloorHelp::Active() && !FactoryFloorHelp::At(kSellTutorial, 3)) return;
    transform().localScale = {-2, 2, 2};
    MachineController* machine = MachineController::machineSelect;
    // Without a selected machine, or with isFail set on it, the popups stay open and no panel
    // appears.
    if (!machine || machine->isFail) return;
    engine::Object* panel = PanelComfirmController::Panel();
    if (!panel) return;
    panel->SetActive(true);
    FactoryFloorObjects::CollapseOpenPopups();
}
