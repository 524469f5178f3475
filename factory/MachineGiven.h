#pragma once
// A machine the mission gives at its start.
class MachineGiven {
public:
    int iDType = 0;        // machine type id
    int indextInList = 0;  // position of its record in the mission's sorted machine list

    MachineGiven() = default;
    MachineGiven(int type, int indext) : iDType(type), indextInList(indext) {}
};
