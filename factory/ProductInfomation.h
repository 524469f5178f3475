#pragma once
// One product of the factory table "Factory/XMLFile/ProductInfomation".
#include <string>
#include <vector>

class ProductInfomation {
public:
    int IDProduct = 0;
    // Recipe [n, m1, q1, m2, q2]: n materials (1 or 2), material ids and quantities.
    std::vector<int> listIDMaterial;
    // Dictionary key of the product's name in the factory texts.
    std::string productionName;
    // Seconds on the day clock (one second is one game hour).
    float productionTime = 0;
    int productionCostShop = 0;
    int productionCostMarket = 0;
    int levelMachineUnlock = 1;

    // Number of materials in the recipe (0 when the recipe is malformed).
    int MaterialCount() const;
    // Material id and quantity k (0 or 1) of the recipe.
    int MaterialId(int k) const;
    int MaterialQuantity(int k) const;
    // Whether the stock (entry = material id − 1) holds the recipe.
    bool HasMaterials(const int* stock, int stockSize) const;
};
