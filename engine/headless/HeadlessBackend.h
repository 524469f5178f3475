#pragma once
// No window and no events: the run is driven by scripts and tests. Pictures and text
// still load (for sizes and hit tests); a 1280 × 720 software target is made the first
// time a frame is drawn, so screenshots match the software renderer of a window.
#include <memory>

#include "engine/Backend.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class SdlRenderer;

class HeadlessBackend : public Backend {
public:
    HeadlessBackend();
    ~HeadlessBackend() override;
    bool Open(const ApplicationConfig& config) override;
    void Close() override;
    void PumpEvents() override {}
    Renderer* AcquireRenderer() override;
    Renderer* renderer() override;
    void Present() override {}
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;

private:
    std::unique_ptr<SdlRenderer> renderer_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* software_ = nullptr;
};

} // namespace engine
