#include "factory/CameraController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ads/Analytics.h"
#include "core/HudArea.h"
#include "core/CommonObjectScript.h"
#include "core/VariableSystem.h"
#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/SpriteRenderer.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "factory/ClickBackGround.h"
#include "factory/FactoryFloorHelp.h"
#include "factory/PopupInView.h"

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

void CameraController::KeepInView(engine::Object* popup, int place)
{
    // Its buttons get their touch areas when it starts; it is measured after that.
    if (popup) popup->AddComponent<PopupInView>()->place = place;
}

void CameraController::FitInView(engine::Object* popup, int place)
{
    if (!popup) return;
    // Measured at its rest scale: its opening animation starts it small.
    const Vec3 scale = popup->transform.localScale;
    popup->transform.localScale = {1, 1, 1};
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    auto grow = [&](const engine::Rect& b) {
        if (!any) {
            x0 = b.x, y0 = b.y, x1 = b.x + b.w, y1 = b.y + b.h;
            any = true;
        } else {
            x0 = std::min(x0, b.x), y0 = std::min(y0, b.y), x1 = std::max(x1, b.x + b.w), y1 = std::max(y1, b.y + b.h);
        }
    };
    // Its touch areas and the pictures that have a size of their own (the bubbles).
    std::vector<engine::Transform*> stack{&popup->transform};
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        engine::Object& o = t->gameObject();
        if (!o.activeSelf()) continue;
        for (auto* c : o.GetComponents<engine::Collider>()) grow(c->WorldBounds());
        for (auto* sprite : o.GetComponents<engine::SpriteRenderer>()) {
            if (sprite->size.x <= 0 || sprite->size.y <= 0) continue;
            const Vec3 ls = t->lossyScale();
            const float w = sprite->size.x * std::fabs(ls.x), h = sprite->size.y * std::fabs(ls.y);
            const engine::Vec2 p = t->position().XY();
            grow({p.x - sprite->pivot.x * w, p.y - sprite->pivot.y * h, w, h});
        }
        for (engine::Transform* child : t->children()) stack.push_back(child);
    }
    popup->transform.localScale = scale;
    if (!any) return;
    const Vec3 camera = SetPositionCameraMove(place);
    const engine::Vec2 move = HudArea::FitWorld({x0, y0, x1 - x0, y1 - y0}, {camera.x, camera.y});
    if (move.x == 0 && move.y == 0) return;
    const engine::Object* parent = popup->parent();
    const float s = parent ? std::fabs(parent->transform.lossyScale().x) : 1;
    if (s <= 0) return;
    popup->transform.localPosition.x += move.x / s;
    popup->transform.localPosition.y += move.y / s;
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
