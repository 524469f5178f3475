// Mission costs in the process, headless, with the game's own registration and the script
// driver's commands for the setup: one busy frame of every area while the player is in the
// store (target <= 0.2 ms), a whole 30-day mission at 60 frames a second (target <= 2 s),
// the factory floor with six working machines and an open popup: update (target
// <= 0.3 ms) and offscreen render, the offscreen render of the busiest farm (target
// <= 4 ms at 1280 x 720), and the busy frame in the town with three activity timers
// running (target <= 0.2 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/BenchGame.h"
#include "app/DataFolder.h"
#include "app/GameRegistry.h"
#include "app/ScriptDriver.h"
#include "app/StartScenes.h"
#include "core/CommonObjectScript.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/StateRegistry.h"
#include "engine/World.h"
#include "factory/FactoryScenesController.h"
#include "factory/MachineController.h"
#include "farm/Breed.h"
#include "farm/FarmCenterScript.h"
#include "store/ShopCenterScript.h"
#include "town/TimerController.h"
#include "town/TownScenesController.h"

namespace {

using bench::Game;

namespace fs = std::filesystem;

// Mission 6 starts in the store with three employees, a bakery and a fruit press.
constexpr int kMission = 6;
// Breeds per area that grow slowest, so that the cells stay growing.
constexpr int kFieldBreed = 3, kPenBreed = 6, kPondBreed = 8;
// Products the mission's customers ask for (entries of the product stock).
const std::vector<int> kAskedProducts = {0, 1, 2, 8};

int BreedForCell(int cell)
{
    const int area = FarmCenterScript::AreaOfCell(cell);
    return area == 1 ? kFieldBreed : area == 2 ? kPenBreed : kPondBreed;
}

// Every cell open and growing; ripe ones are sown again.
void KeepFarmGrowing()
{
    FarmCenterScript* farm = FarmCenterScript::Current();
    if (!farm) return;
    for (int i = 0; i < FarmCenterScript::CellCount; ++i) {
        const Breed& cell = farm->listDatas[static_cast<std::size_t>(i)];
        if (!farm->isOpenCells[static_cast<std::size_t>(i)]) Game::Set("farm.open." + std::to_string(i), "true");
        if (cell.isEmpty() || cell.stage == 3) Game::Set("farm.cells." + std::to_string(i) + ".id", std::to_string(BreedForCell(i)));
    }
}

// Plenty of materials, products and money: nothing stops for want of them.
void FillStocks()
{
    CommonObjectScript::arrayMaterials.fill(999);
    CommonObjectScript::arrayProducts.fill(999);
    if (CommonObjectScript::dollar < 100000) CommonObjectScript::dollar = 100000;
}

// A machine on every place of the floor (bakeries and fruit presses, the mission's own).
void BuildSixMachines()
{
    std::vector<int> taken = FactoryScenesController::IDCreatMachine;
    for (int place = 1; place <= FactoryScenesController::placeCount; ++place) {
        if (std::find(taken.begin(), taken.end(), place) != taken.end()) continue;
        const int type = place % 2 ? 1 : 3;
        const int record = type == 1 ? 0 : 1;
        const MachineInfomation* info = FactoryScenesController::MachineInfo(type);
        MachineController::Creat(type, place, FactoryScenesController::MachinePrice(type), 1, record,
                                 info ? info->machineNameEng : "", false);
        FactoryScenesController::IDCreatMachine.push_back(place);
    }
}

// Every machine's queue full of its first product.
void KeepMachinesBusy()
{
    for (MachineController* m : MachineController::Machines()) {
        m->isFail = false;
        const int product = m->idMachineType == 0 ? 7 : 15;
        const ProductInfomation* info = FactoryScenesController::ProductInfo(product);
        if (!info) continue;
        while (m->OrderProduct(*info, 0) == MachineController::OrderResult::Ordered) {}
    }
}

// All fifteen places of the three queues taken.
void FillQueues()
{
    ShopCenterScript* shop = ShopCenterScript::Current();
    if (!shop) return;
    for (int r = 0; r < ShopCenterScript::rows; ++r)
        for (int c = 0; c < ShopCenterScript::columns; ++c)
            if (shop->cusDatas[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].isEmpty()) {
                const int product = kAskedProducts[static_cast<std::size_t>(r * 5 + c) % kAskedProducts.size()];
                Game::Set("store.queues." + std::to_string(r) + "." + std::to_string(c) + ".product",
                          std::to_string(product));
            }
}

// What the frames ran on, reported with the figures.
void CountBusy(benchmark::State& state)
{
    int growing = 0, queued = 0, working = 0;
    if (FarmCenterScript* farm = FarmCenterScript::Current())
        for (const Breed& cell : farm->listDatas) growing += !cell.isEmpty() && cell.stage < 3;
    if (ShopCenterScript* shop = ShopCenterScript::Current())
        for (const auto& row : shop->cusDatas)
            for (const Customer& c : row) queued += !c.isEmpty();
    for (MachineController* m : MachineController::Machines()) working += !m->IDProductQueue.empty();
    state.counters["cellsGrowing"] = growing;
    state.counters["customers"] = queued;
    state.counters["machinesWorking"] = working;
    ShopCenterScript* shop = ShopCenterScript::Current();
    state.counters["staff"] = shop ? shop->numberOfStaff : 0;
}

const char* kStartMission =
    "prefs set guidedLevels \"True;True;True;True;True;True;True;True;True;True;\"\n"
    "mission 6\n"
    "scene Store 5\n"
    "wait 1\n"
    "tap \"CommonObject/NewItemsPopup/Main/BtnClose\"\n"
    "wait 0.5\n";

// Mission 6 made busy: the farm full, six machines, fifteen customers, three employees.
bool StartBusyMission(Game& game, int days, const std::string& endScene)
{
    if (!game.Script(kStartMission)) return false;
    Game::Set("common.maxTimeOfMission", std::to_string(days));
    Game::Set("store.maxTimeOfMission", std::to_string(days));
    FillStocks();
    KeepFarmGrowing();
    if (!game.Script("tap \"CommonObject/Btn_Factory\"\nscene Factory 5\nwait 1\n")) return false;
    BuildSixMachines();
    KeepMachinesBusy();
    if (endScene == "Store" && !game.Script("tap \"CommonObject/Btn_Shop\"\nscene Store 5\nwait 1\n")) return false;
    FillQueues();
    return true;
}

void TopUpEverything()
{
    FillStocks();
    KeepFarmGrowing();
    KeepMachinesBusy();
    FillQueues();
}
void TopUpFactory()
{
    FillStocks();
    KeepMachinesBusy();
}
// The measured frames; every second of game time the player's side is topped up again,
// off the clock.
void RunBusyFrames(benchmark::State& state, void (*topUp)())
{
    engine::Application& app = engine::Application::Get();
    int frames = 0;
    for (auto _ : state) {
        app.RunFrame();
        if (++frames % 60 == 0) {
            state.PauseTiming();
            topUp();
            state.ResumeTiming();
        }
    }
}

// extraIdle: objects that do nothing, so finding an object must not cost the whole tree.
void RunBusyFrameInStore(benchmark::State& state, int extraIdle)
{
    Game game;
    if (!game.ok() || !StartBusyMission(game, 1000, "Store")) {
        state.SkipWithError(("setup: " + game.error()).c_str());
        return;
    }
    for (int i = 0; i < extraIdle; ++i) engine::Object::Create("Idle" + std::to_string(i % 50));
    RunBusyFrames(state, TopUpEverything);
    CountBusy(state);
}

void BM_MissionBusyFrameInStore(benchmark::State& state) { RunBusyFrameInStore(state, 0); }
// The same with 500 idle objects in the scene: within 10 % of the figure without them.
void BM_MissionBusyFrameInStoreWith500Idle(benchmark::State& state) { RunBusyFrameInStore(state, 500); }
BENCHMARK(BM_MissionBusyFrameInStore)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_MissionBusyFrameInStoreWith500Idle)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_MissionWhole30Days(benchmark::State& state)
{
    Game game;
    if (!game.ok()) {
        state.SkipWithError("no headless application");
        return;
    }
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool started = StartBusyMission(game, 30, "Store");
        state.ResumeTiming();
        if (!started) {
            state.SkipWithError(("setup: " + game.error()).c_str());
            break;
        }
        engine::Application& app = engine::Application::Get();
        // 30 days of 24 s at 60 frames a second, and a little more for the last day's end.
        const long limit = 30L * 24 * 60 + 600;
        long n = 0;
        while (!CommonObjectScript::isEndGame && n < limit) {
            app.RunFrame();
            ++n;
        }
        frames = n;
        if (!CommonObjectScript::isEndGame) {
            state.SkipWithError("the mission did not end");
            break;
        }
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["money"] = static_cast<double>(CommonObjectScript::dollar);
}
BENCHMARK(BM_MissionWhole30Days)->Unit(benchmark::kMillisecond)->Iterations(3);

// The factory floor with six machines working and the bakery's popup (product list, queue
// panel, name caption and time left) open.
bool StartBusyFactory(Game& game)
{
    if (!StartBusyMission(game, 1000, "Factory")) return false;
    for (MachineController* m : MachineController::Machines())
        if (m->idMachinePosition == 6) {
            MachineController::machineSelect = m;
            break;
        }
    return game.Script("tap \"Machine1\"\nwait 0.5\n");
}

void BM_MissionFactoryUpdate(benchmark::State& state)
{
    Game game;
    if (!game.ok() || !StartBusyFactory(game)) {
        state.SkipWithError(("setup: " + game.error()).c_str());
        return;
    }
    RunBusyFrames(state, TopUpFactory);
    CountBusy(state);
    state.counters["popup"] = engine::Object::Find("Machine1/buttonView") != nullptr;
}
BENCHMARK(BM_MissionFactoryUpdate)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_MissionFactoryRender(benchmark::State& state)
{
    Game game;
    if (!game.ok() || !StartBusyFactory(game)) {
        state.SkipWithError(("setup: " + game.error()).c_str());
        return;
    }
    engine::Application& app = engine::Application::Get();
    app.Render();  // pictures and texts loaded once
    if (const char* shot = std::getenv("TILLMART_BENCH_SHOT")) app.Screenshot(shot);
    for (auto _ : state) app.Render();
    state.counters["draws"] = engine::Renderer::Current() ? engine::Renderer::Current()->drawCount() : 0;
    state.counters["popup"] = engine::Object::Find("Machine1/buttonView") != nullptr;
}
BENCHMARK(BM_MissionFactoryRender)->Unit(benchmark::kMillisecond);

// The busy mission with the player in the town and three activities counting down.
void BM_MissionBusyFrameInTownWithThreeTimers(benchmark::State& state)
{
    Game game;
    if (!game.ok() || !StartBusyMission(game, 1000, "Store") ||
        !game.Script("tap \"CommonObject/Btn_City\"\nscene Town 5\nwait 1\n")) {
        state.SkipWithError(("setup: " + game.error()).c_str());
        return;
    }
    FillQueues();
    // Long enough that none ends while measured.
    for (const char* name : {"TimerTechnogy", "TimerMutilMedia", "TimerMaketResearch"})
        TimerController::Creat(name, 1e6f, 1, 1, {365, -85, 0});
    RunBusyFrames(state, TopUpEverything);
    CountBusy(state);
    state.counters["timers"] = static_cast<double>(TimerController::Running().size());
}
BENCHMARK(BM_MissionBusyFrameInTownWithThreeTimers)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The farm of the busy mission with every cell open and growing, a few seconds in so the
// crops and animals show their growing pictures.
void BM_MissionFarmRender(benchmark::State& state)
{
    Game game;
    if (!game.ok() || !StartBusyMission(game, 1000, "Factory") ||
        !game.Script("tap \"CommonObject/Btn_Farm\"\nscene Farm 5\nwait 1\n")) {
        state.SkipWithError(("setup: " + game.error()).c_str());
        return;
    }
    KeepFarmGrowing();
    if (!game.Script("wait 3\n")) {
        state.SkipWithError(("setup: " + game.error()).c_str());
        return;
    }
    engine::Application& app = engine::Application::Get();
    app.Render();  // pictures and texts loaded once
    if (const char* shot = std::getenv("TILLMART_BENCH_FARM_SHOT")) app.Screenshot(shot);
    for (auto _ : state) app.Render();
    state.counters["draws"] = engine::Renderer::Current() ? engine::Renderer::Current()->drawCount() : 0;
    CountBusy(state);
}
BENCHMARK(BM_MissionFarmRender)->Unit(benchmark::kMillisecond);

} // namespace
