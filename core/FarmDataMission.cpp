/*
 * Turns the farm element of a mission into harvest targets, field areas and breeds, sorting each
 * child by its element name. Both lists keep file order, and the record is blanked first, so
 * nothing is left from an earlier load.
 */
#include "core/FarmDataMission.h"

#include "core/MissionAttribute.h"
#include "engine/Xml.h"

#include <algorithm>

void FarmDataMission::getDataFromXML(const engine::XmlNode& node)
{
    *this = FarmDataMission();
    isCanSick = MissionAttribute::BoolOr(node, "fail", false);

    for (const engine::XmlNode& child : node.Children()) {
        const std::string name = child.Name();
        if (name == "Harvest") {
            const int id = MissionAttribute::Int16(child, "id");
            // Id 1 is the field harvest and any other id goes to the cage; a repeated id
            // overwrites the earlier target.
            HarverstFarm& harvest = id == 1 ? harvestField : harvestCage;
            harvest.targetNumber = MissionAttribute::Int16(child, "targethaverst");
        } else if (name == "Field") {
            FieldFarm field(MissionAttribute::Int16(child, "id"));
            // Counted within its own list, so harvest and breed elements in between don't shift
            // it.
            field.index = static_cast<int>(fieldFarms.size());
            field.startNumber = MissionAttribute::Int16(child, "startNumber");
            field.currentNumber = field.startNumber;
            field.targetNumber = MissionAttribute::Int16Or(child, "targetNumber", 0);
            field.startLevel = MissionAttribute::Int16Or(child, "startLevel", 1);
            field.currentLevel = field.startLevel;
            field.targetLevel = MissionAttribute::Int16Or(child, "targetLevel", 1);
            // Raised to the target level if the file gives less, so the target stays within the
            // maximum.
            field.maxLevel = std::max(MissionAttribute::Int16Or(child, "maxLevel", 1), field.targetLevel);
            fieldFarms.push_back(field);
        } else {
            // Every child not named Harvest or Field is read as a breed.
            BreedFarm breed(MissionAttribute::Int16(child, "id"));
            breed.index = static_cast<int>(breedsFarm.size());
            breed.targetNumber = MissionAttribute::Int16Or(child, "targetPlant", 0);
            breed.startNumber = MissionAttribute::Int16Or(child, "startNumber", 0);
            breedsFarm.push_back(breed);
        }
    }
}
