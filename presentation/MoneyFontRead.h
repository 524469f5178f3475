#pragma once
// Bitmap-font text in the gold money look; a text is requested with MoneyRead.
#include "presentation/FontRead.h"

class MoneyFontRead : public FontRead {
public:
    static constexpr const char* kTexture = "Fonts/MoneyFont";

    MoneyFontRead();
    void MoneyRead(const std::string& nameSorttingLayer, int sorttingOrderInLayer, BitmapFont::Alignment alignment,
        const std::string& value, float kerning, float space);
};
