/*
 * Stores scene builders by name and carries out requested loads from an end-of-frame hook.
 * LoadScene and LoadSceneAsync only record the request in the shared State; Tick later passes the
 * name to LoadSceneNow, which destroys the old scene's objects and runs the builder. A newer valid
 * request overwrites the pending one.
 */
#include "engine/SceneManager.h"

#include <map>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace engine {
namespace {
struct State {
    std::map<std::string, SceneManager::Builder> builders;
    std::string active;
    std::string pending;
    // Set while pending belongs to an asynchronous load; when null, Tick loads pending at once.
    std::shared_ptr<AsyncOperation> async;
    int asyncFrame = 0;
    int hook = 0;
};

State& S()
{
    static State s;
    return s;
}

void Tick()
{
    State& s = S();
    if (s.async) {
        if (s.asyncFrame < SceneManager::kAsyncFrames) {
            s.asyncFrame++;
            // With 5 frames the progress reads 0.18, 0.36, 0.54, 0.72 and 0.9; activation comes on
            // the sixth call at the earliest.
            s.async->progress = 0.9f * static_cast<float>(s.asyncFrame) / SceneManager::kAsyncFrames;
            return;
        }
        if (!s.async->allowSceneActivation) return;
        // This copy keeps the operation alive so it can be marked done after the state has dropped
        // it.
        auto op = s.async;
        s.async.reset();
        SceneManager::LoadSceneNow(s.pending);
        s.pending.clear();
        op->progress = 1;
        op->isDone = true;
        return;
    }
    if (!s.pending.empty()) {
        // The name is copied and pending cleared before the load, so a LoadScene call made by the
        // builder survives until the next Tick.
        const std::string name = s.pending;
        s.pending.clear();
        SceneManager::LoadSceneNow(name);
    }
}

void EnsureHook()
{
    if (S().hook == 0) S().hook = World::Get().AddEndOfFrameHook(Tick);
}
} // namespace

void SceneManager::Register(const std::string& name, Builder builder) { S().builders[name] = std::move(builder); }

bool SceneManager::Has(const std::string& name) { return S().builders.count(name) > 0; }

void SceneManager::LoadScene(const std::string& name)
{
    if (!Has(name)) {
        Log::Error("no scene named \"" + name + "\"");
        return;
    }
    EnsureHook();
    S().async.reset();
    S().pending = name;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name)
{
    auto op = std::make_shared<AsyncOperation>();
    if (!Has(name)) {
        Log::Error("no scene named \"" + name + "\"");
        // An unknown name returns an operation that is already done, so a caller polling isDone
        // does not wait forever, though no scene was loaded.
        op->isDone = true;
        op->progress = 1;
        return op;
    }
    EnsureHook();
    State& s = S();
    s.async = op;
    s.asyncFrame = 0;
    s.pending = name;
    return op;
}

const std::string& SceneManager::ActiveSceneName() { return S().active; }

bool SceneManager::LoadSceneNow(const std::string& name)
{
    State& s = S();
    auto it = s.builders.find(name);
    if (it == s.builders.end()) {
        Log::Error("no scene named \"" + name + "\"");
        return false;
    }
    World::Get().DestroySceneObjects();
    s.active = name;
    // Running a copy keeps the function alive if the builder registers its own scene name again.
    // The active name is already the new one by then.
    Builder builder = it->second;
    World::BuildScope scope;
    builder();
    return true;
}

// Builders and the hook id are kept; only the active name and the outstanding request are dropped.
void SceneManager::Reset()
{
    State& s = S();
    s.active.clear();
    s.pending.clear();
    s.async.reset();
}

} // namespace engine
