#pragma once
// One house of the village survey: touched, it joins the houses to ask and shows its
// lit picture ("VilageResearch/House/" + its own picture's name) until it has answered.
#include <string>

#include "engine/Component.h"

class OnClickHouse : public engine::Component {
public:
    int iDHouse = 0;
    std::string normalSprite;

    void OnClick();
    void Awake() override;
    void Update() override;
};
