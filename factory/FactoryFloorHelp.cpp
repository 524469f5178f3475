/*
 * Keeps the tutorial's step and hangs its pointers on objects, as sprites in the world or as
 * images on interface panels. Callers test the state with At, show a pointer on the awaited object
 * and, after the right touch, remove the pointers and write the next step. No list of pointers is
 * kept: they are found again by name in the object tree, so the name is their identity.
 */
#include "factory/FactoryFloorHelp.h"

#include "core/HudArea.h"
#include "core/VariableSystem.h"
#include "engine/Camera2D.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "factory/FactoryFloorObjects.h"
#include "factory/FactoryScenesController.h"
#include "presentation/HandTapHelpController.h"

namespace {
std::string PointerPicture(const std::string& name)
{
    return name == "CircleHelp" ? "Factory/Popup/CircleHelp" : "Factory/Popup/HandHelp";
}
// The tap-and-hold caption stands above the hand, or, where the HUD's top row would cover
// it (a popup near the top of the screen), beside the button on the side with more room.
void PlaceTapCaption(engine::Object& hand)
{
    engine::Transform* label = hand.transform.Find("Label");
    if (!label) return;
    const engine::Vec3 p = hand.transform.position();
    const float s = hand.transform.lossyScale().y;
    // The test point lies 1.05 units above the hand, times its world scale: 2.1 units at scale 2.
    const engine::Vec2 top = engine::Camera2D::MainWorldToVirtual({p.x, p.y + 1.05f * s});
    if (top.y >= HudArea::Band().y) {
        label->localPosition = {0.05f, 0.8f, 0};
        return;
    }
    const engine::Vec2 at = engine::Camera2D::MainWorldToVirtual({p.x, p.y});
    label->localPosition = {at.x > engine::Screen::kVirtualWidth / 2 ? -1.5f : 1.75f, -0.1f, 0};
}
} // namespace

// Returned by reference, so callers move the tutorial by assigning to it. The value lasts as long
// as the program runs.
int& FactoryFloorHelp::Step()
{
    // The help panel's controller (above the areas) moves it too, through here.
    static int countClickHelpPanel = 0;
    return countClickHelpPanel;
}

bool FactoryFloorHelp::Active() { return FactoryScenesController::isHelp; }

bool FactoryFloorHelp::At(int mission, int step)
{
    return Active() && VariableSystem::mission == mission && Step() == step;
}

engine::Object* FactoryFloorHelp::ShowPointer(engine::Object* parent, const std::string& name, engine::Vec3 scale,
                                              engine::Vec3 localPosition)
{
    if (!parent) return nullptr;
    // A live pointer is returned with its old scale and position, whatever the arguments say; only
    // the tap caption is placed afresh. One already marked destroyed does not count, and a new one
    // is made.
    if (engine::Transform* old = parent->transform.Find(name)) {
        if (!old->gameObject().isDestroyed()) {
            if (name == "HandTapHelp") PlaceTapCaption(old->gameObject());
            return &old->gameObject();
        }
    }
    if (name == "HandTapHelp") {
        // The tap-and-hold hand carries its caption ("TAPANDHOLD") from its template.
        if (engine::Object* hand = engine::Templates::Instantiate(HandTapHelpController::templatePath, parent)) {
            hand->SetName(name);
            hand->transform.localPosition = localPosition;
            hand->transform.localScale = scale;
            PlaceTapCaption(*hand);
            return hand;
        }
    }
    // A "HandTapHelp" whose template cannot be instantiated also ends up here, as a plain hand
    // picture without a caption.
    engine::Object* o = engine::Object::Create(name, parent);
    o->transform.localPosition = localPosition;
    o->transform.localScale = scale;
    auto* sprite = o->AddComponent<engine::SpriteRenderer>(PointerPicture(name));
    sprite->size = name == "CircleHelp" ? engine::Vec2{1.6f, 1.6f} : engine::Vec2{0.9f, 0.9f};
    if (name != "CircleHelp") sprite->pivot = {0.2f, 0.9f};
    sprite->sortingLayerName = "19";
    return o;
}

engine::Object* FactoryFloorHelp::ShowUiPointer(engine::Object* parent, const std::string& name, float scale,
                                                engine::Vec2 localPosition)
{
    if (!parent) return nullptr;
    if (engine::Transform* old = parent->transform.Find(name))
        if (!old->gameObject().isDestroyed()) return &old->gameObject();
    engine::Object* o = engine::Object::Create(name, parent);
    o->transform.localPosition = {localPosition.x, localPosition.y, 0};
    auto* image = o->AddComponent<engine::Image>(PointerPicture(name));
    // A ring with scale 40 is 88 by 88 pixels, a hand with scale 100 is 100 by 100.
    image->size = name == "CircleHelp" ? engine::Vec2{scale * 2.2f, scale * 2.2f} : engine::Vec2{scale, scale};
    // The pointer lies over the button to be touched, so it must not take the touch itself.
    image->raycastTarget = false;
    image->depth = 50;
    return o;
}

void FactoryFloorHelp::RemovePointer(engine::Object* parent, const std::string& name)
{
    if (!parent) return;
    if (engine::Transform* t = parent->transform.Find(name)) engine::Object::Destroy(&t->gameObject());
}

void FactoryFloorHelp::RemoveAll(const std::string& name) { FactoryFloorObjects::DestroyNamed(name); }

// "HandTapHelp" is not included; it has to be removed by its own name.
void FactoryFloorHelp::RemovePointers()
{
    RemoveAll("CircleHelp");
    RemoveAll("HandHelp");
}
