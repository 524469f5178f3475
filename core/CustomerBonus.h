#pragma once
// The customer-increase power-up's extra customers, which the common object hands to
// the store (ShopCenterScript::bonusCustomer). Filled by the store.
#include <functional>

class CustomerBonus {
public:
    static inline std::function<void(int customers)> setBonusCustomer;

    static void SetBonusCustomer(int customers)
    {
        if (setBonusCustomer) setBonusCustomer(customers);
    }
};
