/*
 * Boots the engine into a temporary profile, loads the first scene and takes it all down again on
 * destruction. Script() parses commands and lets a ScriptDriver play them; the driver's frame
 * callback parks its input in pending_, and the input hook feeds it during the frame that follows.
 * The engine objects used here are shared by the whole process, so keep only one Game alive at a
 * time.
 */
#pragma once
// The game started in a benchmark's process as main() starts it, on a fresh profile:
// headless, or in a window (with DISPLAY set) when asked.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/DataFolder.h"
#include "app/GameRegistry.h"
#include "app/ScriptDriver.h"
#include "app/StartScenes.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/StateRegistry.h"
#include "engine/World.h"

namespace bench {

class Game {
public:
    // Carries on even when Init fails, so callers must check ok() before using the game.
    explicit Game(bool headless = true)
    {
        engine::Log::SetQuiet(true);
        // A writable array, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/tillmart-missionbench-XXXXXX";
        if (mkdtemp(pattern)) profile_ = pattern;
        engine::PlayerPrefs::Open(profile_.string());
        engine::Resources::SetDataFolder(DataFolder::Default());
        // A fixed seed gives each Game the same starting point for its random numbers.
        engine::Random::Seed(1);
        engine::ApplicationConfig config;
        config.headless = headless;
        config.silentAudio = true;
        ok_ = engine::Application::Get().Init(config);
        engine::StateRegistry::Clear();
        engine::StateRegistry::RegisterEngineFields();
        GameRegistry::RegisterGame();
        engine::SceneManager::LoadSceneNow(StartScenes::kFirstScene);
        engine::Application::Get().SetInputHook([this] {
            if (!pending_) return;
            // Emptied before the call, so each input runs once and input queued meanwhile is not
            // lost.
            auto feed = std::move(pending_);
            pending_ = nullptr;
            feed();
        });
    }
    ~Game()
    {
        // The hook captures this, so it must go before the object does.
        engine::Application::Get().SetInputHook({});
        engine::World::Get().Clear();
        engine::Application::Get().Shutdown();
        engine::PlayerPrefs::Close();
        engine::StateRegistry::Clear();
        std::error_code ec;
        // The error_code overload reports failure without throwing, which matters in a destructor.
        std::filesystem::remove_all(profile_, ec);
        engine::Log::SetQuiet(false);
    }
    bool ok() const { return ok_; }

    // Runs script commands through the driver (touches through the real input path).
    bool Script(const std::string& text)
    {
        std::vector<ScriptCommand> commands;
        std::string error;
        if (!ScriptDriver::Parse(text, "bench", commands, error)) return Fail(error);
        ScriptDriver driver({[this](const std::function<void()>& input) {
                                 pending_ = input;
                                 return engine::Application::Get().RunFrame();
                             },
                             engine::Application::Get().config().fixedDeltaTime});
        if (driver.Run(commands) != 0) return Fail(driver.lastError());
        return true;
    }
    static bool Set(const std::string& path, const std::string& value)
    {
        return engine::StateRegistry::SetFromText(path, value, nullptr);
    }
    // Text of the last failed Script(); a later success does not clear it.
    const std::string& error() const { return error_; }

private:
    bool Fail(const std::string& why)
    {
        error_ = why;
        return false;
    }
    std::filesystem::path profile_;
    bool ok_ = false;
    std::function<void()> pending_;
    std::string error_;
};

} // namespace bench
