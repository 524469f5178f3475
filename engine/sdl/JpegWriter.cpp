/*
 * Turns raw pixel rows into JPEG or PNG bytes in memory and, for the two file-writing entry
 * points, hands the finished bytes to FileSystem::WriteFileAtomic. All four public methods end in
 * Encode, which wraps the caller's pixels in a temporary SDL surface and lets SDL_image save it
 * through an SDL_RWops whose callbacks append to a std::string. An empty string is the failure
 * signal throughout, so Write touches no file unless encoding produced bytes.
 */
#include "engine/sdl/JpegWriter.h"

#include "engine/FileSystem.h"
#include "engine/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace engine {
namespace {
// SDL2 has no growable memory stream; this one appends to a string.
Sint64 StringSize(SDL_RWops* rw) { return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size()); }
// The stream is append-only: seeking reports failure and reading yields nothing, so an encoder has
// to emit its output strictly in order.
Sint64 StringSeek(SDL_RWops*, Sint64, int) { return -1; }
size_t StringRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
// Returns the number of objects, not bytes, as the SDL2 write callback requires; returning less
// than count would be taken as a failed write.
size_t StringWrite(SDL_RWops* rw, const void* data, size_t size, size_t count)
{
    auto* out = static_cast<std::string*>(rw->hidden.unknown.data1);
    out->append(static_cast<const char*>(data), size * count);
    return count;
}
// Releases only the SDL_RWops. The string belongs to Encode, which still needs it after the stream
// is closed.
int StringClose(SDL_RWops* rw)
{
    SDL_FreeRW(rw);
    return 0;
}

enum class Format { Jpeg, Png };

std::string Encode(Format format, int width, int height, int pitch, const void* pixels, int channels, int quality)
{
    const char* name = format == Format::Jpeg ? "JPEG" : "PNG";
    // A pitch wider than the row is fine, as for padded rows, but a narrower one would make rows
    // overlap: 10 RGBA pixels need at least 40 bytes.
    if (!pixels || width <= 0 || height <= 0 || (channels != 3 && channels != 4) || pitch < width * channels) {
        Log::Error(std::string(name) + " encoder: bad picture (" + std::to_string(width) + "x" +
                   std::to_string(height) + ", " + std::to_string(channels) + " channels, pitch " +
                   std::to_string(pitch) + ")");
        return {};
    }
    static const bool initialised = [] {
        IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);
        return true;
    }();
    (void)initialised;
    Uint32 pixelFormat = channels == 4 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24;
    // SDL only reads the pixels here; the surface does not own them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<void*>(pixels), width, height,
                                                              channels * 8, pitch, pixelFormat);
    if (!surface) {
        Log::Error(std::string(name) + " encoder: " + SDL_GetError());
        return {};
    }
    std::string bytes;
    SDL_RWops* rw = SDL_AllocRW();
    int rc = -1;
    if (rw) {
        rw->size = StringSize;
        rw->seek = StringSeek;
        rw->read = StringRead;
        rw->write = StringWrite;
        rw->close = StringClose;
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->hidden.unknown.data1 = &bytes;
        // The 1 makes SDL_image close the stream through StringClose, on failure too, so rw must
        // not be used or freed afterwards. Quality is clamped here: 0 becomes 1 and 150 becomes
        // 100.
        rc = format == Format::Jpeg ? IMG_SaveJPG_RW(surface, rw, 1, std::clamp(quality, 1, 100))
                                    : IMG_SavePNG_RW(surface, rw, 1);
    }
    SDL_FreeSurface(surface);
    if (rc != 0 || bytes.empty()) {
        Log::Error(std::string(name) + " encoder: " + (rw ? IMG_GetError() : SDL_GetError()));
        return {};
    }
    return bytes;
}

bool Write(Format format, const std::string& path, int width, int height, int pitch, const void* pixels,
           int channels, int quality)
{
    std::string bytes = Encode(format, width, height, pitch, pixels, channels, quality);
    return !bytes.empty() && FileSystem::WriteFileAtomic(path, bytes);
}
} // namespace

bool JpegWriter::WriteJpeg(const std::string& path, int width, int height, int pitch, const void* pixels,
                           int channels, int quality)
{
    return Write(Format::Jpeg, path, width, height, pitch, pixels, channels, quality);
}

bool JpegWriter::WritePng(const std::string& path, int width, int height, int pitch, const void* pixels,
                          int channels)
{
    // PNG is lossless and Encode ignores quality for it, so the 0 is only a filler.
    return Write(Format::Png, path, width, height, pitch, pixels, channels, 0);
}

std::string JpegWriter::EncodeJpeg(int width, int height, int pitch, const void* pixels, int channels, int quality)
{
    return Encode(Format::Jpeg, width, height, pitch, pixels, channels, quality);
}

std::string JpegWriter::EncodePng(int width, int height, int pitch, const void* pixels, int channels)
{
    return Encode(Format::Png, width, height, pitch, pixels, channels, 0);
}

} // namespace engine
