#pragma once
// The town's six buildings: their pictures by the player's progress, locked or open by
// the mission, and the touch that opens a building's panel (or shows when it unlocks).
// Building index: 0 staff house, 1 supermarket, 2 multimedia, 3 market research,
// 4 lottery, 5 technology.
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "town/TownMarkers.h"

namespace engine { class Label; }

class TownsController : public engine::Component {
public:
    // The map's count of mission results (100 once the map is filled, as in every visit
    // of the town in play); smaller values bring back the first pictures.
    static inline int max_mission = 100;
    // From these values of max_mission on, a building shows its second picture.
    static constexpr std::array<int, 6> versionTwoFrom{4, 23, 20, 13, 9, 17};
    // The mission each building's lock note names.
    static constexpr std::array<int, 6> missionUnlock{2, 21, 18, 11, 7, 15};
    static inline const std::array<std::string, 6> pictureFolders{"staff/",          "superMarket/", "multimedia/",
                                                                  "marketResearch/", "lottery/",     "technology/"};
    static inline const std::array<std::string, 6> buildingNames{"StaffHouse",    "SupperMarket", "Mutilmedia",
                                                                 "MaketResearch", "Lottery",      "Technology"};
    static inline const std::array<std::string, 6> panelNames{"PanelStaffHouse",    "PanelSupperMarket",
                                                              "PanelMutilmedia",    "PanelMaketResearch",
                                                              "PanelLottery",       "PanelTechnogy"};
    // Picture of each building, by index; empty until chosen in the mission.
    static inline std::array<std::string, 6> arrayTexttureTown{};

    std::array<engine::Object*, 6> listTowns{};
    std::array<engine::Object*, 6> arrayPoppup{};
    engine::Object* panelNote = nullptr;
    engine::Label* labelNote = nullptr;

    TownsController();

    static TownsController* Current();

    void StaffHouse_Click();
    void SupperMarket_Click();
    void Mutilmedia_Click();
    void MaketResearch_Click();
    void Lottery_Click();
    void Technology_Click();
    // The touch on building `index`, by the rules of the town and its tutorial.
    void OpenBuilding(int index);

    void CreatNote(engine::Object* parent, int missionUnlockNumber);
    void SetImageTown(int curentLevel);
    void LoadArrayTextureTown(int levelStaff, int levelLotery, int levelMaketResearch, int levelTechnogy,
                              int levelMutilmedia, int levelSupermarket);
    // Where building `index`'s activity timer shows: beside the building, clear of its
    // touch area, in virtual pixels from the screen's centre (the centre without a town).
    static engine::Vec3 TimerPosition(int index);
    // Picture version (1 or 2) of a building at a max_mission value.
    static int VersionOf(int index, int curentLevel);
    bool isLocked(int index) const;

    // Ends the town tutorial: markers gone, tutorial mode over, every area button back. When
    // the mission's tutorial goes on in the store (mission 2), tutorial mode stays and only
    // the store button opens: the store's guide completes it.
    static void EndHelp(bool guideGoesOnInStore = false);
    static void DeclareState();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void LockAll();
    void Unlock(int index);
    // Whether the tutorial lets building `index` open now; moves the step when it does.
    bool TutorialAllows(int index);
    void UpdateMarkers();
    void OpenPanel(int index);
    TownMarkers markers_;
    int markerBuilding_ = -1;
    // The HUD button a town step asks for (the research result of mission 11).
    TownMarkers hudMarked_;
    void FollowHudStep();
    float noteSeconds_ = 0;
};
