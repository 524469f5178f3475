#include "core/StartScene.h"

#include "engine/SceneManager.h"

void StartScene::Start()
{
    // The engine always draws a 1280 × 720 virtual screen, letterboxed to the window
    // (full screen on a phone), so there is nothing left to choose here.
    engine::SceneManager::LoadScene("LoadingScene");
}
