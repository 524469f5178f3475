#pragma once
// A small fixed result panel of the first two missions: what was asked and what it paid,
// and an OK that pays the two diamonds once and goes back to the map.
#include <string>

#include "engine/Component.h"

namespace engine { class Label; }

class ResultPanelController : public engine::Component {
public:
    engine::Label* lbTarget = nullptr;
    engine::Label* lbMoney = nullptr;
    bool paid = false;

    // The two texts of a mission: the task and the money.
    static std::string TargetText(int mission);
    static std::string MoneyText(int mission);

    void OkButton();

    void Awake() override;
    void Start() override;
};
