#include "factory/MachineInfomation.h"

#include "core/VariableSystem.h"

const std::string& MachineInfomation::NameForLanguage() const
{
    if (VariableSystem::language == "Vietnamese") return machineNameVie;
    if (VariableSystem::language == "Chinese") return machineNameChi;
    return machineNameEng;
}

int MachineInfomation::RationFailAt(int level) const
{
    if (listRationFail.empty()) return 0;
    // A town upgrade can go past the table's last level; the best level's rate then holds.
    int i = level - 1;
    if (i < 0) i = 0;
    if (i >= static_cast<int>(listRationFail.size())) i = static_cast<int>(listRationFail.size()) - 1;
    return listRationFail[static_cast<std::size_t>(i)];
}
