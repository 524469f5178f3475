#include "store/GuideShopScript.h"

#include "core/GuideRules.h"
#include "engine/Object.h"

void GuideShopScript::Start()
{
    GuideRules::StartWithoutGuide(3);
    engine::Object::Destroy(&gameObject());
}
