#pragma once
// The main loop: input, one World frame, settings flush, render. A backend (a window or
// headless, whichever Backends holds) provides events, pixels and the frame time.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct ApplicationConfig {
    bool headless = false;
    float fixedDeltaTime = 1.f / 60.f;  // used headless (and whenever > 0 with fixedStep)
    bool fixedStep = false;             // windowed runs use real time unless set
    std::string title = "Tillmart";
    int windowWidth = 1280;
    int windowHeight = 720;
    bool silentAudio = false;
};

class Application {
public:
    static Application& Get();
    // Opens the backend (window or headless), audio and fonts. False with a log line on failure.
    bool Init(const ApplicationConfig& config);
    void Shutdown();

    // One whole frame. Returns false once the user asked to quit.
    bool RunFrame();
    // Loops RunFrame until quit.
    void Run();
    void RequestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    // Application to the background and back (window focus, script "pause"/"resume").
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    // Renders the current frame (offscreen when headless) and writes it as PNG.
    bool Screenshot(const std::string& path);
    // Opens an http(s) address in the browser (logged only when headless); other schemes
    // are refused so a setting can never start a program or open a file.
    bool OpenUrl(const std::string& url);
    // Draws the current frame and reads it back as RGBA rows, top first.
    bool Capture(std::vector<std::uint8_t>& rgba, int& width, int& height);
    // Draws the current frame now (offscreen when headless); false when nothing was drawn.
    bool Render();
    // Called every frame after the backend's events and before Input::CommitFrame: the
    // place where a script driver or a test feeds the pointer and keys.
    void SetInputHook(std::function<void()> hook);
    // Called at the end of every frame (input and frame time are still those of the frame).
    void SetFrameEndHook(std::function<void()> hook);
    // From now on every frame lasts exactly this long, windowed too (a replay's frame times).
    void SetFrameTime(float seconds);
    const ApplicationConfig& config() const { return config_; }
    bool headless() const { return config_.headless; }

private:
    Application() = default;
    ApplicationConfig config_;
    bool quit_ = false;
    bool paused_ = false;
    bool initialised_ = false;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    friend struct ApplicationImplAccess;
public:
    ~Application();
};

} // namespace engine
