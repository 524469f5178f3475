#pragma once
// The customer-increase power-up's extra customers, which the common object hands to
// the store (ShopCenterScript::bonusCustomer), and the town's campaigns. Filled by the store.
#include <functional>

class CustomerBonus {
public:
    static inline std::function<void(int customers)> setBonusCustomer;

    static void SetBonusCustomer(int customers)
    {
        if (setBonusCustomer) setBonusCustomer(customers);
    }

    // A finished advertising campaign: percent of the mission's customers come on top
    // (ShopCenterScript::getBonueResearch).
    static inline std::function<void(int percent)> researchBonus;

    static void ResearchBonus(int percent)
    {
        if (researchBonus) researchBonus(percent);
    }
};
