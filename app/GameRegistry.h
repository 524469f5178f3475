#pragma once
// The one place where every subsystem registers its scenes, templates and state
// fields at start-up; each subsystem adds its call in GameRegistry.cpp.
class GameRegistry {
public:
    static void RegisterGame();
    // Every holder's state table (dump, set, expect and resets); also for test fixtures.
    static void DeclareState();
    // Only the routes of calls that go up or across the layers (docs/layers.md); part of
    // RegisterGame, and on its own for tests that build their scenes themselves.
    static void RegisterHooks();
};
