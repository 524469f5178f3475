#pragma once
// Bitmap-font text in the outlined count (material counts, falling coins and diamonds, price tags) look; a text is requested with New3Read.
#include "presentation/FontRead.h"

class New3FontRead : public FontRead {
public:
    static constexpr const char* kTexture = "Fonts/New3Font";

    New3FontRead();
    void New3Read(const std::string& nameSorttingLayer, int sorttingOrderInLayer, BitmapFont::Alignment alignment,
        const std::string& value, float kerning, float space);
};
