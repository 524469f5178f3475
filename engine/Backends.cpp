/*
 * Holds each platform factory in a function-local static, created empty on first use, so that
 * callers assign, test and call the same instance through the returned reference.
 */
#include "engine/Backends.h"

namespace engine {

Backends::BackendMaker& Backends::window()
{
    static BackendMaker maker;
    return maker;
}

Backends::BackendMaker& Backends::headless()
{
    static BackendMaker maker;
    return maker;
}

Backends::AudioMaker& Backends::audioDevice()
{
    static AudioMaker maker;
    return maker;
}

Backends::CanvasMaker& Backends::offscreenCanvas()
{
    static CanvasMaker maker;
    return maker;
}

Backends::PngWriter& Backends::pngWriter()
{
    static PngWriter writer;
    return writer;
}

} // namespace engine
