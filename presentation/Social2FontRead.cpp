/*
 * Ties the shared font reader to the Social2 texture and glyph table; Social2Read hands its
 * arguments to Request unchanged.
 */
#include "presentation/Social2FontRead.h"

#include "presentation/BitmapFontTables.h"

Social2FontRead::Social2FontRead() : FontRead(kTexture, BitmapFontTables::social2Font) {}

void Social2FontRead::Social2Read(const std::string& layer, int order, BitmapFont::Alignment align, const std::string& text,
    float kerningValue, float spaceValue)
{
    Request(layer, order, align, text, kerningValue, spaceValue);
}
