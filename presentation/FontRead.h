#pragma once
// What the seven general font components share: a font built from the component's
// texture and glyph table, and one pending text request drawn on its label at the next
// frame step. Each component only names its table, texture and request operation.
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "presentation/BitmapFont.h"

class Label;

class FontRead : public engine::Component {
public:
    ~FontRead() override;

    void Start() override;
    void Update() override;

    // Resource path of the font texture; set before the component starts.
    std::string textureFont;
    std::unique_ptr<BitmapFont> bitmapFont;
    // Label that shows the text; when none is assigned, the one on this object (made if need be).
    Label* labelFont = nullptr;
    std::string nameSorttingLayer;
    int sorttingOrderInLayer = 0;
    BitmapFont::Alignment alignment = BitmapFont::Alignment::Left;
    std::string value;
    float kerning = 0;
    float space = 0;
    bool isUpdate = false;

protected:
    FontRead(std::string texture, std::span<const std::string_view> table);
    void Request(const std::string& layer, int order, BitmapFont::Alignment align, const std::string& text,
                 float kerningValue, float spaceValue);

private:
    std::span<const std::string_view> table_;
};
