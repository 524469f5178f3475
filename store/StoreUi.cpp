#include "store/StoreUi.h"

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/Widget.h"

namespace StoreUi {

engine::Object* Node(engine::Object* parent, const std::string& name, engine::Vec2 position, float scale)
{
    engine::Object* o = engine::Object::Create(name, parent);
    o->transform.localPosition = {position.x, position.y, 0};
    o->transform.localScale = {scale, scale, scale};
    return o;
}

engine::Image* Picture(engine::Object* o, const std::string& sprite, engine::Vec2 size, int depth, engine::Vec2 pivot)
{
    auto* image = o->AddComponent<engine::Image>(sprite);
    image->size = size;
    image->depth = depth;
    image->pivot = pivot;
    image->raycastTarget = false;
    return image;
}

engine::Label* Text(engine::Object* parent, const std::string& name, const std::string& text, int fontSize,
                    engine::Vec2 position, engine::Color color, int depth)
{
    engine::Object* o = Node(parent, name, position);
    auto* label = o->AddComponent<engine::Label>(text, fontSize);
    label->bold = true;
    label->SetColor(color);
    label->depth = depth;
    return label;
}

engine::Button* Touch(engine::Object* o, std::function<void()> onClick)
{
    if (auto* image = o->GetComponent<engine::Image>()) image->raycastTarget = true;
    auto* button = o->AddComponent<engine::Button>();
    button->pressScale = 0.95f;
    button->AddOnClick(std::move(onClick));
    return button;
}

void ShiftDepth(engine::Object* root, int delta)
{
    if (!root || delta == 0) return;
    for (engine::Widget* w : root->GetComponents<engine::Widget>()) w->depth += delta;
    for (engine::Transform* child : root->transform.children()) ShiftDepth(&child->gameObject(), delta);
}

void PlayState(engine::Object* o, const std::string& state)
{
    if (!o) return;
    if (auto* a = o->GetComponent<engine::Animator>()) a->PlayIfHas(state);
}

}  // namespace StoreUi
