#include "app/StartScenes.h"

#include <nlohmann/json.hpp>

#include "app/FirstFrameAction.h"
#include "app/LoadingBarFill.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/ProgressBar.h"
#include "engine/SceneManager.h"
#include "engine/World.h"

namespace {

using engine::Layout;
using engine::Object;
using Json = nlohmann::json;

// "loadScene": the scene loaded on the first frame.
bool AddFirstFrameAction(Object& o, const Json& entry, std::string& e)
{
    std::string scene;
    if (!Layout::ReadSettings(entry, {{"loadScene", Layout::Text(scene)}}, e)) return false;
    if (scene.empty()) {
        e = "\"loadScene\" names a scene";
        return false;
    }
    o.AddComponent<FirstFrameAction>([scene] { engine::SceneManager::LoadScene(scene); });
    return true;
}

// "bar" and "label" are paths to the bar and its percentage, "nextScene" what follows.
bool AddLoadingBarFill(Object& o, const Json& entry, std::string& e)
{
    struct Settings {
        engine::ProgressBar* bar = nullptr;
        engine::Label* label = nullptr;
        std::string nextScene;
    };
    auto settings = std::make_shared<Settings>();
    if (!Layout::ReadSettings(entry,
                              {{"bar", Layout::NodeRef(o, settings->bar)},
                               {"label", Layout::NodeRef(o, settings->label)},
                               {"nextScene", Layout::Text(settings->nextScene)}},
                              e))
        return false;
    // The bar takes its parts when it is made, so it waits for the whole tree.
    Layout::AfterTree([&o, settings](std::string& why) {
        if (!settings->bar || !settings->label || settings->nextScene.empty()) {
            why = "LoadingBarFill needs \"bar\", \"label\" and \"nextScene\"";
            return false;
        }
        o.AddComponent<LoadingBarFill>(settings->bar, settings->label, settings->nextScene);
        return true;
    });
    return true;
}

void BuildMenu()
{
    Layout::BuildScene("Shell/Menu");
    const auto& roots = engine::World::Get().roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        engine::Transform* play = (*it)->name() == "UI Root" ? (*it)->transform.Find("Menu/Play") : nullptr;
        if (!play) continue;
        // The shell alone has nothing to play; the game registers its own menu over this one.
        play->gameObject().GetComponent<engine::Button>()->AddOnClick([] { engine::Log::Info("menu: Play pressed"); });
        break;
    }
}

} // namespace

void StartScenes::Register()
{
    Layout::RegisterComponent("FirstFrameAction", AddFirstFrameAction);
    Layout::RegisterComponent("LoadingBarFill", AddLoadingBarFill);
    engine::SceneManager::Register(kFirstScene, [] { Layout::BuildScene("Shell/StartScene"); });
    engine::SceneManager::Register("LoadingScene", [] { Layout::BuildScene("Shell/LoadingScene"); });
    engine::SceneManager::Register("Menu", BuildMenu);
}
