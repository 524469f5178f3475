#pragma once
// A value 0..1 shown by the fill amount of its foreground image.
#include "engine/Component.h"

namespace engine {

class Image;

class ProgressBar : public Component {
public:
    Image* foreground = nullptr;

    float value() const { return value_; }
    void SetValue(float v);
    void Start() override;

private:
    float value_ = 0;
};

} // namespace engine
