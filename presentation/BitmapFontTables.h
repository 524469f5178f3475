#pragma once
// The glyph tables of the bitmap fonts, compiled in; one line per glyph:
// "x y width height yoffset xadvance character". Generated with the atlases by tools/fontgen.
#include <array>
#include <string_view>

struct BitmapFontTables {
    static const std::array<std::string_view, 219> helpFont;
    static const std::array<std::string_view, 219> moneyFont;
    static const std::array<std::string_view, 219> new1Font;
    static const std::array<std::string_view, 219> new2Font;
    static const std::array<std::string_view, 219> new3Font;
    static const std::array<std::string_view, 219> socialFont;
    static const std::array<std::string_view, 219> social2Font;
    // Machine captions: a subset of the social font's rows, on the social font's texture.
    static const std::array<std::string_view, 83> machineCaption;
};
