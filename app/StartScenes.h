#pragma once
// The start-up chain until the game's own scenes exist: "StartScene" (the first scene)
// → "LoadingScene" (a loading bar) → "Menu" (title and a Play button).
class StartScenes {
public:
    static void Register();
    static constexpr const char* kFirstScene = "StartScene";
};
