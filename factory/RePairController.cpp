/*
 * Counts game time on a broken machine and, once repairSeconds is reached, clears its failure
 * flags, removes warning 4 and destroys its own object.
 */
#include "factory/RePairController.h"

#include "core/CommonObjectScript.h"
#include "core/WarningTextView.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "factory/MachineController.h"

void RePairController::Start()
{
    if (!machine)
        if (engine::Object* parent = gameObject().parent()) machine = parent->GetComponent<MachineController>();
    if (CommonObjectScript* common = CommonObjectScript::Current())
        common->WarningInvisible(CommonObjectScript::Button::Factory);
}

void RePairController::Update()
{
    timeCount += engine::Time::deltaTime();
    if (timeCount < repairSeconds) return;
    if (machine) {
        machine->isFail = false;
        machine->isRePairting = false;
        // The next breakdown warns on the same schedule as the first.
        machine->timeCountWarning = 0;
    }
    WarningTextView::RemoveWarning(4);
    engine::Object::Destroy(&gameObject());
    // Disabling keeps Update from running the completion a second time if the object outlives the
    // Destroy call.
    SetEnabled(false);
}
