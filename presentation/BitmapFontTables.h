#pragma once
// The glyph tables of the bitmap fonts, compiled in; one line per glyph:
// "x y width height yoffset xadvance character". Generated with the atlases by tools/fontgen.
// Each table starts with its fixed set (the general fonts' 219 Latin and Vietnamese
// glyphs, the caption's 83) and goes on with the Chinese characters of the factory texts.
#include <cstddef>
#include <span>
#include <string_view>

struct BitmapFontTables {
    static constexpr std::size_t generalGlyphs = 219;
    static constexpr std::size_t captionGlyphs = 83;

    static const std::span<const std::string_view> helpFont;
    static const std::span<const std::string_view> moneyFont;
    static const std::span<const std::string_view> new1Font;
    static const std::span<const std::string_view> new2Font;
    static const std::span<const std::string_view> new3Font;
    static const std::span<const std::string_view> socialFont;
    static const std::span<const std::string_view> social2Font;
    // Machine captions: a subset of the social font's rows, on the social font's texture.
    static const std::span<const std::string_view> machineCaption;
};
