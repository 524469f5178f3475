/*
 * Ties the shared font reader to the New3 texture and glyph table; New3Read hands its arguments to
 * Request unchanged.
 */
#include "presentation/New3FontRead.h"

#include "presentation/BitmapFontTables.h"

New3FontRead::New3FontRead() : FontRead(kTexture, BitmapFontTables::new3Font) {}

void New3FontRead::New3Read(const std::string& layer, int order, BitmapFont::Alignment align, const std::string& text,
    float kerningValue, float spaceValue)
{
    Request(layer, order, align, text, kerningValue, spaceValue);
}
