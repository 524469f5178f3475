#pragma once
// The help panel of the factory's and the town's tutorials: makes the panel once, shows or
// hides the mission's lines as the area's step counter moves (FactoryFloorHelp::Step(),
// TownScenesController::countClickHelpPanel), and moves the first steps itself as the
// player taps the panel. The areas move the counter when the player does what a step asks.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "town/TownMarkers.h"

class PanelHelpController;

class CreatAndControlPanelHelp : public engine::Component {
public:
    static inline const char* const objectName = "CreatAndControlPanelHelp";
    // Missions whose factory rules are written out below; any other that runs the factory
    // tutorial is offered the skip.
    static bool HasFactoryRules(int mission);

    PanelHelpController* panelHelpClone = nullptr;
    bool isUpdate = false;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void CreatPanel(const std::string& RightToLeftOrLeftToRight);
    // Shows line countText of the factory's lines (or hides the panel), then sets the step.
    void ResetPanelHelp(bool isView, int countText, int countClick);
    void ResetPanelHelpTown(bool isView, int countText, int countClick);
    void StartHelp();
    void EndHelp();
    // Ends the factory tutorial as its last step does: pointers gone, HUD open, guide done.
    static void EndFactoryHelp();

    // The panel's line, empty when none is shown ("help.line").
    static std::string Line();
    static void DeclareState();

private:
    void FactoryHelp();
    void TownHelp();
    // Mission 50's village survey: its lines, a house marked at each of its steps.
    void SurveyHelp();
    bool ShowLine(const std::vector<std::string>& lines, int countText);

    TownMarkers houseMarkers_;
    int markedHouse_ = -1;
};
