#include "presentation/ParticleSorting.h"

#include "engine/Animator.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"

namespace {

void RunUnscaled(engine::Transform& t)
{
    for (auto* a : t.gameObject().GetComponents<engine::Animator>()) a->SetUpdateMode(engine::Animator::UpdateMode::Unscaled);
    for (engine::Transform* child : t.children()) RunUnscaled(*child);
}

} // namespace

void ParticleSorting::Start()
{
    for (auto* r : gameObject().GetComponents<engine::SpriteRenderer>()) r->sortingLayerName = "14";
    lastTime = engine::Time::realtimeSinceStartup();
    // The engine's effects are animators: on real time they go on under a frozen game.
    if (IgnoreTimeScale) RunUnscaled(transform());
}

void ParticleSorting::Update()
{
    if (IgnoreTimeScale) lastTime = engine::Time::realtimeSinceStartup();
}
