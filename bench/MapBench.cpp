// The mission map, headless with the game's own registration on a fresh profile: one
// frame (update and software render at 1280 x 720) while the map scrolls over its 100
// mission buttons and eight sections (target <= 8 ms), and the work of building the map
// when a mission's result leads back to it, without the loading cover's fixed updates
// (target <= 50 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/DataFolder.h"
#include "app/GameRegistry.h"
#include "app/StartScenes.h"
#include "core/MissionStart.h"
#include "core/VariableSystem.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/StateRegistry.h"
#include "engine/World.h"
#include "meta/MissionControl.h"

namespace {

namespace fs = std::filesystem;

class MapGame {
public:
    MapGame()
    {
        engine::Log::SetQuiet(true);
        char pattern[] = "/tmp/tillmart-mapbench-XXXXXX";
        if (mkdtemp(pattern)) profile_ = pattern;
        engine::PlayerPrefs::Open(profile_.string());
        engine::Resources::SetDataFolder(DataFolder::Default());
        engine::Random::Seed(1);
        engine::ApplicationConfig config;
        config.headless = true;
        ok_ = engine::Application::Get().Init(config);
        engine::StateRegistry::Clear();
        engine::StateRegistry::RegisterEngineFields();
        GameRegistry::RegisterGame();
        engine::SceneManager::LoadSceneNow(StartScenes::kFirstScene);
    }
    ~MapGame()
    {
        engine::World::Get().Clear();
        engine::Application::Get().Shutdown();
        engine::PlayerPrefs::Close();
        engine::StateRegistry::Clear();
        std::error_code ec;
        fs::remove_all(profile_, ec);
        engine::Log::SetQuiet(false);
    }
    bool ok() const { return ok_; }
    static void Frames(int n)
    {
        for (int i = 0; i < n; i++) engine::Application::Get().RunFrame();
    }

private:
    fs::path profile_;
    bool ok_ = false;
};

void BM_MapScrollFrame(benchmark::State& state)
{
    MapGame game;
    engine::SceneManager::LoadSceneNow("Mission");
    MapGame::Frames(2);
    MissionControl* map = MissionControl::Current();
    if (!game.ok() || !map) {
        state.SkipWithError("no map");
        return;
    }
    engine::Application& app = engine::Application::Get();
    // Every section's pictures once, as a player who has scrolled the whole map has.
    for (float x = 0; x >= -11520; x -= 640) {
        map->SetScrollX(x);
        app.RunFrame();
        app.Render();
    }
    if (const char* shot = std::getenv("TILLMART_BENCH_SHOT")) app.Screenshot(shot);
    float x = 0, step = -24;
    for (auto _ : state) {
        // A steady drag from one end of the map to the other and back.
        x += step;
        if (x < -11520 || x > 0) step = -step;
        map->SetScrollX(x);
        app.RunFrame();
        app.Render();
    }
    state.counters["draws"] = engine::Renderer::Current() ? engine::Renderer::Current()->drawCount() : 0;
    state.counters["missions"] = MissionControl::max_mission;
}
BENCHMARK(BM_MapScrollFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// From a running mission (as the result's button leaves it) to the map's first frame drawn.
void BM_MapLoadFromAMission(benchmark::State& state)
{
    MapGame game;
    if (!game.ok()) {
        state.SkipWithError("no game");
        return;
    }
    engine::Application& app = engine::Application::Get();
    // The first map of the run also reads and draws its pictures for the first time.
    using Ms = std::chrono::duration<double, std::milli>;
    const auto coldBegin = std::chrono::steady_clock::now();
    engine::SceneManager::LoadSceneNow("Mission");
    app.RunFrame();
    const auto coldBuilt = std::chrono::steady_clock::now();
    app.Render();
    state.counters["firstBuildMs"] = Ms(coldBuilt - coldBegin).count();
    state.counters["firstDrawMs"] = Ms(std::chrono::steady_clock::now() - coldBuilt).count();
    for (auto _ : state) {
        std::string error;
        VariableSystem::heart = 5;
        if (!MissionStart::Start(1, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        MapGame::Frames(60);
        const auto begin = std::chrono::steady_clock::now();
        engine::SceneManager::LoadSceneNow("Mission");
        app.RunFrame();
        app.Render();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    }
    state.counters["onMap"] = MissionControl::Current() != nullptr;
}
BENCHMARK(BM_MapLoadFromAMission)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
