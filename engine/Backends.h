#pragma once
// The platform pieces this program was linked with. The engine names no backend: the
// backend libraries fill these (RegisterSdlBackends, RegisterHeadlessBackend) before
// Application::Init, and an empty one means that piece was not linked.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class AudioBackend;
class Backend;
class OffscreenCanvas;

class Backends {
public:
    using BackendMaker = std::function<std::unique_ptr<Backend>()>;
    // Null with the reason in *error when no device could be opened.
    using AudioMaker = std::function<std::unique_ptr<AudioBackend>(std::string* error)>;
    using CanvasMaker = std::function<std::unique_ptr<OffscreenCanvas>()>;
    // RGBA rows, top first, width × 4 bytes apart; the file is replaced atomically.
    using PngWriter = std::function<bool(const std::string& path, int width, int height, const std::uint8_t* rgba)>;

    // Accessors rather than plain statics so a registration made during static
    // initialisation (a test program's) can never be overwritten afterwards.
    static BackendMaker& window();
    static BackendMaker& headless();
    static AudioMaker& audioDevice();
    static CanvasMaker& offscreenCanvas();
    static PngWriter& pngWriter();
};

} // namespace engine
