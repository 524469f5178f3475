/*
 * Holds one text's settings and pushes them into a bitmap font that it owns. The createLabel
 * overloads all end in the four-argument one, which replaces that font and builds at once. The
 * setters just store values, so a later change shows after the next build or refresh.
 */
#include "presentation/Label.h"

Label::Label() = default;
Label::~Label() = default;

void Label::createLabel(const BitmapFont& font) { createLabel(font, "", 0, 15); }

void Label::createLabel(const BitmapFont& font, const std::string& value) { createLabel(font, value, 0, 15); }

void Label::createLabel(const BitmapFont& font, const std::string& value, float kerningValue, float spaceValue)
{
    text = value;
    kerning = kerningValue;
    space = spaceValue;
    // The previous font's text belongs to this object too: clear it before replacing it.
    if (bitmapFont) bitmapFont->removeChildren();
    bitmapFont = std::make_unique<BitmapFont>(font, &gameObject());
    build();
}

void Label::build()
{
    if (!bitmapFont) return;
    BitmapFont& f = *bitmapFont;
    f.setParams(text, kerning, space);
    f.setColor(color);
    f.setScale(scaleX, scaleY);
    f.setAlignment(alignment);
    f.setLayer(layer);
    f.setSortingLayer(sortingLayer);
    f.setSortingOrderInlayer(sortingOrderInLayer);
    f.build();
}
