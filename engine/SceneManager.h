#pragma once
// Scenes registered by name with a builder. Loading replaces every root object not kept
// by DontDestroyOnLoad; it happens at the end of the frame it was asked in.
#include <functional>
#include <memory>
#include <string>

namespace engine {

struct AsyncOperation {
    float progress = 0;  // 0–0.9 while loading, 1 once the scene is active
    bool isDone = false;
    // While false the load waits at 0.9, as on the platform.
    bool allowSceneActivation = true;
};

class SceneManager {
public:
    using Builder = std::function<void()>;
    static void Register(const std::string& name, Builder builder);
    static bool Has(const std::string& name);

    static void LoadScene(const std::string& name);
    // Progress rises over several frames before the scene is swapped in.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static const std::string& ActiveSceneName();
    // Loads a scene immediately (start-up and tests).
    static bool LoadSceneNow(const std::string& name);
    // Frames an asynchronous load takes before activation.
    static constexpr int kAsyncFrames = 5;
    static void Reset();
};

} // namespace engine
