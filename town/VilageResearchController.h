#pragma once
// The village survey's answers. Houses the player chose are asked one at a time, first
// chosen first; each answers after 4 s with one of the products the town offers. The lists
// live for the mission, across scenes; the controller that counts the time is made on
// entering the survey and goes when the mission map loads.
#include <string>
#include <vector>

#include "engine/Component.h"

class VilageResearchController : public engine::Component {
public:
    static inline const std::string objectName = "VilageResearchController";
    static constexpr float talkSeconds = 4;

    static inline std::string nameScreenPre = "Town";
    static inline std::vector<int> listIDHouseSelected;  // chosen, not answered yet
    static inline std::vector<int> listDenyClick;        // may not be chosen again
    static inline std::vector<int> iDFinishTalk;         // answered houses, in order
    static inline std::vector<int> iDProductResearch;    // their products (−1: none to name)
    static inline int iDFirst = -1;
    static inline int iDtalKing = -1;
    // The survey was made in this mission.
    static inline bool isCreat = false;

    float countTime = 0;

    // A product of the town's list; −1 when the mission offers none.
    static int RandomProduct();
    // A new research lets every house be asked again.
    static void ResetVilage();
    // The player chose a house; false when it may not be chosen now.
    static bool ChooseHouse(int house);
    // The last product a house named, or −1 (none yet, or none to name).
    static int AnswerOf(int house);
    static bool IsWaiting(int house);
    // The controller of this mission, made when missing.
    static VilageResearchController* Ensure();
    // "town.survey" in the state dump.
    static void DeclareState();

    void Update() override;
    void Step(float dt);
};
