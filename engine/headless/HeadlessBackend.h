#pragma once
// No window and no events: the run is driven by scripts and tests. Pictures and text
// still load (for sizes and hit tests); a 1280 × 720 target is made the first time a
// frame is drawn. Drawing goes to the offscreen canvas registered in Backends (the SDL
// library's software renderer, so screenshots match a window's software renderer).
#include <memory>

#include "engine/Backend.h"

namespace engine {

class OffscreenCanvas;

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
    std::unique_ptr<OffscreenCanvas> canvas_;
};

std::unique_ptr<Backend> MakeHeadlessBackend();
// Fills Backends::headless(); drawing needs an offscreen canvas registered as well.
void RegisterHeadlessBackend();

} // namespace engine
