/*
 * Clamps the value and copies it to the foreground image, again at Start for images assigned late.
 */
#include "engine/ProgressBar.h"

#include "engine/Image.h"

namespace engine {

void ProgressBar::SetValue(float v)
{
    value_ = Clamp01(v);
    if (foreground) {
        foreground->type = Image::Type::Filled;
        foreground->fillAmount = value_;
    }
}

void ProgressBar::Start() { SetValue(value_); }

} // namespace engine
