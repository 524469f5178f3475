/*
 * Shows each of the town's six decorations in its first or second stage. Awake looks up the slots,
 * stores them through SetPanel and then sets the stages from the player's progress once; a later
 * change needs another call of SetVisiblePanel.
 */
#include "town/PanelDecoController.h"

#include "engine/Object.h"
#include "town/TownsController.h"

namespace {

engine::Object* Child(engine::Object* parent, const char* path)
{
    // A missing parent or child gives null, so an absent slot or stage is simply skipped.
    engine::Transform* t = parent ? parent->transform.Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

} // namespace

void PanelDecoController::Awake()
{
    // Has to come before SetVisiblePanel, which works on the stored pointers.
    SetPanel(Child(&gameObject(), "CenterBottom"), Child(&gameObject(), "LeftTop"), Child(&gameObject(), "Center"),
             Child(&gameObject(), "RightTop"), Child(&gameObject(), "LeftBottom"), Child(&gameObject(), "RightBottom"));
    SetVisiblePanel(TownsController::max_mission);
}

void PanelDecoController::SetPanel(engine::Object* centerBottom, engine::Object* leftTop, engine::Object* center,
                                   engine::Object* rightTop, engine::Object* leftBottom, engine::Object* rightBottom)
{
    centerBottomView = centerBottom;
    leftTopView = leftTop;
    centerView = center;
    rightTopView = rightTop;
    leftBottomView = leftBottom;
    rightBottomView = rightBottom;
}

int PanelDecoController::StageOf(int slot, int curentLevel)
{
    // The threshold itself belongs to the second stage: slot 0 is at stage 1 for level 3 and at
    // stage 2 for level 4. The slot must be 0 to 5.
    return curentLevel < thresholds[static_cast<std::size_t>(slot)] ? 1 : 2;
}

void PanelDecoController::SetVisiblePanel(int curentLevel)
{
    // This order must match thresholds, as the index here picks the level.
    const std::array<engine::Object*, 6> slots{centerBottomView, leftTopView, centerView,
                                               rightTopView,     leftBottomView, rightBottomView};
    for (std::size_t k = 0; k < slots.size(); ++k) {
        const bool second = StageOf(static_cast<int>(k), curentLevel) == 2;
        if (engine::Object* first = Child(slots[k], "Stage1")) first->SetActive(!second);
        if (engine::Object* later = Child(slots[k], "Stage2")) later->SetActive(second);
    }
}
