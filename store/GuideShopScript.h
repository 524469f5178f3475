#pragma once
// The store's tutorial guide ("GuideShopController"). Its steps come later; for now it
// applies the start rule and removes itself.
#include "engine/Component.h"

class GuideShopScript : public engine::Component {
public:
    static inline const char* const templatePath = "Shop/GuideShopController";
    void Start() override;
};
