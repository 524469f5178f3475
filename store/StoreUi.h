#pragma once
// Small builders shared by the store's views and templates.
#include <functional>
#include <string>

#include "engine/Math.h"

namespace engine {
class Animator;
class Button;
class Image;
class Label;
class Object;
}  // namespace engine

namespace StoreUi {

engine::Object* Node(engine::Object* parent, const std::string& name, engine::Vec2 position = {}, float scale = 1);
engine::Image* Picture(engine::Object* o, const std::string& sprite, engine::Vec2 size, int depth,
                       engine::Vec2 pivot = {0.5f, 0.5f});
engine::Label* Text(engine::Object* parent, const std::string& name, const std::string& text, int fontSize,
                    engine::Vec2 position, engine::Color color, int depth);
engine::Button* Touch(engine::Object* o, std::function<void()> onClick);
// Moves every widget of the subtree by delta in drawing depth.
void ShiftDepth(engine::Object* root, int delta);
// Plays a state when the object's animator has it.
void PlayState(engine::Object* o, const std::string& state);

inline constexpr engine::Color kOutline = engine::Color::Rgb255(90, 58, 30);
inline constexpr engine::Color kCream = engine::Color::Rgb255(255, 246, 225);
inline constexpr engine::Color kGold = engine::Color::Rgb255(255, 220, 90);

}  // namespace StoreUi
