/*
 * Picks one step per call of Think for a minimal player. An order for the crop's single-ingredient
 * product comes first, then harvesting, then sowing, and the bot goes to the matching scene before
 * it acts.
 */
#include "tools/bot/WeakBot.h"

int WeakBot::Crop() const
{
    for (const Json& b : State("farm.breeds"))
        if (GameTables::AreaOfBreed(b.get<int>()) == 1) return b.get<int>();
    return 1;
}

int WeakBot::ProductOfCrop() const
{
    const int crop = Crop();
    for (int id : tables_.mission().shopProducts)
        if (const ProductRow* p = tables_.Product(id))
            if (p->recipe.size() == 1 && p->recipe[0].first == crop && p->unlockLevel <= 1 && Machines(p->machine) > 0)
                return id;
    // Zero stands for no such product, and Think then skips the factory step.
    return 0;
}

bool WeakBot::Think()
{
    const int crop = Crop();
    const int product = ProductOfCrop();
    const ProductRow* row = product ? tables_.Product(product) : nullptr;
    if (row && CanMake(*row) && FreeQueue(row->machine) > 0) {
        if (!GoTo("Factory")) return false;
        return Order(product, 1) > 0;
    }
    bool ripe = false;
    for (const Json& c : State("farm.cells"))
        if (c.value("id", 0) > 0 && c.value("stage", 0) == 3) ripe = true;
    const BreedRow* breed = tables_.Breed(crop);
    const bool sow = breed && Money() >= breed->price && EmptyCell(1) >= 0;
    // False tells the caller that nothing could be done this time.
    if (!ripe && !sow) return false;
    if (!GoTo("Farm")) return false;
    if (HarvestRipe()) return true;
    return Plant(EmptyCell(1), crop);
}
