#include "town/TownScenesController.h"

#include "core/VariableSystem.h"

void TownScenesController::LoadLanguageTowns()
{
    if (!languageTownsEN.IsLoaded()) languageTownsEN.LoadByAttribute("Town/XMLFile/LanguageTowns", 0);
    if (!languageTownsVI.IsLoaded()) languageTownsVI.LoadByAttribute("Town/XMLFile/LanguageTowns", 1);
    languageTowns = VariableSystem::language == "Vietnamese" ? &languageTownsVI : &languageTownsEN;
}
