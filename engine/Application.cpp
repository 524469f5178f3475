/*
 * Drives the program frame by frame around one backend, which Init opens and Shutdown closes.
 * RunFrame commits input, picks the frame's length, then lets the pointer, network answers and the
 * World act in that order; a windowed run draws afterwards. Capture and Screenshot draw on
 * request, which is how a headless run yields a picture. The hooks live in Impl, which their
 * setters create when needed, so they can be installed before Init.
 */
#include "engine/Application.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/Audio.h"
#include "engine/Backend.h"
#include "engine/Backends.h"
#include "engine/HttpClient.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/PointerDispatcher.h"
#include "engine/RenderSystem.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

using Clock = std::chrono::steady_clock;

struct Application::Impl {
    std::unique_ptr<Backend> backend;
    std::function<void()> inputHook;
    std::function<void()> frameEndHook;
    float frameTime = -1;  // >= 0: every frame lasts this long
    Clock::time_point last;
    bool haveLast = false;
};

Application& Application::Get()
{
    static Application app;
    return app;
}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
Application::~Application() = default;

bool Application::Init(const ApplicationConfig& config)
{
    if (initialised_) Shutdown();
    config_ = config;
    quit_ = false;
    paused_ = false;
    // impl_ is replaced below, so the hooks are carried across: one installed before Init or
    // during an earlier run stays in place.
    std::function<void()> hook = impl_ ? impl_->inputHook : nullptr;
    std::function<void()> endHook = impl_ ? impl_->frameEndHook : nullptr;
    impl_ = std::make_unique<Impl>();
    impl_->inputHook = std::move(hook);
    impl_->frameEndHook = std::move(endHook);
    const Backends::BackendMaker& make = config.headless ? Backends::headless() : Backends::window();
    if (!make) {
        Log::Error(std::string("no ") + (config.headless ? "headless" : "window") + " backend linked");
        return false;
    }
    impl_->backend = make();
    if (!impl_->backend || !impl_->backend->Open(config)) {
        impl_->backend.reset();
        return false;
    }
    Renderer::SetCurrent(impl_->backend->renderer());
    Audio::Init(config.headless || config.silentAudio);
    Input::Reset();
    PointerDispatcher::Reset();
    initialised_ = true;
    return true;
}

void Application::Shutdown()
{
    if (!initialised_) return;
    PlayerPrefs::Save();
    Audio::Shutdown();
    // The current renderer came from the backend, so it is unset before the backend closes.
    Renderer::SetCurrent(nullptr);
    if (impl_ && impl_->backend) impl_->backend->Close();
    if (impl_) impl_->backend.reset();
    initialised_ = false;
}

void Application::SetInputHook(std::function<void()> hook)
{
    if (!impl_) impl_ = std::make_unique<Impl>();
    impl_->inputHook = std::move(hook);
}

void Application::SetFrameEndHook(std::function<void()> hook)
{
    if (!impl_) impl_ = std::make_unique<Impl>();
    impl_->frameEndHook = std::move(hook);
}

void Application::SetFrameTime(float seconds)
{
    if (!impl_) impl_ = std::make_unique<Impl>();
    // A negative argument gives frames of zero length, not a return to the clock, because RunFrame
    // takes 0 as a valid override.
    impl_->frameTime = std::max(0.f, seconds);
}

bool Application::RunFrame()
{
    Input::BeginFrame();
    if (impl_ && impl_->backend) impl_->backend->PumpEvents();
    if (impl_ && impl_->inputHook) impl_->inputHook();
    Input::CommitFrame();

    float dt = config_.fixedDeltaTime;
    const bool fixed = (config_.headless || config_.fixedStep) && config_.fixedDeltaTime > 0;
    if (!fixed && impl_) {
        const auto now = Clock::now();
        // With no earlier reading, as on the first frame or after a pause, the step is a nominal
        // 1/60 s. Later steps are measured and then limited: a 3 s stall advances the game by 0.25
        // s.
        dt = impl_->haveLast ? std::chrono::duration<float>(now - impl_->last).count() : 1.f / 60.f;
        impl_->last = now;
        impl_->haveLast = true;
        // A stall (debugger, window drag) must not turn into one huge game step.
        dt = std::clamp(dt, 0.f, 0.25f);
    }
    // Overrides both the fixed step and the clock, and comes after the clamp, so SetFrameTime(0.5)
    // really gives half-second frames.
    if (impl_ && impl_->frameTime >= 0) dt = impl_->frameTime;
    Time::Advance(dt);

    PointerDispatcher::Update();
    // Network answers arrive on the main thread, before the frame's updates.
    HttpClient::Shared().Poll();
    World::Get().Frame();
    PlayerPrefs::Flush();

    // Tested after the World frame, so a Shutdown called during that frame skips the drawing
    // instead of using a backend that is gone.
    if (initialised_ && !config_.headless) {
        Render();
        impl_->backend->Pace();
    }
    if (impl_ && impl_->frameEndHook) impl_->frameEndHook();
    // A quit requested during the frame still lets it finish, end hook included.
    return !quit_;
}

bool Application::OpenUrl(const std::string& url)
{
    // rfind with position 0 matches only at the start of the text, and the case must match too.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Log::Warning("refused to open a link that is not http(s): " + url);
        return false;
    }
    if (config_.headless || !impl_ || !impl_->backend) {
        Log::Info("open link " + url);
        return true;
    }
    if (!impl_->backend->OpenUrl(url)) {
        Log::Warning("no browser could open " + url);
        return false;
    }
    return true;
}

void Application::Run()
{
    while (RunFrame()) {
    }
}

// Repeating the current value does nothing, so the World hears of each change once. paused_ is set
// before the World is told, so code it calls already sees the new value. RunFrame does not test
// paused_; whoever calls it decides whether frames go on.
void Application::SetPaused(bool paused)
{
    if (paused == paused_) return;
    paused_ = paused;
    World::Get().ApplicationPause(paused);
    if (paused) PlayerPrefs::Save();
    // The time spent in the background is not a frame.
    if (!paused && impl_) impl_->haveLast = false;
}

bool Application::Render()
{
    if (!initialised_ || !impl_ || !impl_->backend) return false;
    Renderer* r = impl_->backend->AcquireRenderer();
    if (!r || !RenderSystem::Draw(*r)) return false;
    if (!config_.headless) impl_->backend->Present();
    return true;
}

bool Application::Capture(std::vector<std::uint8_t>& rgba, int& width, int& height)
{
    if (!initialised_ || !impl_ || !impl_->backend) {
        Log::Error("Capture: the application is not running");
        return false;
    }
    Renderer* r = impl_->backend->AcquireRenderer();
    if (!r || !RenderSystem::Draw(*r)) {
        Log::Error("Capture: nothing to draw into");
        return false;
    }
    // The pixels are read before Present, since a presented back buffer need not keep its
    // contents. The frame is presented even when the read fails.
    const bool read = impl_->backend->ReadPixels(rgba, width, height);
    if (!config_.headless) impl_->backend->Present();
    if (!read) Log::Error("Capture: cannot read the frame back");
    return read;
}

bool Application::Screenshot(const std::string& path)
{
    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
    if (!Capture(pixels, w, h)) {
        Log::Error("Screenshot " + path + " not written");
        return false;
    }
    if (!Backends::pngWriter()) {
        Log::Error("Screenshot " + path + " not written: no picture writer linked");
        return false;
    }
    return Backends::pngWriter()(path, w, h, pixels.data());
}

} // namespace engine
