#include "store/StoreHooks.h"

#include "core/CustomerBonus.h"
#include "store/ShopCenterScript.h"

void RegisterStoreHooks()
{
    CustomerBonus::setBonusCustomer = [](int customers) { ShopCenterScript::bonusCustomer = customers; };
    CustomerBonus::researchBonus = &ShopCenterScript::getBonueResearch;
}
