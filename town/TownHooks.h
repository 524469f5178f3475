#pragma once
// Fills the hooks that core owns and the town answers: the lottery's spins and the area
// the research screen goes back to. Called once at start-up, before any scene.
void RegisterTownHooks();
