#include "factory/CameraController.h"

#include "ads/Analytics.h"
#include "core/CommonObjectScript.h"
#include "core/VariableSystem.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "factory/ClickBackGround.h"
#include "factory/FactoryFloorHelp.h"

using engine::Vec3;

Vec3 CameraController::SetPositionCameraMove(int place)
{
    switch (place) {
    case 1: return {-1.5066160f, 1.2246960f, depth};
    case 2: return {0, 1.1074480f, depth};
    case 3: return {1.8327470f, 0.3527888f, depth};
    case 4: return {-1.7249380f, 0.0022088f, depth};
    case 5: return {-1.7608740f, 0.2090434f, depth};
    case 6: return {0, -0.9409152f, depth};
    default: return {0, 0, depth};
    }
}

void CameraController::Awake()
{
    commonObject = engine::Object::Find(CommonObjectScript::tag);
    if (commonObject)
        if (engine::Transform* t = commonObject->transform.Find("Btn_Result")) btn_ResultCommon = &t->gameObject();
    Analytics::LogScreen("Factory Screen");
    if (VariableSystem::mission == 1) transform().localPosition = {0, -0.33f, depth};
    const Vec3 p = ClickBackGround::Pointer();
    startPosition = stopPosition = {p.x, p.y};
    neoPosition = {-1, -1};
    IDPosition = 0;
    isDrag = true;
}

void CameraController::Update()
{
    if (btn_ResultCommon && btn_ResultCommon->activeInHierarchy() && btn_Result) btn_Result->SetActive(true);
    if (CommonObjectScript::isViewPoppup) return;
    DragCamera();
    if (FactoryFloorHelp::Active() || isDrag) return;
    targetPosition = SetPositionCameraMove(IDPosition);
    Vec3 now = transform().localPosition;
    now.z = depth;
    transform().localPosition = Vec3::MoveTowards(now, targetPosition, speed * engine::Time::deltaTime());
}

void CameraController::DragCamera()
{
    if (FactoryFloorHelp::Active() || !isDrag) return;
    const Vec3 p = ClickBackGround::Pointer();
    if (engine::Input::GetPointer()) {
        stopPosition = {p.x, p.y};
        if (startPosition.x >= 0) {
            step = (startPosition - stopPosition) * dragScale;
            startPosition = stopPosition;
            Vec3 at = transform().localPosition;
            at.x = engine::Clamp(at.x + step.x, -limitX, limitX);
            at.y = engine::Clamp(at.y + step.y, -limitY, limitY);
            transform().localPosition = at;
        } else {
            startPosition = {p.x, p.y};
        }
    } else if (startPosition.x >= 0) {
        startPosition = neoPosition;
    }
}
