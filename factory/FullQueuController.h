#pragma once
// A short note over a place or machine ("FULLQUEU", "LOCKED", "LACKOFMATERIAL", …);
// it removes itself at the end of its animation.
#include <string>

#include "engine/Component.h"

class New1FontRead;

class FullQueuController : public engine::Component {
public:
    New1FontRead* fullQueuLabel = nullptr;
    std::string text;

    void SetText(const std::string& value);
    void Awake() override;
    void Start() override;

private:
    void Show();
};
