/*
 * Sends a rocket up after a random delay and swaps it for its bursts at the top. Start finds the
 * four children by name and starts the tween, whose completion calls Burst; a child that isn't
 * found stays null and is skipped.
 */
#include "presentation/PartcileResult.h"

#include "engine/Ease.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Tween.h"

namespace {

engine::Object* ChildNamed(engine::Transform& root, const char* name)
{
    engine::Transform* t = root.Find(name);
    return t ? &t->gameObject() : nullptr;
}

} // namespace

void PartcileResult::Start()
{
    PhaoBay = ChildNamed(transform(), "PhaoBay");
    Phao01 = ChildNamed(transform(), "Phao01");
    Phao02 = ChildNamed(transform(), "Phao02");
    Phao03 = ChildNamed(transform(), "Phao03");
    // From a local y of 100 the rise ends between 600 and 800.
    const float newY = engine::Random::Range(500.f, 700.f) + transform().localPosition.y;
    const float delay = engine::Random::Range(0.2f, 1.5f);
    const std::uint64_t self = gameObject().id();
    engine::Tween::MoveYTo(&gameObject(), newY, 1)
        .Ease(engine::Ease::InOutSine)
        .Delay(delay)
        .Unscaled()
        .OnComplete([self] {
            // The object is looked up by id because it may be gone when the tween completes.
            engine::Object* o = engine::Object::FindById(self);
            if (auto* p = o ? o->GetComponent<PartcileResult>() : nullptr) p->Burst();
        });
}

void PartcileResult::Burst()
{
    burst = true;
    for (engine::Object* o : {Phao01, Phao02, Phao03})
        if (o) o->SetActive(true);
    if (PhaoBay) engine::Object::Destroy(PhaoBay);
    PhaoBay = nullptr;
}
