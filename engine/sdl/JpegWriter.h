#pragma once
// Encodes raw pixels (8-bit RGB or RGBA, rows `pitch` bytes apart, top row first) as
// JPEG or PNG. Files are replaced atomically so a crash never leaves half a picture.
#include <string>

namespace engine {

class JpegWriter {
public:
    static constexpr int defaultQuality = 75;

    // channels: 3 (RGB) or 4 (RGBA; JPEG drops the alpha). quality 1-100.
    static bool WriteJpeg(const std::string& path, int width, int height, int pitch, const void* pixels,
                          int channels = 4, int quality = defaultQuality);
    static bool WritePng(const std::string& path, int width, int height, int pitch, const void* pixels,
                         int channels = 4);
    // The encoded bytes; empty on failure (logged).
    static std::string EncodeJpeg(int width, int height, int pitch, const void* pixels, int channels = 4,
                                  int quality = defaultQuality);
    static std::string EncodePng(int width, int height, int pitch, const void* pixels, int channels = 4);
};

} // namespace engine
