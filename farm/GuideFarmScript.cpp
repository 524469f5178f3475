#include "farm/GuideFarmScript.h"

#include "core/CommonObjectScript.h"
#include "core/GuideRules.h"
#include "core/VariableSystem.h"
#include "engine/Object.h"

void GuideFarmScript::Start()
{
    GuideRules::StartGuide(1, GuideRules::FarmGuideRuns(VariableSystem::mission, CommonObjectScript::indexGuide));
    engine::Object::Destroy(&gameObject());
}
