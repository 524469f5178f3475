#pragma once
// The farm part of a mission definition.
#include "core/BreedFarm.h"
#include "core/FieldFarm.h"
#include "core/HarverstFarm.h"

#include <vector>

namespace engine { class XmlNode; }

class FarmDataMission {
public:
    bool isCanSick = false;
    std::vector<FieldFarm> fieldFarms;
    std::vector<BreedFarm> breedsFarm;
    HarverstFarm harvestField{1};
    HarverstFarm harvestCage{2};

    // Fills the record from the "Farm" element; throws MissionFormatError.
    void getDataFromXML(const engine::XmlNode& node);
};
