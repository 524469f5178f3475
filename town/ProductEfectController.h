#pragma once
// A bought product's icon flying from its cell to the storage button, which then pulses.
#include "engine/Component.h"
#include "engine/Math.h"

class ProductEfectController : public engine::Component {
public:
    static inline const char* templatePath = "Town/PrefabsProduct/ProductEfectItem";
    engine::Vec3 targetPosition{-570, -300, 0};
    int maxStep = 35;
    int curStep = 0;
    engine::Vec3 speed;
    float timeWait = 0.2f;
    int IDProduct = 7;

    void Start() override;
    void Update() override;
};
