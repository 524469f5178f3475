#pragma once
// The farm controller of a mission (tagged "FarmObject"): the 22 cells, the farm's copy
// of the mission's area and breed records and the breed table. It comes with the first
// area scene of the mission, survives every area change (crops and animals keep growing
// while the player is elsewhere) and removes itself when the mission map loads.
#include <array>
#include <string>
#include <vector>

#include "core/BreedFarm.h"
#include "core/FieldFarm.h"
#include "core/ReadXML.h"
#include "engine/Component.h"
#include "farm/Breed.h"

namespace engine { class Routine; }
class CommonObjectScript;

class FarmCenterScript : public engine::Component {
public:
    static constexpr int CellCount = 22;
    static inline const std::string tag = "FarmObject";
    // One harvest of a breed in the mission's counters (its breed, fields or pens).
    static void CountHarvest(int idBreed);
    static inline const std::string templatePath = "Farm/FarmObject";
    static inline const std::string tablePath = "Farm/XMLFile/ElementFarm";

    // Set during a frame when some cell is ripe or sick; the common object flashes the
    // farm button from it when the player leaves the farm.
    static inline bool isNeedWarning = false;

    std::array<Breed, CellCount> listDatas{};
    std::array<bool, CellCount> isOpenCells{};
    std::array<FieldFarm, 3> fieldFarms{};   // index = area id − 1
    std::array<BreedFarm, 9> breedFarms{};   // index = breed id − 1
    std::vector<int> idBreedsSorted;
    int countElementField = 0, countElementCage1 = 0, countElementCage2 = 0;
    int tempField = 0, tempCage1 = 0, tempCage2 = 0;
    // −1: the plot panel need not redraw; anything else asks it to redraw every cell.
    int idNeedUpdate = -1;
    CommonObjectScript* common = nullptr;
    ReadXML elementPlantDataXML;
    std::string textHarvest;
    int randValue = 0;
    bool isCansick = false;

    // The one controller of the mission, or null.
    static FarmCenterScript* Current();
    // "farm.*": cells, open plots, areas and the controller's flags.
    static void DeclareState();
    // Area of a cell: 1 fields (0–11), 2 pens (12–17), 3 ponds (18–21).
    static int AreaOfCell(int cell) { return cell < 12 ? 1 : cell < 18 ? 2 : 3; }
    // Vietnamese when the language is unset or "Vietnamese".
    static bool IsVietnameseText();
    static std::string RipeText();
    static std::string SickText();

    // The table row of a breed (invalid when the table lacks it).
    engine::XmlNode RowOf(int idBreed) const;
    // Area level the cell's breed grows at.
    int LevelOfCell(int cell) const;

    void randSick(int index);
    engine::Routine GrowUp(int indexPopup);
    void SetListMachineHaved();
    // What the controller does when a cell ripens (growth, speed-up).
    void Ripe(int index);
    // Frame work, split out so tests can drive it with a chosen frame time.
    void GrowthStep(float dt);

    bool isDiscarded() const { return discarded_; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void MissionStart();
    void WatchLevels();
    void FlashFarmButton();
    void PostWarning(const std::string& text, int type);
    CommonObjectScript* Common();

    bool discarded_ = false;
    bool started_ = false;
};
