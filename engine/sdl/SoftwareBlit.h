#pragma once
// Alpha blending of upright, unscaled copies into a 32-bit software target, in loops
// the compiler vectorises. SDL's own software blitter rounds differently depending on
// modulation and on whether the picture shares the target's channel order; each rule
// below reproduces one of those cases bit for bit (checked against SDL by measurement),
// so a frame looks the same whichever path drew a copy.
#include <cstdint>

namespace engine {

class SoftwareBlit {
public:
    enum class Rule : std::uint8_t {
        SameOrder,   // no tint; the picture is in the target's channel order
        OtherOrder,  // no tint; the picture came in the other 8888 order (converted)
        Modulated,   // colour or alpha tint
    };

    // Blends count pixels of src over dst. Both hold 8-bit channels with alpha in the top
    // byte, in the same order; mod is the tint packed the same way (Modulated only).
    static void BlendRow(std::uint32_t* dst, const std::uint32_t* src, int count, Rule rule, std::uint32_t mod);

    // The fast path is on by default; tests turn it off to draw the same frame through SDL.
    static void SetEnabled(bool enabled);
    static bool Enabled();
    // Pictures rasterised at the size they are drawn, so that they copy unscaled (on by
    // default). Off, a software target draws them scaled from their natural size as SDL
    // scales them; tests compare the two.
    static void SetSizedPictures(bool enabled);
    static bool SizedPictures();
};

} // namespace engine
