/*
 * Ties the shared font reader to the Social texture and glyph table; SocialRead hands its
 * arguments to Request unchanged.
 */
#include "presentation/SocialFontRead.h"

#include "presentation/BitmapFontTables.h"

SocialFontRead::SocialFontRead() : FontRead(kTexture, BitmapFontTables::socialFont) {}

void SocialFontRead::SocialRead(const std::string& layer, int order, BitmapFont::Alignment align, const std::string& text,
    float kerningValue, float spaceValue)
{
    Request(layer, order, align, text, kerningValue, spaceValue);
}
