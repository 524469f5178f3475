/*
 * Ties the shared font reader to the New2 texture and glyph table; New2Read hands its arguments to
 * Request unchanged.
 */
#include "presentation/New2FontRead.h"

#include "presentation/BitmapFontTables.h"

New2FontRead::New2FontRead() : FontRead(kTexture, BitmapFontTables::new2Font) {}

void New2FontRead::New2Read(const std::string& layer, int order, BitmapFont::Alignment align, const std::string& text,
    float kerningValue, float spaceValue)
{
    Request(layer, order, align, text, kerningValue, spaceValue);
}
