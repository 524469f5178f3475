#pragma once
// The store's shelves: one item per product, hidden while out of stock, otherwise its
// count and a picture with as many units as the stock (up to the pictures drawn).
#include <array>
#include <string>

#include "engine/Component.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

class ShowItemScript : public engine::Component {
public:
    static const std::array<int, 16> numberOfPictures;

    std::array<engine::Object*, 16> items{};
    std::array<engine::Image*, 16> pictures{};
    std::array<engine::Label*, 16> counts{};

    // "Shop/Product/item" + p + "_" + n for a stock (at least 1).
    static std::string PicturePath(int product, int stock);

    void Awake() override;
    void Update() override;
};
