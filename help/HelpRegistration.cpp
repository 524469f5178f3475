/*
 * Creates the object that carries the tutorial panel controller in a scene.
 */
#include "help/HelpRegistration.h"

#include "engine/Object.h"
#include "help/CreatAndControlPanelHelp.h"

void BuildFactoryHelp()
{
    engine::Object* o = engine::Object::Create(CreatAndControlPanelHelp::objectName);
    o->AddComponent<CreatAndControlPanelHelp>();
}
