#pragma once
// Bitmap-font text in the small blue-outlined social look; a text is requested with Social2Read.
#include "presentation/FontRead.h"

class Social2FontRead : public FontRead {
public:
    static constexpr const char* kTexture = "Fonts/Social2Font";

    Social2FontRead();
    void Social2Read(const std::string& nameSorttingLayer, int sorttingOrderInLayer, BitmapFont::Alignment alignment,
        const std::string& value, float kerning, float space);
};
