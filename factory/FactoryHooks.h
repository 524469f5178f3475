#pragma once
// Fills the hooks that lower folders own and the factory answers: its text dictionary,
// the storage's new-material marks, the list of upgradable machines and the collapse of
// its popups. Called once at start-up, before any scene.
void RegisterFactoryHooks();
