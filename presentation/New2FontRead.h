#pragma once
// Bitmap-font text in the small dark-brown (machine levels) look; a text is requested with New2Read.
#include "presentation/FontRead.h"

class New2FontRead : public FontRead {
public:
    static constexpr const char* kTexture = "Fonts/New2Font";

    New2FontRead();
    void New2Read(const std::string& nameSorttingLayer, int sorttingOrderInLayer, BitmapFont::Alignment alignment,
        const std::string& value, float kerning, float space);
};
