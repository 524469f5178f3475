#include "factory/TimeLeftMachineController.h"

#include "engine/Label.h"
#include "engine/Object.h"
#include "factory/FactoryScenesController.h"
#include "factory/MachineController.h"
#include "presentation/Label.h"

std::string TimeLeftMachineController::ChangeTimeToText(float t)
{
    const int whole = t > 0 ? static_cast<int>(t) : 0;
    const int days = whole / 24;
    const int hours = whole % 24;
    std::string dayPart;
    if (days == 1)
        dayPart = "1 " + FactoryScenesController::Text("DAY") + " ";
    else if (days > 1)
        dayPart = std::to_string(days) + " " + FactoryScenesController::Text("DAYS") + " ";
    std::string hourPart;
    if (hours == 1)
        hourPart = "1 " + FactoryScenesController::Text("HOUR");
    else if (hours > 1)
        hourPart = std::to_string(hours) + " " + FactoryScenesController::Text("HOURS");
    return dayPart + hourPart;
}

void TimeLeftMachineController::Update()
{
    const MachineController* machine = MachineController::machineSelect;
    const std::string value = machine ? ChangeTimeToText(machine->timeLeft) : std::string();
    if (value == text) return;
    text = value;
    if (auto* bitmap = GetComponent<::Label>(); bitmap && bitmap->bitmapFont) {
        bitmap->setText(text.empty() ? " " : text);
        bitmap->build();
    }
}
