#pragma once
// One machine type of the factory table "Factory/XMLFile/MachineInformation".
#include <string>
#include <vector>

class MachineInfomation {
public:
    int IDMachine = 0;
    std::string machineNameVie;
    std::string machineNameEng;
    std::string machineNameChi;
    int machineCost = 0;
    std::vector<int> listProductOfMachine;
    // Failure percentage per level: entry level − 1.
    std::vector<int> listRationFail;

    // The failure threshold of a machine of this type at a level (the last entry past the end).
    int RationFailAt(int level) const;
    // The name in the player's language.
    const std::string& NameForLanguage() const;
};
