#include "town/TownScenesController.h"

#include "core/VariableSystem.h"

void TownScenesController::LoadLanguageTowns()
{
    if (!languageTownsEN.IsLoaded()) languageTownsEN.LoadByAttribute("Town/XMLFile/LanguageTowns", 0);
    if (!languageTownsVI.IsLoaded()) languageTownsVI.LoadByAttribute("Town/XMLFile/LanguageTowns", 1);
    if (!languageTownsZH.IsLoaded()) languageTownsZH.LoadByAttribute("Town/XMLFile/LanguageTowns", 2);
    if (VariableSystem::language == "Vietnamese") languageTowns = &languageTownsVI;
    else if (VariableSystem::language == "Chinese") languageTowns = &languageTownsZH;
    else languageTowns = &languageTownsEN;
}
