// Resident memory over ten laps of the four areas (farm, factory, store, town) by their
// buttons, each area drawn once after its load as a screenshot draws it. Reports the
// resident memory after every lap and the pictures' share. Target: <= 80 MiB after the
// tenth lap, and no growth from lap to lap. Headless, the slowest of those first draws of
// an area (the pictures made again) is reported too; it happens under the loading cover. Headless; TILLMART_BENCH_WINDOW=1 runs it in
// a window instead (needs a display, e.g. under xvfb-run), where every frame is drawn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/BenchGame.h"
#include "engine/Application.h"
#include "engine/Renderer.h"

namespace {

long ResidentKb()
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == "VmRSS:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
    return 0;
}

void BM_MemoryTenLaps(benchmark::State& state)
{
    const bool window = std::getenv("TILLMART_BENCH_WINDOW") != nullptr;
    for (auto _ : state) {
        bench::Game game(!window);
        if (!game.ok() || !game.Script("prefs set guidedLevels \"True;\"\nmission 1\nscene Farm 5\nwait 1\n"
                                       "tap \"CommonObject/NewItemsPopup/Main/BtnClose\"\nwait 1\n")) {
            state.SkipWithError(("setup: " + game.error()).c_str());
            return;
        }
        // Ten laps must not end the mission.
        bench::Game::Set("common.maxTimeOfMission", "1000");
        engine::Application& app = engine::Application::Get();
        app.Render();
        state.counters["startMB"] = ResidentKb() / 1024.0;
        double slowestEntryMs = 0;
        for (int lap = 1; lap <= 10; ++lap) {
            for (const char* area : {"Factory", "Shop", "City", "Farm"}) {
                const std::string name = area;
                const std::string scene = name == "Shop" ? "Store" : name == "City" ? "Town" : name;
                if (!game.Script("tap \"CommonObject/Btn_" + name + "\"\nscene " + scene + " 5\nwait 1\n")) {
                    state.SkipWithError(("lap " + std::to_string(lap) + ": " + game.error()).c_str());
                    return;
                }
                if (!window) {
                    const auto start = std::chrono::steady_clock::now();
                    app.Render();
                    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
                    slowestEntryMs = std::max(slowestEntryMs, took.count());
                }
            }
            state.counters["lap" + std::to_string(lap) + "MB"] = ResidentKb() / 1024.0;
        }
        if (!window) state.counters["slowestEntryDrawMs"] = slowestEntryMs;
        engine::Renderer* r = engine::Renderer::Current();
        state.counters["picturesMB"] = r ? static_cast<double>(r->pictureBytes()) / (1 << 20) : 0;
        state.counters["rasters"] = r ? r->pictureRasterCount() : 0;
    }
}
BENCHMARK(BM_MemoryTenLaps)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
