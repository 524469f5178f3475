#pragma once
// The factory part of a mission definition. currentNumber counts the products made.
#include "core/ItemAbstract.h"
#include "core/MachineInData.h"
#include "core/PositionUnLockInData.h"

#include <vector>

namespace engine { class XmlNode; }

class FactoryDataMission : public ItemAbstract {
public:
    PositionUnLockInData positionUnlock;
    // Sorted by iDMachine; each record's index keeps its position in the file.
    std::vector<MachineInData> machinedatas;
    int targetProducts = 0;

    int getTarget() const override;
    int getType() const override;

    // Fills the record from the "Factory" element; throws MissionFormatError.
    void getDataFromXML(const engine::XmlNode& node);
};
