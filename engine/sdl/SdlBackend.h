#pragma once
// Window backend: a resizable window with an accelerated renderer. Without one, frames
// are drawn exactly as headless runs draw them (a software renderer on an RGBA surface)
// and copied to the window's surface, so both show the same pixels. Mouse and touch (touch arrives as mouse) fed to Input through the letterbox, Escape
// and Android back as "Escape", letters as "A"…"Z", focus and minimise as pause.
#include <memory>

#include <SDL.h>

#include "engine/Backend.h"

namespace engine {

class SdlRenderer;

class SdlBackend : public Backend {
public:
    SdlBackend();
    ~SdlBackend() override;
    bool Open(const ApplicationConfig& config) override;
    void Close() override;
    void PumpEvents() override;
    Renderer* AcquireRenderer() override;
    Renderer* renderer() override;
    void Present() override;
    bool OpenUrl(const std::string& url) override;
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
    void Pace() override;

private:
    void SyncSize();
    bool OpenSoftware();
    void CloseSoftware();
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    SDL_Surface* canvas_ = nullptr;  // software drawing target, copied to the window
    bool software_ = false;
    std::unique_ptr<SdlRenderer> renderer_;
    bool vsync_ = false;
    bool videoInit_ = false;
    float mouseScaleX_ = 1, mouseScaleY_ = 1;
    std::uint64_t lastPresent_ = 0;
};

} // namespace engine
