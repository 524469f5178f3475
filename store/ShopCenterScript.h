#pragma once
// The store controller. For now only the customer counters other areas write.
class ShopCenterScript {
public:
    static inline int bonusCustomer = 0;  // customers owed
    static inline int maxCustomer = 0;
    static inline bool isAddCustomer = false;
    static inline bool isNeedWarning = false;
};
