#pragma once
// Bitmap-font text in the large cream caption (machine names, notes, the tap-and-hold caption) look; a text is requested with New1Read.
#include "presentation/FontRead.h"

class New1FontRead : public FontRead {
public:
    static constexpr const char* kTexture = "Fonts/New1Font";

    New1FontRead();
    void New1Read(const std::string& nameSorttingLayer, int sorttingOrderInLayer, BitmapFont::Alignment alignment,
        const std::string& value, float kerning, float space);
};
