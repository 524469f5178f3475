#include "factory/PopupInView.h"

#include "engine/Object.h"
#include "factory/CameraController.h"

void PopupInView::LateUpdate()
{
    CameraController::FitInView(&gameObject(), place);
    engine::Object::Destroy(this);
}
