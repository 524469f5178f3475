/*
 * Each frame blends the newest frame time into a running value and writes it to a label on the
 * same object.
 */
#include "presentation/FPSDisplay.h"

#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/Time.h"

#include <cmath>
#include <cstdio>

namespace {

// The virtual screen the readout is laid out on.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

} // namespace

std::string FPSDisplay::Format(float dt)
{
    char text[64];
    // Guards the division: a frame time of zero shows 0 fps.
    const double fps = dt > 0 ? 1.0 / dt : 0.0;
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", dt * 1000.0, fps);
    return text;
}

void FPSDisplay::Awake()
{
    label = GetComponent<engine::Label>();
    if (!label) label = gameObject().AddComponent<engine::Label>();
    const int boxHeight = kHeight * 2 / 100;
    label->fontSize = kHeight * 2 / 50;
    label->SetColor(engine::Color(0, 0, 0.5f, 1));
    label->alignment = engine::TextAlign::Left;
    label->size = {static_cast<float>(kWidth), static_cast<float>(boxHeight)};
    // The top-left pivot matches the position below, the top-left corner of a screen centred on
    // the origin.
    label->pivot = {0, 1};
    transform().localPosition = {-kWidth / 2.f, kHeight / 2.f, 0};
}

void FPSDisplay::Update()
{
    // Moves a tenth of the way to the newest time: from 0, steady 20 ms frames give 2, then 3.8.
    deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
    if (label) label->SetText(Format(deltaTime));
}
