#pragma once
// Fills the hooks that core owns and the meta game answers: the achievement feed, the
// mission texts, the end of the one-mission modifiers and the confirm box. Called once
// at start-up, before any scene.
void RegisterMetaHooks();
