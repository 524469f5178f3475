#pragma once
// Fills the hooks that presentation owns and core answers (the audio player's place and
// its save at the end of the run). Called once at start-up, before any scene.
void RegisterCoreHooks();
