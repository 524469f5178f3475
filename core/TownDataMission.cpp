/*
 * Reads the town part of a mission into lists of open buildings, staff and wares. Each child
 * element is one building, whose id is recorded as open and then decides how its details are read;
 * the staff house goes to ReadStaffHouse. The record is reset first, so the lists do not grow from
 * one load to the next.
 */
#include "core/TownDataMission.h"

#include "core/MissionAttribute.h"
#include "engine/Log.h"
#include "engine/Xml.h"

#include <algorithm>

int TownDataMission::getTarget() const { return typeShow != 0 ? targetNumberLoterry : 0; }

int TownDataMission::getType() const { return 0; }

void TownDataMission::GetDataFromXML(const engine::XmlNode& node)
{
    *this = TownDataMission();
    for (const engine::XmlNode& building : node.Children()) {
        const int id = MissionAttribute::Int16(building, "id");
        buildingsOpen.push_back(id);
        switch (id) {
        case 0:
            ReadStaffHouse(building);
            break;
        case 1:
        case 2:
        case 3: {
            std::vector<int>& list = id == 1 ? itemsInShop : id == 2 ? typesMedia : typesResearch;
            for (const engine::XmlNode& entry : building.Children()) list.push_back(MissionAttribute::Int16(entry, "id"));
            break;
        }
        case 4:
            targetNumberLoterry = MissionAttribute::Int16Or(building, "targetNumber", 0);
            break;
        default:
            // Other ids carry no details but are already in buildingsOpen.
            break;
        }
    }
}

void TownDataMission::ReadStaffHouse(const engine::XmlNode& node)
{
    isCanSick = MissionAttribute::BoolOr(node, "fail", isCanSick);
    // Without "number" there is no training: the defaults 0 and 1 stay, and "level" is not read.
    if (node.HasAttribute("number")) {
        targetTraning.targetNumber = MissionAttribute::Int16(node, "number");
        targetTraning.targetLevel = MissionAttribute::Int16(node, "level");
    }
    for (const engine::XmlNode& child : node.Children()) {
        if (!child.HasAttribute("id")) {
            engine::Log::Warning("Why null");
            return;
        }
        StaffData staff(MissionAttribute::Int16(child, "id"));
        // The index is the position the entry is about to take.
        staff.index = static_cast<int>(staffsData.size());
        staff.isHired = MissionAttribute::BoolOr(child, "startNumber", false);
        staff.startLevel = MissionAttribute::Int16Or(child, "startLevel", 1);
        staff.currentLevel = staff.startLevel;
        staff.targetLevel = MissionAttribute::Int16Or(child, "targetLevel", 1);
        // The maximum is raised to the target if needed: maxLevel 2 with targetLevel 4 gives 4.
        staff.maxLevel = std::max(MissionAttribute::Int16Or(child, "maxLevel", 1), staff.targetLevel);
        staffsData.push_back(staff);
    }
}
