#pragma once
// Fills the hooks that core owns and the farm answers: the breed names and the farm's
// warning. Called once at start-up, before any scene.
void RegisterFarmHooks();
