#include "ads/AdAndroidMessage.h"
#include "ads/Analytics.h"
#include "ads/BannerAdControl.h"
#include "ads/DesktopAdHost.h"
#include "ads/VideoAdControl.h"
#include "app/TillmartApp.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <thread>

#include "app/AppOptions.h"
#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/GameRegistry.h"
#include "app/InputRecorder.h"
#include "app/SaveProblemNote.h"
#include "app/ScriptDriver.h"
#include "app/StartScenes.h"
#include "engine/Application.h"
#include "engine/FileSystem.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/StateRegistry.h"
#include "engine/World.h"
#include "engine/Time.h"
#include "engine/headless/HeadlessBackend.h"
#include "social/DFB.h"
#include "social/DHS.h"
#include "engine/sdl/SdlBackends.h"

namespace {

constexpr const char* kMenuScene = "Menu";

// Runs frames until the scene is active or the seconds of frame time have passed.
bool RunUntilScene(const std::string& scene, double seconds)
{
    engine::Application& app = engine::Application::Get();
    const double start = engine::Time::unscaledTime();
    for (int frames = 0; engine::SceneManager::ActiveSceneName() != scene; ++frames) {
        if (engine::Time::unscaledTime() - start >= seconds || frames > seconds * 240 + 10) return false;
        if (!app.RunFrame()) return false;
    }
    return true;
}

long ResidentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

int StartMission(int mission)
{
    const auto& handler = ScriptDriver::GetMissionHandler();
    if (!handler) {
        engine::Log::Error("--mission: no missions yet");
        return 2;
    }
    if (!RunUntilScene(kMenuScene, 10)) {
        engine::Log::Error("--mission: the menu never came up");
        return 1;
    }
    std::string error;
    if (!handler(mission, error)) {
        engine::Log::Error("--mission " + std::to_string(mission) + ": " + error);
        return 2;
    }
    return 0;
}

int RunGame(const AppOptions& options, const TillmartApp::Driver& driver)
{
    engine::Application& app = engine::Application::Get();
    if (options.mission > 0)
        if (int code = StartMission(options.mission); code != 0) return code;

    if (!options.script.empty() || driver) {
        const float frameSeconds = app.config().fixedStep || app.headless() ? app.config().fixedDeltaTime : 0.f;
        // The script's touches enter at the frame's input step, like the backend's events.
        std::function<void()> pending;
        app.SetInputHook([&pending] {
            if (!pending) return;
            auto feed = std::move(pending);
            pending = nullptr;
            feed();
        });
        const ScriptDriver::Host host{[&app, &pending, frameSeconds](const std::function<void()>& input) {
                                          pending = input;
                                          // A fixed-step frame outruns the clock; while a request waits
                                          // for its answer, frames take their real length, so a time-out
                                          // counted in frames means the seconds it says.
                                          const bool waiting =
                                              frameSeconds > 0 && engine::HttpClient::Shared().Pending() > 0;
                                          const auto start = std::chrono::steady_clock::now();
                                          const bool running = app.RunFrame();
                                          if (waiting)
                                              std::this_thread::sleep_until(
                                                  start + std::chrono::duration<float>(frameSeconds));
                                          return running;
                                      },
                                      frameSeconds};
        int code = 0;
        if (driver) {
            code = driver(host);
        } else {
            ScriptDriver script(host);
            if (!options.stepShots.empty()) {
                if (!engine::FileSystem::MakeDirectories(options.stepShots)) {
                    engine::Log::Error("--step-shots: cannot make " + options.stepShots);
                    return 2;
                }
                script.ShootWhenChanged(options.stepShots, {"scene", "help.farmStep", "help.storeStep", "help.factoryStep",
                                                            "help.townStep", "help.shown", "help.line"});
            }
            code = script.RunFile(options.script);
        }
        app.SetInputHook({});
        if (code == 0 && !options.screenshot.empty() && !app.Screenshot(options.screenshot)) code = 2;
        return code;
    }
    if (!options.screenshot.empty()) {
        // A picture of the first screen the player sees (the menu, unless a mission was asked for).
        if (options.mission == 0) RunUntilScene(kMenuScene, 10);
        // Let the loading overlay lift (it hides a few updates after the load ends).
        for (int i = 0; i < 60 && app.RunFrame(); ++i) {}
        return app.Screenshot(options.screenshot) ? 0 : 2;
    }
    if (app.headless()) {
        // Nothing to drive: prove that start-up works and leave.
        for (int i = 0; i < 10 && app.RunFrame(); ++i) {}
        return 0;
    }
    app.Run();
    return 0;
}

} // namespace

int TillmartApp::Main(int argc, char** argv) { return Main(argc, argv, {}); }

int TillmartApp::Main(int argc, char** argv, Driver driver)
{
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    CommandLine::Result parsed = CommandLine::Parse(args);
    if (!parsed.ok) {
        std::cerr << "tillmart: " << parsed.error << "\n(try --help)\n";
        return 2;
    }
    AppOptions& options = AppOptions::Current();
    options = parsed.options;
    if (options.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }

    if (options.dataDir.empty()) options.dataDir = DataFolder::Default();
    if (std::string problem = DataFolder::Check(options.dataDir); !problem.empty()) {
        std::cerr << "tillmart: " << problem << " (use --data DIR)\n";
        return 2;
    }
    if (options.profileDir.empty()) options.profileDir = engine::FileSystem::DefaultProfileFolder();
    if (!engine::FileSystem::MakeDirectories(options.profileDir)) {
        std::cerr << "tillmart: cannot create the profile folder \"" << options.profileDir << "\" (use --profile DIR)\n";
        return 2;
    }
    engine::Log::SetFile(options.profileDir + "/log.txt");
    engine::PlayerPrefs::Open(options.profileDir);
    Analytics::SetFolder(options.profileDir);
    // Chosen on the command line as in the settings: stored before the start-up load reads
    // it, so the texts of this run and of the next ones follow it.
    if (!options.lang.empty()) engine::PlayerPrefs::SetString("language", options.lang);
    // Offline unless a sandbox is named: then nothing social waits on the network.
    DHS::SetHostName(options.server);
    DFB::Configure(options.social == "sandbox" ? options.socialUrl : "", options.profileDir, options.socialUser);
    DFB::FBInit();
    engine::Resources::SetDataFolder(options.dataDir);
    // Cached avatars are pictures like any other, from the profile folder.
    engine::Resources::Mount("Profile", options.profileDir);
    const std::uint64_t seed =
        options.seed ? *options.seed
                     : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    engine::Random::Seed(seed);

    // Hearts and gifts read the calendar; a headless run reads one that starts at a fixed
    // moment and moves with its frames, so the same seed gives the same dump.
    const std::optional<std::int64_t> clock =
        options.clock ? options.clock : options.headless ? std::optional<std::int64_t>(AppOptions::HeadlessClockStart) : std::nullopt;
    engine::Time::FixUnixClock(clock);

    engine::ApplicationConfig config;
    config.headless = options.headless;
    if (options.dt) {
        config.fixedDeltaTime = *options.dt;
        config.fixedStep = true;
    }
    engine::RegisterSdlBackends();
    engine::RegisterHeadlessBackend();
    engine::Application& app = engine::Application::Get();
    if (!app.Init(config)) {
        std::cerr << "tillmart: cannot start the " << (options.headless ? "headless backend" : "window")
                  << (options.headless ? "" : " (no display? try --headless)") << "\n";
        engine::PlayerPrefs::Close();
        engine::Log::SetFile("");
        return 1;
    }

    InputRecorder recorder;
    if (!options.record.empty()) {
        std::vector<std::string> header = {
            "tillmart recording, seed " + std::to_string(seed),
            "replay: tillmart --headless --seed " + std::to_string(seed) +
                " --clock " + std::to_string(engine::Time::UnixSeconds()) +
                (options.lang.empty() ? "" : " --lang " + options.lang) +
                " --profile FRESH_DIR --script FILE",
        };
        if (!recorder.Open(options.record, header)) {
            std::cerr << "tillmart: cannot write the recording \"" << options.record << "\"\n";
            app.Shutdown();
            engine::PlayerPrefs::Close();
            engine::Log::SetFile("");
            return 2;
        }
        app.SetFrameEndHook([&recorder] { recorder.FrameEnded(); });
    }

    engine::StateRegistry::RegisterEngineFields();
    GameRegistry::RegisterGame();
    // A mission start is no input: the recording names it where it happened.
    const ScriptDriver::MissionHandler missions = ScriptDriver::GetMissionHandler();
    if (recorder.open() && missions)
        ScriptDriver::SetMissionHandler([&recorder, missions](int mission, std::string& error) {
            recorder.Command("mission " + std::to_string(mission));
            return missions(mission, error);
        });
    // The ads host lives for the whole run. Scripted and headless runs see no ad they did
    // not ask for; a recording of a run that had them says so, so its replay has them too.
    DesktopAdHost::Create(!options.headless && options.script.empty());
    if (recorder.open() && DesktopAdHost::adsOnScreen) recorder.Command("set ads.host.adsOnScreen true");
    AdAndroidMessage::Create();
    VideoAdControl::Create();
    BannerAdControl::Create();
    engine::SceneManager::LoadSceneNow(StartScenes::kFirstScene);
    // A store that cannot be written now or later: one note on screen, the game plays on.
    engine::PlayerPrefs::SetProblemHandler([](const std::string&) { SaveProblemNote::ShowOnce(); });
    if (!engine::PlayerPrefs::CanSave()) SaveProblemNote::ShowOnce();

    const int code = RunGame(options, driver);
    app.SetFrameEndHook({});
    if (recorder.open()) ScriptDriver::SetMissionHandler(missions);
    recorder.Close();
    if (options.reportMemory) std::cout << "rssKb " << ResidentKb() << std::endl;

    // Every object goes now, while the settings store and the other services are still
    // open, so what objects save when they are destroyed is kept.
    engine::PlayerPrefs::SetProblemHandler({});
    engine::World::Get().Clear();
    engine::PlayerPrefs::Save();
    app.Shutdown();
    engine::PlayerPrefs::Close();
    engine::Log::SetFile("");
    return code;
}
