#pragma once
// The component that shows one bitmap-font text on its object: it keeps the text's
// settings and builds them with its own BitmapFont (made by createLabel). Not to be
// confused with engine::Label, the UI toolkit's TrueType label.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "presentation/BitmapFont.h"

class Label : public engine::Component {
public:
    Label();
    ~Label() override;

    // Each makes a new BitmapFont from font under this object, keeps it, then builds.
    void createLabel(const BitmapFont& font);
    void createLabel(const BitmapFont& font, const std::string& value);
    void createLabel(const BitmapFont& font, const std::string& value, float kerningValue, float spaceValue);

    // Copies the settings into the font and lays the text out; nothing without a font.
    void build();
    void refresh() { build(); }

    void setText(const std::string& value) { text = value; }
    void setLayer(int value) { layer = value; }
    void setSortingLayer(const std::string& value) { sortingLayer = value; }
    void setSortingOrderInLayer(int value) { sortingOrderInLayer = value; }
    void setScale(float x, float y)
    {
        scaleX = x;
        scaleY = y;
    }
    void setColor(engine::Color value) { color = value; }
    void setAlignment(BitmapFont::Alignment value) { alignment = value; }

    std::unique_ptr<BitmapFont> bitmapFont;
    std::string text;
    float kerning = 0;
    float space = 0;
    int layer = -1;
    std::string sortingLayer;
    int sortingOrderInLayer = 0;
    engine::Color color{1, 1, 1, 1};
    BitmapFont::Alignment alignment = BitmapFont::Alignment::Left;
    float scaleX = 1, scaleY = 1;
};
