#include "store/GuideShopScript.h"

#include "core/GuideRules.h"
#include "core/VariableSystem.h"
#include "engine/Object.h"

void GuideShopScript::Start()
{
    GuideRules::StartGuide(3, GuideRules::StoreGuideRuns(VariableSystem::mission));
    engine::Object::Destroy(&gameObject());
}
