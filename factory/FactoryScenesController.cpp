#include "factory/FactoryScenesController.h"

#include "core/VariableSystem.h"

void FactoryScenesController::SetLaguage()
{
    if (!factoryLanguageEN.IsLoaded()) factoryLanguageEN.Load("Factory/XMLFile/EN");
    if (!factoryLanguageVI.IsLoaded()) factoryLanguageVI.Load("Factory/XMLFile/VI");
    factoryLanguage = VariableSystem::language == "Vietnamese" ? &factoryLanguageVI : &factoryLanguageEN;
}
