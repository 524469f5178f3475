/*
 * Drives the farm tutorial on top of StepGuide: Start decides whether a guide runs for this
 * mission and step, and removes the object if not. The overridden hooks add what is special to the
 * farm, namely which buttons a step leaves enabled, where a mission's guide ends, and a circle
 * that appears late. AfterCircles starts that delay and Tick counts it down.
 */
#include "farm/GuideFarmScript.h"

#include "core/CommonObjectScript.h"
#include "core/DialogResult.h"
#include "core/GuideRules.h"
#include "core/VariableSystem.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "presentation/PanelHelpController.h"

namespace {
GuideFarmScript* current = nullptr;
} // namespace

GuideFarmScript* GuideFarmScript::Current() { return current; }

void GuideFarmScript::Awake()
{
    current = this;
    StepGuide::Awake();
}

void GuideFarmScript::OnDestroy()
{
    if (current == this) current = nullptr;
    StepGuide::OnDestroy();
}

void GuideFarmScript::Start()
{
    level = VariableSystem::mission;
    indexGuide = CommonObjectScript::indexGuide;
    // The conditions are tested from left to right, so FarmGuideRuns is not asked about a negative
    // step.
    const bool runs = CommonObjectScript::isGuide && indexGuide >= 0 && GuideRules::FarmGuideRuns(level, indexGuide) &&
                      GuideRules::AreaBuilt(1);
    if (!runs) {
        GuideRules::StartGuide(1, false);
        engine::Object::Destroy(&gameObject());
        return;
    }
    if (!Begin(stepFilePrefix + std::to_string(level), "farm")) return;
    // Back from the factory (mission 1) the steps mark the storage and task buttons, on the
    // right: the girl stands on the left so as not to cover them.
    if (level == 1 && indexGuide >= 16 && panelHelp) panelHelp->setOrientationPanel("LeftToRight");
}

// Back from the factory at step 16 (mission 1) the guide moves on at once; at step 9
// (mission 4) it stays.
int GuideFarmScript::ResumeClicks(int step) const { return step == 16 ? 16 : step - 1; }

// Returns true exactly where the guide has been ended here, and false where it goes on.
bool GuideFarmScript::OnAdvance(int old, int now)
{
    // Mission 1 mostly looks at the step being left (old), the other missions at the step being
    // entered (now).
    switch (level) {
    case 1:
        if (old == 15) EnableOnly(false, true, false, false, false, false);
        else if (old == 17) EnableOnly(false, false, false, false, true, false);
        else if (old == 20) EnableOnly(false, false, false, false, false, true);
        else if (old == 22) {
            EndGuide();
            DialogResult::ShowResult();
            return true;
        }
        return false;
    case 3:
        if (now == 8) EndGuide();
        return now == 8;
    case 38:
        if (now == 4) EndGuide();
        return now == 4;
    case 4:
        if (now == 13) EnableOnly(false, true, false, false, false, false);
        return false;
    case 8:
        if (now == 5) EnableOnly(false, true, false, false, false, false);
        return false;
    case 7: case 11: case 15: case 18: case 21: case 26: case 50:
        if (now == 2) EnableOnly(false, false, false, true, false, false);
        return false;
    default: return false;
    }
}

void GuideFarmScript::AfterCircles()
{
    // Just mission 1 at steps 19 and 22 holds its circle back, for one second.
    if (level != 1 || (indexGuide != 19 && indexGuide != 22) || !circle) return;
    countTimeShow = 1;
    circle->SetActive(false);
    if (hander) hander->SetActive(false);
}

void GuideFarmScript::Tick()
{
    // Zero means no delay is running, so the circle is switched on once when the count runs out.
    if (countTimeShow <= 0) return;
    countTimeShow -= engine::Time::deltaTime();
    if (countTimeShow <= 0) {
        countTimeShow = 0;
        if (circle) circle->SetActive(true);
    }
}
