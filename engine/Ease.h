#pragma once
// Named ease curves for tweens and animation keys. Evaluate maps progress t in 0..1 to an
// eased progress (0 at t = 0, 1 at t = 1; the back curves overshoot in between).
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBack) + 1;

// t outside 0..1 is clamped.
float Evaluate(Ease ease, float t);

// Accepts "easeOutBack", "OutBack", "ease-out-back", "out_back", "EaseInOutQuad", "linear"
// (letter case, '-', '_' and spaces ignored; "quadratic", "cubic", "sinusoidal",
// "exponential", "circular" also name their curves). nullopt for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);
// Canonical name: "linear", "easeOutBack", "easeInOutQuad", ...
std::string_view EaseName(Ease ease);

} // namespace engine
