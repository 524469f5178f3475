/*
 * Computes each pixel from a fixed stack of ellipses and has PngWriter encode the result. A pixel
 * starts as the ground and is blended with one layer after another, so a later layer covers the
 * earlier ones. The shapes are laid out on a square of 128 units and scaled to the requested size.
 */
#include "server/AvatarPainter.h"

#include "server/PngWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace server {

namespace {

struct Rgb {
    float r, g, b;
};

// A wrong length or missing # greys the whole colour, while a pair stoi rejects greys only its own
// channel: "#12zz34" gives 18, 128, 52.
Rgb ParseColour(const std::string& hex) {
    if (hex.size() != 7 || hex[0] != '#') return {128, 128, 128};
    auto part = [&](size_t at) {
        try {
            return float(std::stoi(hex.substr(at, 2), nullptr, 16));
        } catch (...) {
            return 128.0f;
        }
    };
    return {part(1), part(3), part(5)};
}

// Coverage of a pixel by an ellipse, with one pixel of soft edge.
float Ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    float dx = (x - cx) / rx, dy = (y - cy) / ry;
    // The smaller radius turns the relative distance into approximate pixels: on the edge d is 0
    // and coverage 0.5, and half a pixel further out it is 0.
    float d = (std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(rx, ry);
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

Rgb Mix(Rgb under, Rgb over, float a) {
    return {under.r + (over.r - under.r) * a, under.g + (over.g - under.g) * a, under.b + (over.b - under.b) * a};
}

} // namespace

std::string AvatarPainter::Paint(const AvatarColours& colours, int size) {
    Rgb ground = ParseColour(colours.background), skin = ParseColour(colours.skin), hair = ParseColour(colours.hair),
        shirt = ParseColour(colours.shirt);
    Rgb outline = {ground.r * 0.6f, ground.g * 0.6f, ground.b * 0.6f};
    std::vector<uint8_t> rgb(size_t(size) * size_t(size) * 3);
    float s = float(size) / 128.0f;
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            float x = float(px) + 0.5f, y = float(py) + 0.5f;
            Rgb c = ground;
            // The shirt's ellipse made 3 units larger, so a dark rim stays visible once the shirt
            // is painted over it.
            c = Mix(c, outline, Ellipse(x, y, 64 * s, 134 * s, 50 * s, 42 * s));
            c = Mix(c, shirt, Ellipse(x, y, 64 * s, 134 * s, 47 * s, 39 * s));
            c = Mix(c, hair, Ellipse(x, y, 64 * s, 54 * s, 31 * s, 33 * s));
            c = Mix(c, skin, Ellipse(x, y, 64 * s, 60 * s, 26 * s, 28 * s));
            // A fringe across the top of the face.
            c = Mix(c, hair, Ellipse(x, y, 64 * s, 36 * s, 28 * s, 12 * s));
            size_t at = (size_t(py) * size_t(size) + size_t(px)) * 3;
            rgb[at] = uint8_t(std::lround(c.r));
            rgb[at + 1] = uint8_t(std::lround(c.g));
            rgb[at + 2] = uint8_t(std::lround(c.b));
        }
    }
    return PngWriter::Encode(size, size, rgb);
}

} // namespace server
