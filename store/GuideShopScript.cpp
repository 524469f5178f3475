/*
 * Runs the store tutorial of the current mission. Start removes the object when no guide applies;
 * otherwise it plugs a step counter into EmployeeScript::guideTap and begins the mission's step
 * file, and OnAdvance reacts to the steps that switch controls or end the guide.
 */
#include "store/GuideShopScript.h"

#include "core/CommonObjectScript.h"
#include "core/GuideRules.h"
#include "core/VariableSystem.h"
#include "engine/Object.h"
#include "store/EmployeeScript.h"

namespace {
GuideShopScript* current = nullptr;
} // namespace

GuideShopScript* GuideShopScript::Current() { return current; }

void GuideShopScript::Awake()
{
    current = this;
    StepGuide::Awake();
}

void GuideShopScript::OnDestroy()
{
    // A newer guide may have registered itself already; its pointer and tap must survive this
    // one's end.
    if (current == this) {
        current = nullptr;
        EmployeeScript::guideTap = nullptr;
    }
    StepGuide::OnDestroy();
}

void GuideShopScript::Start()
{
    level = VariableSystem::mission;
    indexGuide = CommonObjectScript::indexGuide;
    const bool runs = CommonObjectScript::isGuide && indexGuide >= 0 && GuideRules::StoreGuideRuns(level) &&
                      GuideRules::AreaBuilt(3);
    if (!runs) {
        GuideRules::StartGuide(3, false);
        engine::Object::Destroy(&gameObject());
        return;
    }
    // The employees' accepted touches count here.
    EmployeeScript::guideTap = [] {
        // Goes through the registered guide, so the stored function holds no pointer to a
        // destroyed one.
        if (current) current->NextGuideText(false);
    };
    Begin(stepFilePrefix + std::to_string(level), "store");
}

// Returns true exactly where EndGuide was called. Mission 4 instead leaves the shared index at 9
// and returns false.
bool GuideShopScript::OnAdvance(int, int now)
{
    switch (level) {
    case 2:
        if (now == 2) {
            EnableOnly(false, false, false, true, false, false);
            // The store takes over again at step 3, after the town.
            CommonObjectScript::indexGuide = 3;
        } else if (now >= 8) {
            EndGuide();
            return true;
        }
        return false;
    case 4:
        if (now == 8) {
            EnableOnly(true, false, false, false, false, false);
            CommonObjectScript::indexGuide = 9;
        }
        return false;
    case 6:
        if (now == 6) EndGuide();
        return now == 6;
    case 9:
        if (now == 8) EndGuide();
        return now == 8;
    default: return false;
    }
}
