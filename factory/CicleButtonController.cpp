/*
 * Closes the open popups when a press that began on the ring is released, except during the
 * tutorial, and destroys the ring once the factory is left.
 */
#include "factory/CicleButtonController.h"

#include "engine/Object.h"
#include "factory/ClickBackGround.h"
#include "factory/FactoryFloorHelp.h"
#include "factory/FactoryFloorObjects.h"

void CicleButtonController::Update()
{
    if (!FactoryFloorObjects::InFactory()) engine::Object::Destroy(&gameObject());
}

void CicleButtonController::OnPointerDown(const engine::PointerEvent&)
{
    press_ = ClickBackGround::Pointer();
    pressed_ = true;
}

void CicleButtonController::OnPointerUp(const engine::PointerEvent&)
{
    if (!pressed_) return;
    // Cleared before the tutorial check, so a press made during the tutorial doesn't linger.
    pressed_ = false;
    if (FactoryFloorHelp::Active()) return;
    FactoryFloorObjects::CollapseOpenPopups();
}
