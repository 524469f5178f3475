#include "app/GameRegistry.h"

#include <string>

#include "app/ScriptDriver.h"
#include "app/StartScenes.h"
#include "core/CommonObjectTemplate.h"
#include "core/CommonStateFields.h"
#include "core/CoreScenes.h"
#include "core/CoreStateFields.h"
#include "core/FlowStateFields.h"
#include "core/MissionStart.h"
#include "core/MissionStateFields.h"
#include "presentation/PresentationStateFields.h"

void GameRegistry::RegisterGame()
{
    // The shell's own start screens first: the game's scenes of the same names replace them.
    StartScenes::Register();
    CommonObjectTemplate::Register();
    RegisterCoreScenes();

    RegisterCoreStateFields();
    RegisterMissionStateFields();
    RegisterCommonStateFields();
    RegisterFlowStateFields();
    RegisterPresentationStateFields();

    ScriptDriver::SetMissionHandler([](int mission, std::string& error) { return MissionStart::Start(mission, error); });
}
