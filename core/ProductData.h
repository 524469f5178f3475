#pragma once
// One product the store sells in the mission. currentNumber counts units sold,
// currentLevel units produced.
#include "core/ItemAbstract.h"

class ProductData : public ItemAbstract {
public:
    // Placeholder records made by the store for products the mission does not list.
    static constexpr int FromShopRequest = -999;

    int idProduct = 0;
    int startNumber = 0;
    int targetSell = 0;
    int targetProduction = 0;
    // Customers still to ask for it; -1 when the file gives no number.
    int numberRequest = -1;

    ProductData() = default;
    ProductData(int id, int indexInList, bool isFromShop);

    int getTarget() const override;
    int getType() const override;
};
