/*
 * Reads a product's recipe from a flat list: the material count, then an id and a quantity for
 * each. The other methods go through MaterialCount, so a list it rejects yields no materials and
 * HasMaterials returns false.
 */
#include "factory/ProductInfomation.h"

int ProductInfomation::MaterialCount() const
{
    if (listIDMaterial.empty()) return 0;
    const int n = listIDMaterial[0];
    // {2, 4, 1} promises two materials but has 3 entries instead of 5, so it counts as 0.
    if (n < 1 || n > 2 || static_cast<int>(listIDMaterial.size()) < 1 + 2 * n) return 0;
    return n;
}

int ProductInfomation::MaterialId(int k) const
{
    return k < MaterialCount() ? listIDMaterial[static_cast<std::size_t>(1 + 2 * k)] : 0;
}

int ProductInfomation::MaterialQuantity(int k) const
{
    return k < MaterialCount() ? listIDMaterial[static_cast<std::size_t>(2 + 2 * k)] : 0;
}

bool ProductInfomation::HasMaterials(const int* stock, int stockSize) const
{
    const int n = MaterialCount();
    if (n == 0) return false;
    for (int k = 0; k < n; ++k) {
        const int entry = MaterialId(k) - 1;
        if (entry < 0 || entry >= stockSize) return false;
        if (stock[entry] < MaterialQuantity(k)) return false;
    }
    return true;
}
