#include "town/TownScenesController.h"

#include "core/VariableSystem.h"
#include "meta/DialogShop.h"

void TownScenesController::LoadLanguageTowns()
{
    if (!languageTownsEN.IsLoaded()) languageTownsEN.LoadByAttribute("Town/XMLFile/LanguageTowns", 0);
    if (!languageTownsVI.IsLoaded()) languageTownsVI.LoadByAttribute("Town/XMLFile/LanguageTowns", 1);
    languageTowns = VariableSystem::language == "Vietnamese" ? &languageTownsVI : &languageTownsEN;
}

const std::string& TownScenesController::Text(const std::string& key)
{
    LoadLanguageTowns();
    return (*languageTowns)[key];
}

void TownScenesController::ReadActivityTables()
{
    ListMutilmediaInfomation = MutilmediaInfomation::ReadTable("Town/XMLFile/MultimediaInformation", DialogShop::BoughtItem[13]);
    MaketResearchInforType = ::MaketResearchInforType::ReadTable("Town/XMLFile/MaketResearchInforType", VariableSystem::language);
    ListMaketResearchItem = MaketResearchItem::ReadTable("Town/XMLFile/MaketReseachItem", DialogShop::BoughtItem[14]);
}
