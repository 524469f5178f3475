// Start-up to the first frame of the menu: the real executable, headless, driven by a
// one-line script. Also reports the resident memory at the menu. Targets: <= 300 ms,
// <= 100 MB.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// build/<preset>/bench/tillmart_bench → build/<preset>/app/tillmart, unless TILLMART_BIN says.
std::string Executable()
{
    if (const char* bin = std::getenv("TILLMART_BIN")) return bin;
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return (self.parent_path().parent_path() / "app" / "tillmart").string();
}

// script: the commands run once the process is up; the time is the whole process run.
void RunStartup(benchmark::State& state, const std::string& script)
{
    const std::string bin = Executable();
    if (!fs::exists(bin)) {
        state.SkipWithError(("no executable at " + bin).c_str());
        return;
    }
    char pattern[] = "/tmp/tillmart-bench-XXXXXX";
    if (!mkdtemp(pattern)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const fs::path dir = pattern;
    std::ofstream(dir / "menu.txt") << script;
    const std::string command = "cd '" + dir.string() + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + bin +
                                "' --headless --seed 1 --profile '" + (dir / "profile").string() + "' --script '" +
                                (dir / "menu.txt").string() + "' --report-memory >out.txt 2>/dev/null";
    long rssKb = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int status = std::system(command.c_str());
        const auto end = std::chrono::steady_clock::now();
        if (status != 0) {
            state.SkipWithError("tillmart did not finish its script");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        std::ifstream out(dir / "out.txt");
        std::string word;
        while (out >> word)
            if (word == "rssKb") out >> rssKb;
    }
    state.counters["rssMB"] = static_cast<double>(rssKb) / 1024.0;
    std::error_code ec;
    fs::remove_all(dir, ec);
}

void BM_StartupToMenu(benchmark::State& state) { RunStartup(state, "scene Menu\n"); }
// The same, plus drawing the menu once offscreen (fonts and pictures loaded) and writing it as PNG.
void BM_StartupToMenuRendered(benchmark::State& state) { RunStartup(state, "scene Menu\nscreenshot menu.png\n"); }

// Scene switches: a mission started, then three laps of the four areas by their buttons,
// each area's scene loaded through the overlay. Minus BM_StartupToMenu it is the switching.
void BM_SceneSwitchLaps(benchmark::State& state)
{
    std::string script = "scene Menu\nprefs set guidedLevels \"True;\"\nmission 1\nscene Farm 5\nwait 1\n"
                         "tap \"CommonObject/NewItemsPopup/Main/BtnClose\"\nwait 1\n";
    for (int lap = 0; lap < 3; ++lap)
        for (const char* area : {"Factory", "Shop", "City", "Farm"}) {
            const std::string scene = std::string(area) == "Shop" ? "Store" : std::string(area) == "City" ? "Town" : area;
            script += std::string("tap \"CommonObject/Btn_") + area + "\"\nscene " + scene + " 5\nwait 1\n";
        }
    RunStartup(state, script);
}

BENCHMARK(BM_StartupToMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartupToMenuRendered)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SceneSwitchLaps)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
