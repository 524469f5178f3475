/*
 * Binds the help font's texture and glyph table to the shared base, which stores each request and
 * draws it later.
 */
#include "presentation/HelpFontRead.h"

#include "presentation/BitmapFontTables.h"

HelpFontRead::HelpFontRead() : FontRead(kTexture, BitmapFontTables::helpFont) {}

void HelpFontRead::HelpRead(const std::string& layer, int order, BitmapFont::Alignment align, const std::string& text,
    float kerningValue, float spaceValue)
{
    Request(layer, order, align, text, kerningValue, spaceValue);
}
