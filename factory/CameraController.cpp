#include "factory/CameraController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ads/Analytics.h"
#include "core/HudArea.h"
#include "core/WarningTextView.h"
#include "core/CommonObjectScript.h"
#include "core/VariableSystem.h"
#include "engine/Collider.h"
#include "engine/Camera2D.h"
#include "engine/Input.h"
#include "engine/PointerDispatcher.h"
#include "engine/TouchableCheck.h"
#include "engine/Screen.h"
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

engine::Vec2 CameraController::VerticalRange()
{
    engine::Object* places = engine::Object::Find("ButtonBG");
    if (!places) return {-limitY, limitY};
    bool any = false;
    float top = 0, bottom = 0;
    for (engine::Transform* child : places->transform.children()) {
        const float y = child->position().y + machineRise;
        top = any ? std::max(top, y) : y;
        bottom = any ? std::min(bottom, y) : y;
        any = true;
    }
    const engine::Rect band = HudArea::Band();
    const float ppu = engine::Camera2D::MainPixelsPerUnit();
    if (!any || ppu <= 0) return {-limitY, limitY};
    // Virtual y of a world height h seen from camera height c: 360 - (h - c) * ppu.
    const float half = engine::Screen::kVirtualHeight / 2;
    const float low = std::max(-limitY, top - (half - band.y) / ppu + machineKeep);
    const float high = std::min(limitY, bottom + (band.y + band.h - half) / ppu - machineKeep);
    // A floor taller than the band: its middle row wins.
    if (low > high) return {(low + high) / 2, (low + high) / 2};
    return {low, high};
}

Vec3 CameraController::Framing(int place)
{
    Vec3 at = SetPositionCameraMove(place);
    const engine::Vec2 range = VerticalRange();
    at.y = engine::Clamp(at.y, range.x, range.y);
    return at;
}

void CameraController::KeepInView(const std::vector<engine::Object*>& together, int place, bool clearOfParent)
{
    // Their buttons get their touch areas when they start; they are measured after that.
    if (together.empty() || !together.front()) return;
    auto* fit = together.front()->AddComponent<PopupInView>();
    fit->place = place;
    fit->clearOfParent = clearOfParent;
    for (engine::Object* o : together)
        if (o) fit->together.push_back(o->id());
}

namespace {
// World rectangle of an object's touch areas and of its pictures that have a size of their
// own (a popup's bubbles), those under skip left out. False when there is nothing.
bool WorldBounds(engine::Object& root, const std::vector<engine::Object*>& skip, engine::Rect& out)
{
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
    std::vector<engine::Transform*> stack{&root.transform};
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        engine::Object& o = t->gameObject();
        if (!o.activeSelf() || std::find(skip.begin(), skip.end(), &o) != skip.end()) continue;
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
    out = {x0, y0, x1 - x0, y1 - y0};
    return any;
}
} // namespace

void CameraController::KeepNoteInView(engine::Object* note)
{
    if (!note) return;
    auto* fit = note->AddComponent<PopupInView>();
    fit->place = -1;
    fit->everyFrame = true;
    fit->restScale = note->transform.localScale.x;
    fit->together.push_back(note->id());
}

void CameraController::FitInView(const std::vector<engine::Object*>& together, int place, bool clearOfParent,
                                 float restScale)
{
    std::vector<engine::Object*> popups;
    for (engine::Object* o : together)
        if (o && o->activeInHierarchy()) popups.push_back(o);
    if (popups.empty()) return;
    engine::Object* parent = popups.front()->parent();
    // A machine's sell tag sits on the machine itself, not with the list that moves.
    std::vector<engine::Object*> tags;
    bool any = false;
    engine::Rect bounds;
    for (engine::Object* popup : popups) {
        engine::Transform* tagTransform = popup->transform.Find("Sell");
        engine::Object* tag = tagTransform ? &tagTransform->gameObject() : nullptr;
        if (tag) tags.push_back(tag);
        // Measured at its rest scale: its opening animation starts it small.
        const Vec3 scale = popup->transform.localScale;
        popup->transform.localScale = {restScale, restScale, 1};
        engine::Rect r;
        const bool has = WorldBounds(*popup, {tag}, r);
        popup->transform.localScale = scale;
        if (!has) continue;
        bounds = any ? bounds.Union(r) : r;
        any = true;
    }
    if (!any) return;
    const engine::Camera2D* main = engine::Camera2D::main();
    const engine::Vec2 now = main ? main->position() : engine::Vec2{};
    const Vec3 camera = place < 0 ? Vec3{now.x, now.y, depth} : Framing(place);
    // They also keep off what they hang on (a place and its ring, a machine and its sell tag).
    std::vector<engine::Rect> own;
    engine::Rect parentArea;
    if (clearOfParent && parent && WorldBounds(*parent, popups, parentArea)) own.push_back(parentArea);
    // Best clear of the other machines and places too; on a crowded floor the HUD and its
    // own place are what it must keep off.
    std::vector<engine::Rect> all = own;
    const float ppu = engine::Camera2D::MainPixelsPerUnit();
    // A note just floats by: only the HUD matters to it.
    const std::vector<engine::TouchableCheck::Item> floor =
        place < 0 ? std::vector<engine::TouchableCheck::Item>{} : engine::PointerDispatcher::Touchables(false);
    for (const engine::TouchableCheck::Item& item : floor) {
        if (!item.world || !item.receiver || item.fullScreen) continue;
        auto under = [&item](const engine::Object* o) {
            return o && (item.hit == o->id() ||
                         std::find(item.ancestors.begin(), item.ancestors.end(), o->id()) != item.ancestors.end());
        };
        bool mine = under(parent);
        for (engine::Object* popup : popups) mine = mine || under(popup);
        if (mine || ppu <= 0) continue;
        // Virtual pixels now into world units: a rectangle of the floor does not move.
        const float left = now.x + (item.rect.x - engine::Screen::kVirtualWidth / 2) / ppu;
        const float topY = now.y + (engine::Screen::kVirtualHeight / 2 - item.rect.y) / ppu;
        all.push_back({left, topY - item.rect.h / ppu, item.rect.w / ppu, item.rect.h / ppu});
    }
    // A note keeps below the warning on the ticker, which does not step aside for pictures.
    const engine::Rect ticker = WarningTextView::ShownArea();
    if (place < 0 && ticker.w > 0 && ppu > 0) {
        const engine::Vec2 c{camera.x, camera.y};
        const float left = c.x + (ticker.x - engine::Screen::kVirtualWidth / 2) / ppu;
        const float topY = c.y + (engine::Screen::kVirtualHeight / 2 - ticker.y) / ppu;
        own.push_back({left, topY - ticker.h / ppu, ticker.w / ppu, ticker.h / ppu});
        all = own;
    }
    bool found = false;
    engine::Vec2 move = HudArea::FitWorld(bounds, {camera.x, camera.y}, all, &found);
    if (!found) move = HudArea::FitWorld(bounds, {camera.x, camera.y}, own);
    if (move.x == 0 && move.y == 0) return;
    const float s = parent ? std::fabs(parent->transform.lossyScale().x) : 1;
    if (s <= 0) return;
    for (engine::Object* popup : popups) {
        popup->transform.localPosition.x += move.x / s;
        popup->transform.localPosition.y += move.y / s;
    }
    // In the list's own units at its rest scale, which the move was measured at.
    for (engine::Object* tag : tags) {
        tag->transform.localPosition.x -= move.x / s;
        tag->transform.localPosition.y -= move.y / s;
    }
}

void CameraController::Awake()
{
    commonObject = engine::Object::Find(CommonObjectScript::tag);
    if (commonObject)
        if (engine::Transform* t = commonObject->transform.Find("Btn_Result")) btn_ResultCommon = t->gameObject().id();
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
    engine::Object* resultCommon = btn_ResultCommon ? engine::Object::FindById(btn_ResultCommon) : nullptr;
    if (resultCommon && !resultCommon->isDestroyed() && resultCommon->activeInHierarchy() && btn_Result)
        btn_Result->SetActive(true);
    if (CommonObjectScript::isViewPoppup) return;
    DragCamera();
    if (FactoryFloorHelp::Active() || isDrag) return;
    targetPosition = Framing(IDPosition);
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
            const engine::Vec2 range = VerticalRange();
            at.y = engine::Clamp(at.y + step.y, range.x, range.y);
            transform().localPosition = at;
        } else {
            startPosition = {p.x, p.y};
        }
    } else if (startPosition.x >= 0) {
        startPosition = neoPosition;
    }
}
