#pragma once
// Encodes 8-bit RGB pixels as a PNG file (zlib from the system).
#include <cstdint>
#include <string>
#include <vector>

namespace server {

class PngWriter {
public:
    // rgb holds width × height × 3 bytes, rows top first. Returns the file's bytes.
    static std::string Encode(int width, int height, const std::vector<uint8_t>& rgb);
};

} // namespace server
