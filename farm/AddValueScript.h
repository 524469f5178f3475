#pragma once
// A value rising from a cell ("+3" with the material's icon, "-20", "Locked"); it
// removes itself at the end of its animation.
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Animator;
class Image;
class Label;
}

class AddValueScript : public engine::Component {
public:
    float laterTime = 0;
    // 0: the label shown with the icon, 1: the label shown alone.
    std::vector<engine::Label*> labels;
    engine::Image* texture = nullptr;
    engine::Animator* animator = nullptr;

    void setValue(const std::string& text, bool isShowImg);
    void setValue(const std::string& text, const std::string& link);
    void setSub();
    void Destroy();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ShowPart(bool withIcon);
};
