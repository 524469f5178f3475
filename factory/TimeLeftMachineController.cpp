/*
 * Turns the time left on a machine into words every frame, but passes them to the label only when
 * they differ from the last ones shown. The machine is the nearest ancestor that carries a
 * MachineController, or else machineSelect. The pill is visible only while there is text.
 */
#include "factory/TimeLeftMachineController.h"

#include "engine/Object.h"
#include "factory/FactoryScenesController.h"
#include "factory/MachineController.h"
#include "presentation/New1FontRead.h"

// A part that is zero is left out, and a negative time counts as 0. For example, 71.9 is cut to
// 71, which gives 2 days and 23 hours; 48 gives only the days, with a trailing space; anything
// below 1 gives an empty string.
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
    // The panel hangs under its machine; fall back to the machine last touched.
    const MachineController* machine = nullptr;
    for (engine::Object* o = gameObject().parent(); o && !machine; o = o->parent())
        machine = o->GetComponent<MachineController>();
    if (!machine) machine = MachineController::machineSelect;
    // An idle machine keeps the last product's time; it has nothing left to show.
    const std::string value =
        machine && !machine->IDProductQueue.empty() ? ChangeTimeToText(machine->timeLeft) : std::string();
    // text starts out empty, so an idle machine would match it on the first frame. shown_ forces
    // that first pass through, so that the label is cleared and the pill hidden.
    if (value == text && shown_) return;
    shown_ = true;
    text = value;
    // An empty text clears the label.
    if (engine::Transform* t = transform().Find("Label"))
        if (auto* label = t->gameObject().GetComponent<New1FontRead>())
            label->New1Read("12", 1, BitmapFont::Alignment::Center, text, 0, 10);
    if (engine::Transform* pill = transform().Find("Pill")) pill->gameObject().SetActive(!text.empty());
}
