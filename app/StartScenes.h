#pragma once
// The shell's start-up chain, which the game's scenes of the same names replace: "StartScene"
// (the first scene) → "LoadingScene" (a loading bar) → "Menu" (title and a Play button).
class StartScenes {
public:
    static void Register();
    static constexpr const char* kFirstScene = "StartScene";
};
