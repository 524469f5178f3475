#pragma once
// The mission's common targets. currentNumber mirrors the money, currentLevel the
// customer-rating points collected.
#include "core/ItemAbstract.h"

#include <string>
#include <vector>

namespace engine { class XmlNode; }

class TargetCommon : public ItemAbstract {
public:
    // Largest amount of money a mission file may name (start, targets, star thresholds).
    static constexpr int MoneyLimit = 100000000;
    int startMoney = 0;
    int targetMoney = 0;
    int maxTime = 0;  // days
    int maxCustomer = 100;
    int targetCustomerRate = 0;
    std::vector<int> itemsInShop;
    int startScene = 1;  // 1 farm, 2 factory, 3 store, other town

    int getTarget() const override;
    int getType() const override;

    // Fills the record from the "Target" element; throws MissionFormatError.
    void Readxml(const engine::XmlNode& node);
    // "7-8-9" -> {7, 8, 9}; each value must fit 16 bits (throws MissionFormatError).
    static std::vector<int> getListItem(const std::string& text);
};
