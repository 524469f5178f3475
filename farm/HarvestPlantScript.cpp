/*
 * Moves one icon through three phases: it swells while it waits, flies to its target in a fixed
 * number of frames, then sets off the matching counter and destroys itself. setValue has to supply
 * the target and path before the flight starts.
 */
#include "farm/HarvestPlantScript.h"

#include <algorithm>

#include "core/CommonObjectScript.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"

namespace {
bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}
} // namespace

void HarvestPlantScript::setValue(const std::string& path, engine::Vec3 target, float size)
{
    link = path;
    p1 = target;
    maxSize = size;
    if (engine::Image* image = Picture()) {
        image->SetSprite(path);
        image->size = {1, 1};
        image->raycastTarget = false;
    }
}

engine::Image* HarvestPlantScript::Picture() const { return GetComponent<engine::Image>(); }

void HarvestPlantScript::Start()
{
    // The random wait keeps icons made together from leaving together.
    speedWait = engine::Random::Range(0.5f, 1.5f);
}

void HarvestPlantScript::Update()
{
    engine::Image* image = Picture();
    if (!flying_) {
        waited_ += engine::Time::deltaTime();
        if (image && image->size.x < maxSize) {
            // Grows 3 units a frame from the 1 set by setValue, so size 100 is reached after 33
            // frames.
            const float s = std::min(maxSize, image->size.x + 3);
            image->size = {s, s};
        }
        if (waited_ < speedWait) return;
        flying_ = true;
        curStep = 0;
        // One fiftieth of the way with the default maxStep; z is left alone.
        tocdo = (p1 - transform().localPosition) * (1.0f / static_cast<float>(maxStep));
        tocdo.z = 0;
    }
    if (curStep < maxStep) {
        transform().localPosition = transform().localPosition + tocdo;
        // Loses 1 unit every second frame: 100 ends at 75 after 50 steps.
        if (image && curStep % 2 == 0 && image->size.x > 35) image->size = {image->size.x - 1, image->size.y - 1};
        curStep += 1;
        return;
    }
    Arrive();
}

void HarvestPlantScript::Arrive()
{
    if (CommonObjectScript* common = CommonObjectScript::Current()) {
        if (EndsWith(link, "vang") || EndsWith(link, "coin"))
            common->Coin_Active();
        else if (EndsWith(link, "sao"))
            common->Star_Active();
        else
            common->Storage_Active();
    }
    engine::Object::Destroy(&gameObject());
}
