#include "engine/headless/HeadlessBackend.h"

#include <cstring>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {

std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

HeadlessBackend::HeadlessBackend() = default;

HeadlessBackend::~HeadlessBackend() { Close(); }

bool HeadlessBackend::Open(const ApplicationConfig&)
{
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    Screen::SetWindowSize(static_cast<int>(Screen::kVirtualWidth), static_cast<int>(Screen::kVirtualHeight));
    renderer_ = std::make_unique<SdlRenderer>();
    return true;
}

void HeadlessBackend::Close()
{
    if (renderer_) renderer_->SetTarget(nullptr);
    renderer_.reset();
    if (software_) SDL_DestroyRenderer(software_);
    software_ = nullptr;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

Renderer* HeadlessBackend::AcquireRenderer()
{
    if (!renderer_) return nullptr;
    if (!software_) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(Screen::kVirtualWidth),
                                                  static_cast<int>(Screen::kVirtualHeight), 32, SDL_PIXELFORMAT_RGBA32);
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

Renderer* HeadlessBackend::renderer() { return renderer_.get(); }

bool HeadlessBackend::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height)
{
    if (!surface_) return false;
    width = surface_->w;
    height = surface_->h;
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    SDL_LockSurface(surface_);
    for (int y = 0; y < height; y++)
        std::memcpy(rgba.data() + static_cast<std::size_t>(y) * width * 4,
                    static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::size_t>(y) * surface_->pitch,
                    static_cast<std::size_t>(width) * 4);
    SDL_UnlockSurface(surface_);
    return true;
}

} // namespace engine
