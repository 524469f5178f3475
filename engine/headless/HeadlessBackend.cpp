/*
 * Runs the engine without a window by passing drawing and pixel reads to an offscreen canvas. A
 * canvas maker must be registered before Open, which creates the canvas; before that, and after
 * Close, both renderer calls give null and ReadPixels returns false.
 */
#include "engine/headless/HeadlessBackend.h"

#include "engine/Backends.h"
#include "engine/Log.h"
#include "engine/OffscreenCanvas.h"
#include "engine/Screen.h"

namespace engine {

std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

void RegisterHeadlessBackend() { Backends::headless() = MakeHeadlessBackend; }

HeadlessBackend::HeadlessBackend() = default;

// Defined here because the header just forward-declares OffscreenCanvas, and unique_ptr needs the
// full type to delete it.
HeadlessBackend::~HeadlessBackend() { Close(); }

bool HeadlessBackend::Open(const ApplicationConfig&)
{
    const Backends::CanvasMaker& make = Backends::offscreenCanvas();
    if (!make) {
        Log::Error("headless: no offscreen canvas linked");
        return false;
    }
    Screen::SetWindowSize(static_cast<int>(Screen::kVirtualWidth), static_cast<int>(Screen::kVirtualHeight));
    canvas_ = make();
    return canvas_ != nullptr;
}

void HeadlessBackend::Close() { canvas_.reset(); }

Renderer* HeadlessBackend::AcquireRenderer()
{
    if (!canvas_) return nullptr;
    return canvas_->Acquire(static_cast<int>(Screen::kVirtualWidth), static_cast<int>(Screen::kVirtualHeight));
}

// Unlike AcquireRenderer, this does not call Acquire or pass a target size.
Renderer* HeadlessBackend::renderer() { return canvas_ ? canvas_->renderer() : nullptr; }

bool HeadlessBackend::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height)
{
    return canvas_ && canvas_->ReadPixels(rgba, width, height);
}

} // namespace engine
