#pragma once
// TrueType text widget. Latin and Vietnamese runs use Noto Sans, CJK runs Noto Sans CJK
// SC, chosen per character. Texts are expected precomposed (NFC). The rendered text is
// cached by the renderer, so an unchanged label costs one lookup per frame.
#include <string>

#include "engine/Renderer.h"
#include "engine/Widget.h"

namespace engine {

class Label : public Widget {
public:
    Label() { raycastTarget = false; }
    explicit Label(std::string value, int size = 24) : text(std::move(value)) { fontSize = size; raycastTarget = false; }

    std::string text;
    int fontSize = 24;
    bool bold = false;
    TextAlign alignment = TextAlign::Center;
    // Wrap width in virtual pixels; 0 keeps each line whole.
    int wrapWidth = 0;

    void SetText(std::string value) { text = std::move(value); }
    TextStyle style() const;
    // Size of the rendered text in virtual pixels (zero without a renderer).
    Vec2 NaturalSize() const override;
    void Draw(Renderer& renderer) override;
};

} // namespace engine
