#pragma once
// Fills the hooks that core owns and the store answers (the customer-increase bonus).
// Called once at start-up, before any scene.
void RegisterStoreHooks();
