#pragma once
// A fixed-size drawing target in memory with a renderer over it: what a run without a
// window draws into. The SDL backend provides the one the game uses (registered in
// Backends), so the headless backend itself needs no platform library.
#include <cstdint>
#include <vector>

namespace engine {

class Renderer;

class OffscreenCanvas {
public:
    virtual ~OffscreenCanvas() = default;
    // For measuring and loading; the pixels are made on the first Acquire. Never null.
    virtual Renderer* renderer() = 0;
    // The renderer drawing into a width × height target (made once); null when it cannot be made.
    virtual Renderer* Acquire(int width, int height) = 0;
    // The last drawn pixels as RGBA rows (top first); false before anything was drawn.
    virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
};

} // namespace engine
