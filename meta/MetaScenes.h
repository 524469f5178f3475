#pragma once
// Registers the screens between missions: the main menu "Menu" and the mission map
// "Mission" (built from "Scenes/Menu" and "Scenes/Mission"), and the behaviours their
// layout files name. Runs after RegisterCoreScenes.
void RegisterMetaScenes();
