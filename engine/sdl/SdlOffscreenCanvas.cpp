/*
 * Provides a software-rendered RGBA surface to draw on when there is no window. The engine
 * renderer exists from construction, but it has no target until Acquire first succeeds in creating
 * the surface and SDL renderer. ReadPixels copies what has been drawn out of that surface.
 */
#include "engine/sdl/SdlOffscreenCanvas.h"

#include <cstring>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Log.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {

SdlOffscreenCanvas::SdlOffscreenCanvas()
{
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    renderer_ = std::make_unique<SdlRenderer>();
}

// Teardown runs against creation: textures, then the SDL renderer, then the surface it draws on.
SdlOffscreenCanvas::~SdlOffscreenCanvas()
{
    if (renderer_) renderer_->SetTarget(nullptr);
    renderer_.reset();
    if (software_) SDL_DestroyRenderer(software_);
    if (surface_) SDL_FreeSurface(surface_);
}

Renderer* SdlOffscreenCanvas::renderer() { return renderer_.get(); }

// Only the first successful call uses width and height; later calls return the same canvas. After
// a failure nothing is kept, so the next call tries again.
Renderer* SdlOffscreenCanvas::Acquire(int width, int height)
{
    if (!software_) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        software_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (!software_) {
            Log::Error(std::string("Cannot create the offscreen renderer: ") + SDL_GetError());
            if (surface_) SDL_FreeSurface(surface_);
            surface_ = nullptr;
            return nullptr;
        }
        renderer_->SetTarget(software_, surface_);
    }
    return renderer_.get();
}

bool SdlOffscreenCanvas::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height)
{
    if (!surface_) return false;
    width = surface_->w;
    height = surface_->h;
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    SDL_LockSurface(surface_);
    // Copied row by row because the surface's pitch may exceed width * 4, while the result is
    // tightly packed.
    for (int y = 0; y < height; y++)
        std::memcpy(rgba.data() + static_cast<std::size_t>(y) * width * 4,
                    static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::size_t>(y) * surface_->pitch,
                    static_cast<std::size_t>(width) * 4);
    SDL_UnlockSurface(surface_);
    return true;
}

} // namespace engine
