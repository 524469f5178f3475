/*
 * Ties the shared font reader to the New1 texture and glyph table; New1Read hands its arguments to
 * Request unchanged.
 */
#include "presentation/New1FontRead.h"

#include "presentation/BitmapFontTables.h"

New1FontRead::New1FontRead() : FontRead(kTexture, BitmapFontTables::new1Font) {}

void New1FontRead::New1Read(const std::string& layer, int order, BitmapFont::Alignment align, const std::string& text,
    float kerningValue, float spaceValue)
{
    Request(layer, order, align, text, kerningValue, spaceValue);
}
