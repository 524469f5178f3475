/*
 * Keeps the point the farm view looks at in position and shows it by shifting panelPlant the
 * opposite way. Update serves one source per frame: a visible loading scene pins the view to the
 * origin, a running Move takes its next step, and otherwise the pointer may drag. The guide and
 * the end of the game suspend both moves and drags. dragMoved lasts until the next press, so that
 * SwallowsClick can tell a click handler that the pointer was dragging.
 */
#include "farm/CameracontrollerScript.h"

#include <algorithm>

#include "core/CommonObjectScript.h"
#include "core/DialogTask.h"
#include "core/LoadingScene.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/StateTable.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "farm/PlantControlScript.h"

using engine::Vec2;

namespace {
CameracontrollerScript* live = nullptr;
} // namespace

CameracontrollerScript* CameracontrollerScript::Current() { return live; }

bool CameracontrollerScript::SwallowsClick() { return live && live->dragMoved; }

void CameracontrollerScript::Awake() { live = this; }

void CameracontrollerScript::OnDestroy()
{
    // If another camera has registered in the meantime, its entry must survive the end of this
    // one.
    if (live == this) live = nullptr;
}

// Divides the way into equal steps, of which Update takes one per frame. From x 0 to 100 in 4
// steps, each step is 25. At least one step is used, which avoids a division by zero.
void CameracontrollerScript::Move(Vec2 target, int steps)
{
    curStep = 0;
    maxStep = std::max(steps, 1);
    start = position;
    stop = target;
    step = (stop - start) * (1.f / static_cast<float>(maxStep));
}

// Open frames, panels, popups and tasks block dragging, as does a stopped clock. A plant, common
// object or task that does not exist counts as closed.
bool CameracontrollerScript::CanDrag(const CommonObjectScript* common) const
{
    if (plant && plant->isFrameOpen()) return false;
    if (common && (common->isOpenStorage || common->isOpennew)) return false;
    if (CommonObjectScript::isViewPoppup || engine::Time::timeScale() == 0) return false;
    const DialogTask* task = DialogTask::Current();
    return !(task && task->isShow);
}

void CameracontrollerScript::Update()
{
    // Placed ahead of the early returns so that a new press never inherits the flag of the last
    // drag.
    if (engine::Input::GetPointerDown()) dragMoved = false;
    const LoadingScene* loading = LoadingScene::Current();
    if (loading && loading->show) {
        position = {0, 0};
        curStep = maxStep = 0;
        Apply();
        return;
    }
    if (CommonObjectScript::isGuide || CommonObjectScript::isEndGame) return;
    if (curStep < maxStep) {
        ++curStep;
        position = position + step;
        // Drops the old press point, so that a pointer held during the move does not make the view
        // jump afterwards.
        startPosition = neoPosition;
        Apply();
        return;
    }
    if (CanDrag(CommonObjectScript::Current())) Drag();
}

void CameracontrollerScript::Drag()
{
    if (!engine::Input::GetPointer()) {
        startPosition = neoPosition;
        return;
    }
    // Screen pixels with y up, as the farm is laid out.
    const Vec2 px = engine::Input::pointerPosition();
    const Vec2 current{px.x, -px.y};
    // A negative x means no press point yet; the first frame of a press only records where it
    // began.
    if (startPosition.x < 0) {
        startPosition = current;
        return;
    }
    const Vec2 delta = startPosition - current;
    // The reference advances even when the movement is too small to count. Small movements
    // therefore don't add up: a single frame has to reach minDrag on one axis.
    startPosition = current;
    stopPosition = current;
    if (delta.x < minDrag && delta.x > -minDrag && delta.y < minDrag && delta.y > -minDrag) return;
    position = position + delta * dragFactor;
    position.x = std::clamp(position.x, -bound, bound);
    position.y = std::clamp(position.y, -bound, bound);
    dragMoved = true;
    Apply();
}

void CameracontrollerScript::LateUpdate() { Apply(); }

void CameracontrollerScript::Apply()
{
    // The camera looks at position: the plot panel moves the other way.
    if (panelPlant) panelPlant->localPosition = {-position.x, -position.y, 0};
}

void CameracontrollerScript::DeclareState()
{
    using C = CameracontrollerScript;
    engine::StateTable t("farm.camera");
    auto cam = t.Instances<C>(&C::Current, "no farm camera in this scene");
    // Builds the accessors for either axis from a member pointer. A value outside the bounds is
    // refused before position is touched; an accepted one moves the panel at once.
    auto coordinate = [](float Vec2::*axis) {
        return std::make_pair(
            [axis](C& c) { return nlohmann::json(c.position.*axis); },
            [axis](C& c, const std::string& sub, const nlohmann::json& v, std::string& e) {
                float value = 0;
                if (!engine::StateCodec<float>{-bound, bound}.Write(sub, v, value, e)) return false;
                c.position.*axis = value;
                c.Apply();
                return true;
            });
    };
    for (auto [name, axis] : {std::pair{"x", &Vec2::x}, std::pair{"y", &Vec2::y}}) {
        auto [read, write] = coordinate(axis);
        cam.Custom(name, read, write);
    }
    cam.Int("curStep", &C::curStep, 0, 1000);
    cam.Int("maxStep", &C::maxStep, 0, 1000);
    cam.Field<bool>("dragMoved", &C::dragMoved, {}, false);
}
