#include "core/CommonObjectTemplate.h"

#include "core/CommonObjectScript.h"
#include "core/CoreScenes.h"
#include "engine/Layout.h"

void CommonObjectTemplate::Register()
{
    engine::Layout::RegisterComponent<CommonObjectScript>("CommonObjectScript");
    // The display holds the pause and exchange panels, whose behaviours come with the flow.
    RegisterCoreBehaviours();
}
