/*
 * Fills the factory slots of Backends with the SDL implementations; the PNG writer adapts tightly
 * packed RGBA pixels, hence a pitch of width * 4, and a slot must be filled before it is used.
 */
#include "engine/sdl/SdlBackends.h"

#include "engine/AudioBackend.h"
#include "engine/Backend.h"
#include "engine/Backends.h"
#include "engine/sdl/JpegWriter.h"
#include "engine/sdl/SdlOffscreenCanvas.h"

namespace engine {

void RegisterSdlBackends()
{
    Backends::window() = MakeSdlBackend;
    Backends::audioDevice() = MakeSdlAudioBackend;
    Backends::offscreenCanvas() = [] { return std::make_unique<SdlOffscreenCanvas>(); };
    Backends::pngWriter() = [](const std::string& path, int width, int height, const std::uint8_t* rgba) {
        return JpegWriter::WritePng(path, width, height, width * 4, rgba, 4);
    };
}

} // namespace engine
