/*
 * Awake publishes this object's animator in a static pointer, so Talk works without a reference to
 * the girl.
 */
#include "presentation/HelpGirlController.h"

#include "engine/Animator.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"

#include <string>

namespace {
void SetLayer(engine::Transform& t, const std::string& layer)
{
    for (auto* r : t.gameObject().GetComponents<engine::SpriteRenderer>()) r->sortingLayerName = layer;
    for (engine::Transform* child : t.children()) SetLayer(*child, layer);
}
} // namespace

void HelpGirlController::Awake()
{
    animator = gameObject().GetComponent<engine::Animator>();
    SetIDLayer(7);
}

void HelpGirlController::OnDestroy()
{
    // Clears the pointer only if it is still this object's own; another instance may have replaced
    // it since.
    if (animator == gameObject().GetComponent<engine::Animator>()) animator = nullptr;
}

void HelpGirlController::SetIDLayer(int sortingLayerID) { SetLayer(transform(), std::to_string(sortingLayerID)); }

void HelpGirlController::Talk()
{
    // Does nothing while no girl is present.
    if (animator) animator->PlayIfHas("talk");
}
