/*
 * Runs the game in an SDL window: opens it, translates SDL events into Input and Application
 * calls, and shows finished frames. Open tries an accelerated renderer and otherwise falls back to
 * a software renderer on canvas_, which Present then copies to the window's surface. SyncSize
 * keeps Screen and the mouse scale in step with the window and remakes the canvas when its size
 * changes. The engine's renderer_ holds textures belonging to sdlRenderer_, so it is detached with
 * SetTarget(nullptr) before that renderer is destroyed, both in Close and on a canvas resize.
 */
#include "engine/sdl/SdlBackend.h"

#include <string>

#include <SDL_image.h>

#include "engine/Application.h"
#include "engine/DesktopBrowser.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/sdl/SdlBackends.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {

std::unique_ptr<Backend> MakeSdlBackend() { return std::make_unique<SdlBackend>(); }

SdlBackend::SdlBackend() = default;

SdlBackend::~SdlBackend() { Close(); }

bool SdlBackend::Open(const ApplicationConfig& config)
{
    // Touch screens drive the same single pointer as the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Applies to the accelerated path; OpenSoftware overrides it with "nearest" at a higher
    // priority.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Cannot open a window (no display: ") + SDL_GetError() + "); run with --headless");
        return false;
    }
    // Set as soon as the subsystems are up, so that the Close calls on the failure paths below
    // shut them down again.
    videoInit_ = true;
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.windowWidth,
                               config.windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error(std::string("Cannot open a window: ") + SDL_GetError() + "; run with --headless");
        Close();
        return false;
    }
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // SDL hands out its software renderer when asked for it by name (SDL_RENDER_DRIVER);
    // that one goes the headless way too.
    SDL_RendererInfo created;
    // The accelerated flag does not rule out a software renderer here, so the result is checked.
    // Destroying it leaves sdlRenderer_ null, which is what selects the canvas path below.
    if (sdlRenderer_ && SDL_GetRendererInfo(sdlRenderer_, &created) == 0 && (created.flags & SDL_RENDERER_SOFTWARE)) {
        SDL_DestroyRenderer(sdlRenderer_);
        sdlRenderer_ = nullptr;
    }
    software_ = !sdlRenderer_;
    if (software_ && !OpenSoftware()) {
        Log::Error(std::string("Cannot create a renderer for the window: ") + SDL_GetError());
        Close();
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdlRenderer_, &info) == 0) {
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        Log::Info(std::string("Renderer: ") + info.name);
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    renderer_ = std::make_unique<SdlRenderer>();
    // canvas_ is null on the accelerated path, which leaves the engine renderer without pixels to
    // write directly. SyncSize follows because it reads the renderer's output size and may call
    // SetTarget itself.
    renderer_->SetTarget(sdlRenderer_, canvas_);
    SyncSize();
    return true;
}

// Works from any stage of Open and may be repeated, since each handle is tested and then cleared.
// Textures go first, then the SDL renderer, then the window it draws to; CloseSoftware acts only
// in software mode, so it must run before software_ is reset.
void SdlBackend::Close()
{
    if (renderer_) renderer_->SetTarget(nullptr);
    renderer_.reset();
    CloseSoftware();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    sdlRenderer_ = nullptr;
    software_ = false;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoInit_ = false;
}

// The canvas takes the size of the window's surface, so Present can copy it one to one. On failure
// a canvas without a renderer may remain; CloseSoftware frees it.
bool SdlBackend::OpenSoftware()
{
    // Scale the way headless runs do (SDL's default), so both show the same pixels.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_SCALE_QUALITY, "nearest", SDL_HINT_OVERRIDE);
    SDL_Surface* window = SDL_GetWindowSurface(window_);
    canvas_ = window ? SDL_CreateRGBSurfaceWithFormat(0, window->w, window->h, 32, SDL_PIXELFORMAT_RGBA32) : nullptr;
    // Drawing to the canvas may leave varied alpha values; without blending, Present copies the
    // colours as they are instead of mixing them with the old window contents.
    if (canvas_) SDL_SetSurfaceBlendMode(canvas_, SDL_BLENDMODE_NONE);
    sdlRenderer_ = canvas_ ? SDL_CreateSoftwareRenderer(canvas_) : nullptr;
    return sdlRenderer_ != nullptr;
}

void SdlBackend::CloseSoftware()
{
    // Keeps this from destroying an accelerated renderer, which shares the sdlRenderer_ member.
    // The renderer goes before the surface it draws on.
    if (!software_) return;
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    sdlRenderer_ = nullptr;
    if (canvas_) SDL_FreeSurface(canvas_);
    canvas_ = nullptr;
}

void SdlBackend::SyncSize()
{
    if (software_) {
        // The window's surface follows its size; the canvas is remade to match.
        SDL_Surface* window = SDL_GetWindowSurface(window_);
        if (window && canvas_ && (window->w != canvas_->w || window->h != canvas_->h)) {
            // Destroying an SDL renderer also destroys its textures, so the engine renderer has to
            // drop its own first.
            renderer_->SetTarget(nullptr);
            CloseSoftware();
            if (!OpenSoftware()) {
                Log::Error(std::string("Cannot resize the software canvas: ") + SDL_GetError());
                return;
            }
            renderer_->SetTarget(sdlRenderer_, canvas_);
        }
    }
    // A window 800 points wide with a 1600-pixel output gives mouseScaleX_ = 2, so a click at x =
    // 100 reaches Screen as pixel 200. A zero window size falls back to a scale of 1.
    int outW = 0, outH = 0, winW = 0, winH = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &outW, &outH);
    SDL_GetWindowSize(window_, &winW, &winH);
    Screen::SetWindowSize(outW, outH);
    // Mouse coordinates come in window points, which differ from pixels on high-DPI screens.
    mouseScaleX_ = winW > 0 ? static_cast<float>(outW) / winW : 1;
    mouseScaleY_ = winH > 0 ? static_cast<float>(outH) / winH : 1;
}

void SdlBackend::PumpEvents()
{
    Application& app = Application::Get();
    SDL_Event e;
    auto toVirtual = [this](int x, int y) { return Screen::WindowToVirtual({x * mouseScaleX_, y * mouseScaleY_}); };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: app.RequestQuit(); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED: SyncSize(); break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED: app.SetPaused(true); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED: app.SetPaused(false); break;
            default: break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND: app.SetPaused(true); break;
        case SDL_APP_DIDENTERFOREGROUND: app.SetPaused(false); break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) Input::FeedPointerDown(toVirtual(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) Input::FeedPointerUp(toVirtual(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION: Input::FeedPointerMove(toVirtual(e.motion.x, e.motion.y)); break;
        case SDL_KEYDOWN: {
            // Auto-repeat is dropped, so holding a key feeds it once per press.
            if (e.key.repeat) break;
            const SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_ESCAPE || k == SDLK_AC_BACK)
                Input::FeedKey("Escape");
            else if (k >= SDLK_a && k <= SDLK_z)
                Input::FeedKey(std::string(1, static_cast<char>('A' + (k - SDLK_a))));
            else if (k >= SDLK_0 && k <= SDLK_9)
                Input::FeedKey(std::string(1, static_cast<char>('0' + (k - SDLK_0))));
            break;
        }
        default: break;
        }
    }
}

Renderer* SdlBackend::AcquireRenderer() { return renderer_.get(); }

Renderer* SdlBackend::renderer() { return renderer_.get(); }

// Presenting the software renderer only completes the canvas; the blit and the window update are
// what put it on screen. Does nothing while there is no renderer, as after a failed canvas resize.
void SdlBackend::Present()
{
    if (!sdlRenderer_) return;
    SDL_RenderPresent(sdlRenderer_);
    if (software_) {
        SDL_Surface* window = SDL_GetWindowSurface(window_);
        if (window && canvas_ && SDL_BlitSurface(canvas_, nullptr, window, nullptr) == 0) SDL_UpdateWindowSurface(window_);
    }
}

// Rows come back tightly packed, width * 4 bytes each. The back buffer's contents are undefined
// after SDL_RenderPresent, so read a frame before presenting it.
bool SdlBackend::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height)
{
    if (!sdlRenderer_ || SDL_GetRendererOutputSize(sdlRenderer_, &width, &height) != 0) return false;
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    return SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
}

void SdlBackend::Pace()
{
    // Without vsync, hold to about 60 frames a second rather than spin a core.
    if (vsync_) return;
    const std::uint64_t now = SDL_GetTicks64();
    const std::uint64_t frameMs = 16;
    // If 10 ms have passed since the last call, this sleeps the remaining 6. The first call has no
    // earlier time and does not wait.
    if (lastPresent_ && now - lastPresent_ < frameMs) SDL_Delay(static_cast<std::uint32_t>(frameMs - (now - lastPresent_)));
    // Read again after the sleep, so that the wait counts towards this frame and not the next.
    lastPresent_ = SDL_GetTicks64();
}

bool SdlBackend::OpenUrl(const std::string& url) { return DesktopBrowser::Open(url); }

} // namespace engine
