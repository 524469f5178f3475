#pragma once
// Small helpers shared by the store's views.
#include <string>

namespace engine {
class Object;
}  // namespace engine

namespace StoreUi {

// Moves every widget of the subtree by delta in drawing depth.
void ShiftDepth(engine::Object* root, int delta);
// Plays a state when the object's animator has it.
void PlayState(engine::Object* o, const std::string& state);

}  // namespace StoreUi
