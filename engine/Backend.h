#pragma once
#include <string>
// What the application needs from a platform backend (SDL window or headless):
// events into Input, a renderer, and pixels for screenshots.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct ApplicationConfig;
class Renderer;

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool Open(const ApplicationConfig& config) = 0;
    virtual void Close() = 0;
    // Feeds this frame's events to Input and the application (pause, quit).
    virtual void PumpEvents() = 0;
    // The renderer to draw into; a headless backend creates its offscreen target here.
    virtual Renderer* AcquireRenderer() = 0;
    // Renderer for measuring and loading (may have no target yet); never null once open.
    virtual Renderer* renderer() = 0;
    // Shows the drawn frame (a window presents; headless keeps the pixels).
    virtual void Present() = 0;
    // The last drawn frame as RGBA rows (top first); false when nothing was drawn.
    virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
    // Waits out the rest of the frame in windowed runs.
    virtual void Pace() {}
    // Opens a web address in the desktop's browser; false when there is none.
    virtual bool OpenUrl(const std::string& url) { return false; }
};

} // namespace engine
