#pragma once
// Bitmap-font text in the heavy blue-outlined social look; a text is requested with SocialRead.
#include "presentation/FontRead.h"

class SocialFontRead : public FontRead {
public:
    static constexpr const char* kTexture = "Fonts/SocialFont";

    SocialFontRead();
    void SocialRead(const std::string& nameSorttingLayer, int sorttingOrderInLayer, BitmapFont::Alignment alignment,
        const std::string& value, float kerning, float space);
};
