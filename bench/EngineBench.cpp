// Engine frame costs: component updates, object churn and offscreen drawing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Camera2D.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/UiRoot.h"
#include "engine/World.h"

using namespace engine;

namespace {
struct Spinner : Component {
    float angle = 0;
    void Update() override
    {
        angle += Time::deltaTime();
        transform().localRotation = angle;
    }
};

// Advances time before the world's frame, so Spinner::Update reads a delta of 1/60 s. Bypasses
// Application, leaving input and drawing out of the figure.
void Step()
{
    Time::Advance(1.f / 60);
    World::Get().Frame();
}

void UpdateActiveObjects(benchmark::State& state)
{
    World::Get().Clear();
    for (int i = 0; i < 5000; i++) Object::Create("o" + std::to_string(i))->AddComponent<Spinner>();
    // One frame off the clock, so first-frame work on the 5000 new objects is not measured.
    Step();
    for (auto _ : state) Step();
    state.SetItemsProcessed(state.iterations() * 5000);
    World::Get().Clear();
}
BENCHMARK(UpdateActiveObjects)->Unit(benchmark::kMicrosecond);

void CreateAndDestroyPerFrame(benchmark::State& state)
{
    World::Get().Clear();
    std::vector<Object*> made;
    for (auto _ : state) {
        // clear() keeps the capacity, so later iterations do not pay for growing the vector.
        made.clear();
        for (int i = 0; i < 200; i++) {
            Object* o = Object::Create("spawn");
            o->AddComponent<Spinner>();
            made.push_back(o);
        }
        // The pointers must not be used after this; the next iteration drops them before refilling
        // the list.
        for (Object* o : made) Object::Destroy(o);
        Step();
    }
    state.SetItemsProcessed(state.iterations() * 200);
    World::Get().Clear();
}
BENCHMARK(CreateAndDestroyPerFrame)->Unit(benchmark::kMicrosecond);

void RenderSpritesAndLabels(benchmark::State& state)
{
    Log::SetQuiet(true);
    const auto folder = std::filesystem::temp_directory_path() / "tillmart_bench_data";
    std::filesystem::create_directories(folder / "Bench");
    // The temporary stream closes at the end of this statement, so the picture is fully written
    // before anything loads it.
    std::ofstream(folder / "Bench" / "tile.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\"><rect x=\"4\" y=\"4\" width=\"56\" "
           "height=\"56\" rx=\"10\" fill=\"#c8843a\" stroke=\"#5a3a1a\" stroke-width=\"4\"/></svg>";
    // Copied before the switch, to be put back at the end for benchmarks that run later.
    const std::string previous = Resources::DataFolder();
    Resources::SetDataFolder(folder.string());
    World::Get().Clear();
    ApplicationConfig config;
    config.headless = true;
    Application::Get().Init(config);
    Object::Create("Main Camera")->AddComponent<Camera2D>();
    for (int i = 0; i < 2000; i++) {
        Object* o = Object::Create("sprite");
        // A grid of 50 columns and 40 rows: i = 1999 is column 49, row 39, at about (6.25, 3.23).
        o->transform.localPosition = {-6.f + (i % 50) * 0.25f, -3.4f + (i / 50) * 0.17f, 0};
        auto* s = o->AddComponent<SpriteRenderer>("Bench/tile");
        // Orders 0 to 6 in turn; as 50 % 7 is 1, neighbours differ both along a row and between
        // rows.
        s->sortingOrder = i % 7;
    }
    Object* root = Object::Create("UI Root");
    root->AddComponent<UiRoot>();
    for (int i = 0; i < 200; i++) {
        Object* o = Object::Create("label", root);
        // Ten columns and twenty rows: i = 199 lands at (520, -316).
        o->transform.localPosition = {-560.f + (i % 10) * 120, 330.f - (i / 10) * 34, 0};
        // The number makes all 200 texts different, alternating between Vietnamese and Chinese, so
        // no label can reuse another's text.
        o->AddComponent<Label>(i % 2 ? "Nông trại " + std::to_string(i) : "超市 " + std::to_string(i), 20);
    }
    Application::Get().Render();  // loads pictures and renders the texts once
    for (auto _ : state) Application::Get().Render();
    // Read before Shutdown, while the renderer can still be asked; without one the counter is 0.
    state.counters["draws"] = Renderer::Current() ? Renderer::Current()->drawCount() : 0;
    World::Get().Clear();
    Application::Get().Shutdown();
    Resources::SetDataFolder(previous);
    std::filesystem::remove_all(folder);
    Log::SetQuiet(false);
}
BENCHMARK(RenderSpritesAndLabels)->Unit(benchmark::kMillisecond);
} // namespace
