#pragma once
// The offscreen canvas of runs without a window: an RGBA surface drawn by SDL's software
// renderer, so screenshots match the software renderer of a window pixel for pixel.
#include <memory>

#include "engine/OffscreenCanvas.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class SdlRenderer;

class SdlOffscreenCanvas : public OffscreenCanvas {
public:
    SdlOffscreenCanvas();
    ~SdlOffscreenCanvas() override;
    SdlOffscreenCanvas(const SdlOffscreenCanvas&) = delete;
    SdlOffscreenCanvas& operator=(const SdlOffscreenCanvas&) = delete;

    Renderer* renderer() override;
    Renderer* Acquire(int width, int height) override;
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;

private:
    std::unique_ptr<SdlRenderer> renderer_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* software_ = nullptr;
};

} // namespace engine
