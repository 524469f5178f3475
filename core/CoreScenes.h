#pragma once
// Registers the scenes of the scene flow ("StartScene", "LoadingScene", "Menu",
// "Mission", "Farm", "Factory", "Store", "Town") and the templates of the flow's panels:
// "Common/LoadingScene", "Common/PanelPause", "Common/PanelChangeDolar",
// "Common/PanelNewItem", "Common/DialogConfirm", "Common/WarningText".
// "Menu" and "Mission" are simple stand-ins until the meta game has its own screens.
void RegisterCoreScenes();
