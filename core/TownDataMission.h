#pragma once
// The town part of a mission definition. Building ids: 0 staff house,
// 1 supermarket, 2 multimedia, 3 market research, 4 lottery, 5 technology.
#include "core/ItemAbstract.h"
#include "core/StaffData.h"
#include "core/TargetTraining.h"

#include <vector>

namespace engine { class XmlNode; }

class TownDataMission : public ItemAbstract {
public:
    std::vector<StaffData> staffsData;
    TargetTraining targetTraning;
    bool isCanSick = false;
    int targetNumberLoterry = 0;
    std::vector<int> buildingsOpen;
    std::vector<int> itemsInShop;
    std::vector<int> typesMedia;
    std::vector<int> typesResearch;

    int getTarget() const override;
    int getType() const override;

    // Fills the record from the "City" element; throws MissionFormatError.
    void GetDataFromXML(const engine::XmlNode& node);

private:
    void ReadStaffHouse(const engine::XmlNode& node);
};
