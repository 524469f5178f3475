/*
 * Spawn copies the template, places it and passes it to SetData, which writes the signed count,
 * moves the label 120 units up or down and, if credit is set, changes the diamonds at once. The
 * object destroys itself when the move ends.
 */
#include "meta/DiamondEffect.h"

#include "core/VariableSystem.h"
#include "engine/Ease.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"

void DiamondEffect::SetData(int count, bool add, bool credit)
{
    if (engine::Transform* t = transform().Find("Count"))
        if (auto* label = t->gameObject().GetComponent<engine::Label>())
            label->SetText((add ? "+" : "-") + std::to_string(count));
    const float y = transform().localPosition.y + (add ? 120.f : -120.f);
    engine::Object* self = &gameObject();
    // The callback keeps the id, not the pointer: the object may be gone before the second is
    // over, and the lookup then finds nothing to destroy.
    const std::uint64_t id = self->id();
    // Real time: rewards are also shown over a paused game.
    engine::Tween::MoveYTo(self, y, 1).Ease(engine::Ease::OutCirc).Unscaled().OnComplete([id] {
        if (engine::Object* o = engine::Object::FindById(id)) engine::Object::Destroy(o);
    });
    if (credit) {
        VariableSystem::AddDiamond(add ? count : -count);
        VariableSystem::isNeedUpdateValueDiamond = true;
    }
}

DiamondEffect* DiamondEffect::Spawn(engine::Object* parent, float x, float y, int count, bool add, bool credit)
{
    engine::Object* o = engine::Templates::Instantiate(templatePath, parent);
    DiamondEffect* effect = o ? o->GetComponent<DiamondEffect>() : nullptr;
    if (!effect) return nullptr;
    // Set before SetData, which works out the end of the move from the current position.
    o->transform.localPosition = {x, y, 0};
    effect->SetData(count, add, credit);
    return effect;
}
