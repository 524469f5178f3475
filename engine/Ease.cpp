/*
 * Computes eased progress and matches curve names loosely. Evaluate splits the enum value into a
 * family and a direction, then derives the out and in-out forms from the family's ease-in curve.
 * Names are found by normalising both the input and the table entries. The table must stay in enum
 * order, because its index is cast straight to Ease and back.
 */
#include "engine/Ease.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace engine {
namespace {

constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kPi = std::numbers::pi_v<float>;

// Ease-in curve for t in 0..1. The family numbers follow the enum's groups of three after Linear,
// from 0 for quad to 7 for back.
float InFor(int family, float t)
{
    switch (family) {
    case 0: return t * t;
    case 1: return t * t * t;
    case 2: return t * t * t * t;
    case 3: return t * t * t * t * t;
    case 4: return 1 - std::cos(t * kPi / 2);
    // The power alone would give 2^-10, about 0.001, at t = 0, so the start is forced to 0.
    case 5: return t <= 0 ? 0 : std::pow(2.f, 10 * t - 10);
    case 6: return 1 - std::sqrt(1 - t * t);
    default: return (kBack + 1) * t * t * t - kBack * t * t;
    }
}

constexpr std::array<std::string_view, kEaseCount> kNames = {
    "linear",
    "easeInQuad", "easeOutQuad", "easeInOutQuad",
    "easeInCubic", "easeOutCubic", "easeInOutCubic",
    "easeInQuart", "easeOutQuart", "easeInOutQuart",
    "easeInQuint", "easeOutQuint", "easeInOutQuint",
    "easeInSine", "easeOutSine", "easeInOutSine",
    "easeInExpo", "easeOutExpo", "easeInOutExpo",
    "easeInCirc", "easeOutCirc", "easeInOutCirc",
    "easeInBack", "easeOutBack", "easeInOutBack",
};

std::string Normalise(std::string_view name)
{
    std::string s;
    for (char c : name) {
        if (c == '-' || c == '_' || c == ' ' || c == '.') continue;
        s += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    // Dropping the prefix makes "easeOutBack" and "OutBack" both "outback".
    if (s.starts_with("ease")) s.erase(0, 4);
    // Long family names ("easeInOutQuadratic", "quadratic ease-in-out") mean the same curves.
    static constexpr std::pair<std::string_view, std::string_view> longNames[] = {
        {"quadratic", "quad"}, {"cubic", "cubic"}, {"quartic", "quart"}, {"quintic", "quint"},
        {"sinusoidal", "sine"}, {"exponential", "expo"}, {"circular", "circ"},
    };
    for (auto [longName, shortName] : longNames)
        if (auto at = s.find(longName); at != std::string::npos) {
            s.replace(at, longName.size(), shortName);
            // "quadeaseinout" / "quadinout" → "inoutquad"
            if (at == 0 && s.size() > shortName.size()) {
                // The direction moves to the front to match the table: "Quadratic ease-in-out" is
                // "quadeaseinout" by now, rest becomes "inout" and the result is "inoutquad".
                std::string rest = s.substr(shortName.size());
                if (rest.starts_with("ease")) rest.erase(0, 4);
                s = rest + std::string(shortName);
            }
            break;
        }
    return s;
}

} // namespace

float Evaluate(Ease ease, float t)
{
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (ease == Ease::Linear) return t;
    // Linear is 0 and has no family, so the rest shift down by one: OutBack is 23, giving index
    // 22, family 7 and remainder 1 for the out form.
    const int index = static_cast<int>(ease) - 1;
    const int family = index / 3;
    switch (index % 3) {
    case 0: return InFor(family, t);
    // The ease-in curve turned half round: OutQuad at 0.25 gives 1 - 0.75² = 0.4375.
    case 1: return 1 - InFor(family, 1 - t);
    default:
        if (family == 7) {
            // The in-out back curve uses a larger overshoot, as is customary.
            const float u = 2 * t;
            if (u < 1) return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
            const float v = u - 2;
            return (v * v * ((kBackInOut + 1) * v + kBackInOut) + 2) / 2;
        }
        // Each half runs the curve at double speed and half height, meeting at 0.5: InOutQuad at
        // 0.75 gives 1 - 0.5² / 2 = 0.875.
        return t < 0.5f ? InFor(family, 2 * t) / 2 : 1 - InFor(family, 2 - 2 * t) / 2;
    }
}

std::optional<Ease> EaseFromName(std::string_view name)
{
    const std::string wanted = Normalise(name);
    if (wanted.empty()) return std::nullopt;
    for (int i = 0; i < kEaseCount; i++)
        if (Normalise(kNames[i]) == wanted) return static_cast<Ease>(i);
    return std::nullopt;
}

std::string_view EaseName(Ease ease)
{
    const int i = static_cast<int>(ease);
    // A value outside the enum, possible through a cast, yields "linear" instead of reading past
    // the table.
    return i >= 0 && i < kEaseCount ? kNames[i] : std::string_view("linear");
}

} // namespace engine
