/*
 * Turns the factory element of a mission into a record: the open places, the product target and
 * one entry per child machine. Reading starts from a blank record, so a second load keeps nothing
 * of the first.
 */
#include "core/FactoryDataMission.h"

#include "core/MissionAttribute.h"
#include "engine/Xml.h"

#include <algorithm>

// The target counts only while typeShow is nonzero; otherwise it is 0.
int FactoryDataMission::getTarget() const { return typeShow != 0 ? targetProducts : 0; }

int FactoryDataMission::getType() const { return 0; }

void FactoryDataMission::getDataFromXML(const engine::XmlNode& node)
{
    *this = FactoryDataMission();
    // The open places are the element's first attribute, whatever it is called.
    const int begin = MissionAttribute::FirstInt16(node, "machine places open at the start");
    positionUnlock = PositionUnLockInData(begin, MissionAttribute::Int16Or(node, "targetPosition", 0));
    positionUnlock.isCanBreak = MissionAttribute::BoolOr(node, "fail", false);
    targetProducts = MissionAttribute::Int16Or(node, "targetProductions", 0);

    for (const engine::XmlNode& child : node.Children()) {
        MachineInData machine(MissionAttribute::Int16(child, "id"));
        // Taken before the sort, so it still names the file position: ids 5, 2, 5 end up as 2, 5,
        // 5 with indexes 1, 0, 2.
        machine.index = static_cast<int>(machinedatas.size());
        machine.targetNumber = MissionAttribute::Int16Or(child, "targetNumber", 0);
        machine.startLevel = MissionAttribute::Int16Or(child, "startLevel", 1);
        machine.currentLevel = machine.startLevel;
        machine.targetLevel = MissionAttribute::Int16Or(child, "targetLevel", 1);
        // Never below the target level: a target of 3 with no maxLevel gives 3.
        machine.maxLevel = std::max(MissionAttribute::Int16Or(child, "maxLevel", 1), machine.targetLevel);
        machine.startNumber = MissionAttribute::Int16Or(child, "startNumber", 0);
        machine.currentNumber = machine.startNumber;
        machinedatas.push_back(machine);
    }
    // Stable, so two records of one type keep their file order.
    std::stable_sort(machinedatas.begin(), machinedatas.end(),
                     [](const MachineInData& a, const MachineInData& b) { return a.iDMachine < b.iDMachine; });
}
