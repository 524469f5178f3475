#include "meta/MissionControl.h"

#include "core/VariableSystem.h"
#include "engine/StateRegistry.h"

void MissionControl::LoadLanguage()
{
    if (!LanguageEN.IsLoaded()) LanguageEN.Load("Mission/Language/EN");
    if (!LanguageVI.IsLoaded()) LanguageVI.Load("Mission/Language/VI");
    if (!LanguageZH.IsLoaded()) LanguageZH.Load("Mission/Language/ZH");
    if (VariableSystem::language == "Vietnamese") Language = &LanguageVI;
    else if (VariableSystem::language == "Chinese") Language = &LanguageZH;
    else Language = &LanguageEN;
}

void MissionControl::ResetAllItem()
{
    engine::StateRegistry::ResetDeclared("boosters");
}

void MissionControl::AddHeartButton() {}
void MissionControl::ShowAskForFriend() {}
