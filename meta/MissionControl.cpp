#include "meta/MissionControl.h"

#include "core/VariableSystem.h"
#include "engine/StateRegistry.h"

void MissionControl::LoadLanguage()
{
    if (!LanguageEN.IsLoaded()) LanguageEN.Load("Mission/Language/EN");
    if (!LanguageVI.IsLoaded()) LanguageVI.Load("Mission/Language/VI");
    Language = VariableSystem::language == "Vietnamese" ? &LanguageVI : &LanguageEN;
}

void MissionControl::ResetAllItem()
{
    engine::StateRegistry::ResetDeclared("boosters");
}

void MissionControl::AddHeartButton() {}
void MissionControl::ShowAskForFriend() {}
