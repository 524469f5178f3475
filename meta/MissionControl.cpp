#include "meta/MissionControl.h"

#include "core/MissionPowerUp.h"
#include "core/VariableSystem.h"
#include "meta/DialogShop.h"

void MissionControl::LoadLanguage()
{
    if (!LanguageEN.IsLoaded()) LanguageEN.Load("Mission/Language/EN");
    if (!LanguageVI.IsLoaded()) LanguageVI.Load("Mission/Language/VI");
    Language = VariableSystem::language == "Vietnamese" ? &LanguageVI : &LanguageEN;
}

void MissionControl::ResetAllItem()
{
    MissionPowerUp::MoreMoney = false;
    MissionPowerUp::MoreTime = false;
    MissionPowerUp::DoubleMoney = false;
    MissionPowerUp::PriceDrop = false;
    MissionPowerUp::CustomerIncrease = false;
    MissionPowerUp::FillRateMeter = false;
    DialogShop::ResetBoughtItem();
}
