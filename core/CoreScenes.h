#pragma once
// Registers the scenes of the scene flow ("StartScene", "LoadingScene", "Farm", "Factory",
// "Store", "Town", the town's "VilageResearch"), built from "Scenes/<Name>" layout files, and the behaviours of the flow's panels, which are layout files too: "Common/LoadingScene",
// "Common/PanelPause", "Common/PanelChangeDolar", "Common/PanelNewItem",
// "Common/DialogConfirm", "Common/WarningText".
// The main menu and the mission map ("Menu", "Mission") are the meta game's.
void RegisterCoreScenes();
// What the map does before it builds: the running mission's objects go, the game clock
// runs again and MapBuilt is raised.
void LeaveMissionForMap();
// The flow's behaviour components by name for layout files (the common object's panels
// need them too); RegisterCoreScenes does this as well.
void RegisterCoreBehaviours();

#include <functional>
#include <string>

// Each area adds what its scene holds beyond the shared floor (its plots, machines,
// counters), and the per-mission controllers every area scene must bring along so the
// area keeps running while the player is elsewhere. Core names no area itself.
void SetAreaContent(const std::string& scene, std::function<void()> build);
void AddMissionTemplate(const std::string& templatePath);
