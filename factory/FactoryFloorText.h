#pragma once
// A text that stands in the factory's world (prices, amounts, captions on popups). The
// toolkit draws text only on the interface, so the text is a label under an interface
// root of its own ("FloorTexts") that follows this object's place on screen every frame
// and goes with it.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Renderer.h"

class FactoryFloorText : public engine::Component {
public:
    std::string text;
    int fontSize = 22;
    bool bold = true;
    engine::Color color{1, 1, 1, 1};
    engine::TextAlign alignment = engine::TextAlign::Center;
    // Sorting layer of the world item it belongs to; texts of higher layers draw in front.
    std::string sortingLayerName = "ButtonBG2";
    int sortingOrder = 0;

    FactoryFloorText() = default;
    explicit FactoryFloorText(std::string value, int size = 22) : text(std::move(value)), fontSize(size) {}

    void SetText(std::string value) { text = std::move(value); }
    // The label that shows it (null before the first frame or once gone).
    engine::Object* labelObject() const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Place();
    std::uint64_t labelId_ = 0;
};
