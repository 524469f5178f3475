#pragma once
// A product the mission offers, as the factory's machines see it.
class ProductForMachine {
public:
    int iDType = 0;         // product id
    int indextInList = 0;   // the product's index in the mission's store list
    int levelMachineUnlock = 1;

    ProductForMachine() = default;
    ProductForMachine(int id, int indext, int level) : iDType(id), indextInList(indext), levelMachineUnlock(level) {}
};
