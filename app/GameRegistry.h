#pragma once
// The one place where every subsystem registers its scenes, templates and state
// fields at start-up; each subsystem adds its call in GameRegistry.cpp.
class GameRegistry {
public:
    static void RegisterGame();
};
