/*
 * Parses a technology's unlockable products from text and prices its upgrades.
 */
#include "town/Technogy.h"

#include <sstream>
#include <utility>

Technogy::Technogy(int id, std::string techName, int baseCost, int step, const std::string& newPro)
    : iD(id), name(std::move(techName)), cost(baseCost), deltaCost(step)
{
    if (newPro.empty()) return;
    std::stringstream in(newPro);
    std::string part;
    for (std::size_t i = 0; i < newProducts.size() && std::getline(in, part, ';'); ++i) {
        try {
            newProducts[i] = std::stoi(part);
        } catch (...) {
            // An unreadable part, as the middle of 12;;14, counts as no product.
            newProducts[i] = -1;
        }
    }
}

int Technogy::Price(int level, int n) const
{
    // With cost 100 and deltaCost 50, level 4 and n 3 give (100 + 100) * 3 = 600.
    const int step = level >= 3 ? deltaCost * (level - 2) : 0;
    return (cost + step) * n;
}
