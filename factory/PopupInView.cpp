/*
 * Gathers the listed popups that still exist, hands them to the camera to fit, then removes only
 * this component unless everyFrame is set.
 */
#include "factory/PopupInView.h"

#include "engine/Object.h"
#include "factory/CameraController.h"

void PopupInView::LateUpdate()
{
    std::vector<engine::Object*> popups;
    for (std::uint64_t id : together)
        if (engine::Object* o = engine::Object::FindById(id); o && !o->isDestroyed()) popups.push_back(o);
    CameraController::FitInView(popups, place, clearOfParent, restScale);
    if (!everyFrame) engine::Object::Destroy(this);
}
