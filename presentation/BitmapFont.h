#pragma once
// A bitmap font (glyphs cut from one texture by a glyph table) and the layout of one text
// under a label object: one sprite object per character beneath a "BitmapFont" text object.
// Fonts made for labels share the glyph dictionaries of the font they come from.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Math.h"

namespace engine { class Object; }

class BitmapFont {
public:
    enum class Alignment { Left = 0, Center = 1, Right = 2 };

    // A glyph's picture: its rectangle of the texture, drawn by a sprite renderer (pivot
    // at the bottom-left corner, 100 texture pixels per world unit).
    struct Sprite {
        std::string picture;  // resource path of the texture ("Fonts/New3Font")
        engine::Rect rect;    // in the texture, origin at the bottom-left
        engine::Rect source;  // the same rectangle with the top-left origin pictures use
    };

    using SpriteMap = std::map<std::string, Sprite>;
    using MetricMap = std::map<std::string, std::pair<float, float>>;  // (yoffset, xadvance)
    using RectMap = std::map<std::string, engine::Rect>;

    // A texture resource path and lines "x y width height yoffset xadvance character".
    BitmapFont(const std::string& texture, std::span<const std::string_view> lines);
    // A texture and a glyph XML resource: each child of the document element is a glyph
    // whose first seven attributes, by position, are the seven fields.
    BitmapFont(const std::string& texture, const std::string& glyphXmlResource);
    // A font for a label: shares the dictionaries of font, builds under labelObject.
    BitmapFont(const BitmapFont& font, engine::Object* labelObject);

    void setLayer(int value) { layer = value; }
    void setSortingLayer(const std::string& value) { sortingLayer = value; }
    void setSortingOrderInlayer(int value) { sortingOrderInLayer = value; }
    void setAlignment(Alignment value) { alignment = value; }
    void setColor(engine::Color value) { color = value; }
    void setScale(float x, float y)
    {
        scaleX = x;
        scaleY = y;
    }
    void setKerning(float value) { kerning = value; }
    void setSpace(float value) { space = value; }
    void setText(const std::string& value) { text = value; }
    void setParams(const std::string& value, float kerningValue, float spaceValue)
    {
        text = value;
        kerning = kerningValue;
        space = spaceValue;
    }

    const SpriteMap& sprites() const { return glyphs_->sprites; }
    const MetricMap& yoffsets_xadvances() const { return glyphs_->metrics; }
    const RectMap& rects() const { return glyphs_->rects; }
    // Text object of the last build; null before the first or once it is gone.
    engine::Object* fontObject() const;
    const std::string& texture() const { return texture_; }

    // Lays out text under labelObject, replacing the previous build. Characters the table
    // lacks are skipped (logged once per font); spaces anywhere advance by space.
    void build();
    void removeChildren();

    // Splits a glyph line into its key and fields; false when it is not seven fields of
    // which the first six are numbers.
    static bool ParseLine(std::string_view line, std::string& key, float fields[6]);

    engine::Object* labelObject = nullptr;
    engine::Color color;
    Alignment alignment = Alignment::Left;
    float kerning = 0;
    float space = 0;
    float scaleX = 1, scaleY = 1;
    int layer = -1;
    std::string sortingLayer;
    int sortingOrderInLayer = 0;
    std::string text;

private:
    struct Glyphs {
        SpriteMap sprites;
        MetricMap metrics;
        RectMap rects;
        std::map<std::string, bool> warned;
    };
    void AddGlyph(const std::string& key, const float fields[6], float textureHeight);

    std::shared_ptr<Glyphs> glyphs_;
    std::string texture_;
    std::uint64_t fontObjectId_ = 0;
};
