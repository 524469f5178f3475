/*
 * Shifts widget depths through an object tree and starts animator states where they exist. Both
 * helpers do nothing for a null object.
 */
#include "store/StoreUi.h"

#include "engine/Animator.h"
#include "engine/Object.h"
#include "engine/Widget.h"

namespace StoreUi {

void ShiftDepth(engine::Object* root, int delta)
{
    if (!root || delta == 0) return;
    // Equal steps keep the drawing order inside the subtree.
    for (engine::Widget* w : root->GetComponents<engine::Widget>()) w->depth += delta;
    for (engine::Transform* child : root->transform.children()) ShiftDepth(&child->gameObject(), delta);
}

void PlayState(engine::Object* o, const std::string& state)
{
    if (!o) return;
    if (auto* a = o->GetComponent<engine::Animator>()) a->PlayIfHas(state);
}

}  // namespace StoreUi
