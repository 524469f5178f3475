/*
 * Shows a text at a floor object's position by driving a separate interface label under a shared
 * root. The label is made when the component is first enabled, hidden while it is disabled and
 * destroyed with it; Place copies text, style, position and scale to it. It is held by id, so a
 * label that has gone is not found and the next enable makes a new one.
 */
#include "factory/FactoryFloorText.h"

#include <cmath>

#include "engine/Camera2D.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/SortingLayers.h"
#include "engine/UiRoot.h"

namespace {
const char* kRootName = "FloorTexts";

engine::Object* TextRoot()
{
    if (engine::Object* o = engine::Object::Find(kRootName); o && !o->isDestroyed()) return o;
    engine::Object* root = engine::Object::Create(kRootName);
    // Over the floor, under the heads-up display (10) and the factory's dialogs.
    root->AddComponent<engine::UiRoot>()->sortingOrder = 5;
    return root;
}
} // namespace

engine::Object* FactoryFloorText::labelObject() const { return labelId_ ? engine::Object::FindById(labelId_) : nullptr; }

void FactoryFloorText::OnEnable()
{
    engine::Object* o = labelObject();
    if (!o) {
        o = engine::Object::Create(gameObject().name() + "Text", TextRoot());
        auto* label = o->AddComponent<engine::Label>(text, fontSize);
        label->raycastTarget = false;
        labelId_ = o->id();
    }
    o->SetActive(true);
    Place();
}

void FactoryFloorText::OnDisable()
{
    if (engine::Object* o = labelObject()) o->SetActive(false);
}

void FactoryFloorText::LateUpdate() { Place(); }

void FactoryFloorText::OnDestroy()
{
    if (engine::Object* o = labelObject()) engine::Object::Destroy(o);
    labelId_ = 0;
}

void FactoryFloorText::Place()
{
    engine::Object* o = labelObject();
    if (!o) return;
    auto* label = o->GetComponent<engine::Label>();
    if (!label) return;
    label->text = text;
    label->fontSize = fontSize;
    label->bold = bold;
    label->SetColor(color);
    label->alignment = alignment;
    label->pivot = {alignment == engine::TextAlign::Left ? 0.f : alignment == engine::TextAlign::Right ? 1.f : 0.5f,
                    0.5f};
    // The layer outweighs the order within it: rank 3 with order 7 gives 307. Orders from 0 to 99
    // keep the layers apart.
    label->depth = engine::SortingLayers::Rank(sortingLayerName) * 100 + sortingOrder;
    const engine::Vec3 world = transform().position();
    const engine::Vec2 ui = engine::Screen::VirtualToUi(engine::Camera2D::MainWorldToVirtual(world.XY()));
    o->transform.localPosition = {ui.x, ui.y, 0};
    const engine::Vec3 scale = transform().lossyScale();
    // Scales the text with the camera: twice the reference pixels per unit doubles it. The
    // absolute values below keep a mirrored object from mirroring its text.
    const float zoom = engine::Camera2D::MainPixelsPerUnit() / engine::Camera2D::kPixelsPerUnit;
    o->transform.localScale = {std::fabs(scale.x) * zoom, std::fabs(scale.y) * zoom, 1};
}
