#pragma once
// The loading overlay every scene carries on its object "LoadingScene". Every scene
// change goes through ShowLoadingScene: the cover comes up at once, the load starts 20
// frame updates later and the cover goes 20 updates after the load is complete.
#include <memory>
#include <string>

#include "engine/Component.h"

namespace engine {
class Label;
class ProgressBar;
struct AsyncOperation;
}

class LoadingScene : public engine::Component {
public:
    engine::ProgressBar* progressBar = nullptr;
    engine::Label* lbPercent = nullptr;
    std::shared_ptr<engine::AsyncOperation> async;
    engine::Transform* main = nullptr;   // the full loading picture (start-up)
    engine::Transform* black = nullptr;  // the plain cover (changes inside the game)
    bool show = false;
    std::string scene;
    // Counts frame updates in steps of 0.01; 20 steps pass 0.2.
    float time_delay = 0;

    // Finds the overlay of the current scene and shows it; without one the scene is
    // loaded directly so the game never gets stuck.
    static void ShowLoadingScene(const std::string& scene, bool inGame);
    static void HideLoadingScene();
    static LoadingScene* Current();
    // "loading.*": the overlay of the current scene.
    static void DeclareState();

    void ShowLoading(const std::string& scene, bool inGame);
    void HideLoading();

    void Awake() override;
    void Update() override;

    // Whether the in-game cover (rather than the loading picture) is up.
    bool inGame() const { return inGame_; }

private:
    void SetCover(bool inGame);
    bool inGame_ = true;
};
