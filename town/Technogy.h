#pragma once
// One technology of the institute's table: a farm field type (ids 1–3) or a machine type
// (id = machine type + 3), its price and the products its upgrades unlock.
#include <array>
#include <string>

class Technogy {
public:
    int iD = 0;
    std::string name;  // a key of the town texts
    int cost = 0;
    int deltaCost = 0;
    // One product per upgrade from level 1, 2 and 3; negative: none.
    std::array<int, 3> newProducts{-1, -1, -1};

    Technogy() = default;
    // newPro: empty, or three ids separated by ";" (12;13;14).
    Technogy(int id, std::string techName, int baseCost, int step, const std::string& newPro);

    // The price of one upgrade from `level` for n objects of the kind.
    int Price(int level, int n) const;
};
