#pragma once
// Bitmap-font text in the thin dark-brown help look; a text is requested with HelpRead.
#include "presentation/FontRead.h"

class HelpFontRead : public FontRead {
public:
    static constexpr const char* kTexture = "Fonts/HelpFont";

    HelpFontRead();
    void HelpRead(const std::string& nameSorttingLayer, int sorttingOrderInLayer, BitmapFont::Alignment alignment,
        const std::string& value, float kerning, float space);
};
