/*
 * Ties the shared font reader to the money texture and glyph table; MoneyRead hands its arguments
 * to Request unchanged.
 */
#include "presentation/MoneyFontRead.h"

#include "presentation/BitmapFontTables.h"

MoneyFontRead::MoneyFontRead() : FontRead(kTexture, BitmapFontTables::moneyFont) {}

void MoneyFontRead::MoneyRead(const std::string& layer, int order, BitmapFont::Alignment align, const std::string& text,
    float kerningValue, float spaceValue)
{
    Request(layer, order, align, text, kerningValue, spaceValue);
}
