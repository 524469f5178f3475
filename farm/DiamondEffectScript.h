#pragma once
// Diamonds spent or won, shown as a falling diamond with its value at a cell.
#include "engine/Component.h"

namespace engine { class Label; }

class DiamondEffectScript : public engine::Component {
public:
    engine::Label* valueLabel = nullptr;
    int value = 0;
    int sortingLayerID = 0;

    void setValueDiamond(int value, int sortingLayerID);
    void Destroy();

    void Awake() override;
    void Start() override;
};
