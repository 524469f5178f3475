/*
 * Request only stores a text and its style and raises a flag; the next Update that finds font and
 * label ready draws it once and lowers the flag.
 */
#include "presentation/FontRead.h"

#include "presentation/Label.h"

FontRead::FontRead(std::string texture, std::span<const std::string_view> table)
    : textureFont(std::move(texture)), table_(table)
{
}

FontRead::~FontRead() = default;

// A second request before the next Update overwrites the first, so only the last one is drawn.
void FontRead::Request(const std::string& layer, int order, BitmapFont::Alignment align, const std::string& text,
                       float kerningValue, float spaceValue)
{
    nameSorttingLayer = layer;
    sorttingOrderInLayer = order;
    alignment = align;
    value = text;
    kerning = kerningValue;
    space = spaceValue;
    isUpdate = true;
}

void FontRead::Start()
{
    // Every instance cuts its own glyphs, before its first frame step, so a request made
    // right after creation is drawn with it.
    bitmapFont = std::make_unique<BitmapFont>(textureFont, table_);
    // An assigned label wins, then one already on this object; a new one is the last resort.
    if (!labelFont) labelFont = GetComponent<Label>();
    if (!labelFont) labelFont = gameObject().AddComponent<Label>();
}

void FontRead::Update()
{
    // The flag stays up while the font or label is missing, so the request waits.
    if (!isUpdate || !bitmapFont || !labelFont) return;
    labelFont->setSortingLayer(nameSorttingLayer);
    labelFont->setSortingOrderInLayer(sorttingOrderInLayer);
    labelFont->setAlignment(alignment);
    labelFont->createLabel(*bitmapFont, value, kerning, space);
    isUpdate = false;
}
