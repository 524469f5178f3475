#pragma once
// Fills the hooks that core owns and the progress cache answers (loading and saving the
// achievement table). Called once at start-up, before any scene.
void RegisterSocialHooks();
