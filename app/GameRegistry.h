#pragma once
// The one place where every subsystem registers its scenes, templates and state
// fields at start-up; each subsystem adds its call in GameRegistry.cpp.
class GameRegistry {
public:
    static void RegisterGame();
    // Every holder's state table (dump, set, expect and resets); also for test fixtures.
    static void DeclareState();
};
