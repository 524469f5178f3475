#include "farm/GuideFarmScript.h"

#include "core/GuideRules.h"
#include "engine/Object.h"

void GuideFarmScript::Start()
{
    GuideRules::StartWithoutGuide(1);
    engine::Object::Destroy(&gameObject());
}
