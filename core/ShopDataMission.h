#pragma once
// The store part of a mission definition. currentNumber counts all units sold,
// currentLevel the sales made with the weather bonus.
#include "core/ItemAbstract.h"
#include "core/ProductData.h"

#include <vector>

namespace engine { class XmlNode; }

class ShopDataMission : public ItemAbstract {
public:
    std::vector<ProductData> listProducts;
    bool isUsingItem = false;
    int targetItem = 0;
    int targetSells = 0;

    int getTarget() const override;
    int getType() const override;

    // Fills the record from the "Shop" element; throws MissionFormatError.
    void getDataFromXML(const engine::XmlNode& node);
};
