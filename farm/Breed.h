#pragma once
// What grows in one farm cell: the breed, its growth clock, health and harvest size.
// Plain data owned by the farm controller's cell array.
#include <string>

namespace engine { class XmlNode; }

class Breed {
public:
    int idBreed = 0;  // 0: the cell is empty
    std::string nameBreed;
    float timeGrowUp = 0;
    float maxtimeGrowUp = 10;
    int Yield = 0;
    std::string status = "normal";  // "normal", "sick" or "sick_fix"
    int stage = 1;                  // 1 young, 2 half grown, 3 ripe
    int price = 0;
    float timeHealing = 5.0f;

    // The empty cell.
    Breed();
    // A fresh planting, before setData.
    explicit Breed(int id);
    // A breed that starts ripe (or half grown when isHarvest is false).
    Breed(int id, int level, const engine::XmlNode& node, bool isSick, bool isHarvest);

    static std::string getName(int id);
    // Crops grow on fields, ids 5–7 live in pens, the rest in ponds.
    static bool IsCrop(int id) { return id < 5; }
    // Area id of a breed: 1 fields, 2 pens, 3 ponds.
    static int AreaOf(int id) { return id < 5 ? 1 : id < 8 ? 2 : 3; }
    // Planting price after the price-drop power-up and booster 5.
    static int DiscountedPrice(int tablePrice);

    // Yield for the area level, growth time and price from the breed's table row, then
    // the growth boosters and the discounts.
    void setData(int level, const engine::XmlNode& node);

    bool isEmpty() const { return idBreed == 0; }
    bool isSick() const { return status.rfind("sick", 0) == 0; }
};
