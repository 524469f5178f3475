/*
 * Turns each frame's pointer input into down, up, click and drag calls on components, and lists
 * which objects a touch could reach. Update runs Press, Move and Release, which share one state
 * that holds object ids rather than pointers, so that a target is looked up again before it is
 * used. HitTest finds the hit object, Resolve climbs from it to one with a handler, and Send
 * delivers the call. The queries at the end use the same back-to-front lists and the same climb,
 * but leave the state alone.
 */
#include "engine/PointerDispatcher.h"

#include <cmath>
#include <vector>

#include "engine/Camera2D.h"
#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/PointerHandler.h"
#include "engine/RenderSystem.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/TouchBlocker.h"
#include "engine/Widget.h"

namespace engine {
namespace {
// One press from down to up, plus the hover. An id of 0 stands for no object; clickable stays true
// while the press target is still owed its up call.
struct State {
    std::uint64_t hover = 0;
    std::uint64_t press = 0;      // object taking press/up/click
    std::uint64_t drag = 0;       // object taking drags
    std::uint64_t pressHit = 0;   // object hit at the press
    bool pressing = false;
    bool clickable = false;
    bool dragging = false;
    Vec2 pressPosition;
    double pressTime = 0;
};
State state;

// A fresh press state that keeps the hover.
void ClearPress()
{
    const std::uint64_t hover = state.hover;
    state = State();
    state.hover = hover;
}

enum class Kind { Press, Drag };

bool Wants(const Component* c, Kind kind)
{
    const auto* h = dynamic_cast<const PointerHandler*>(c);
    return h && (kind == Kind::Press ? h->WantsPress() : h->WantsDrag());
}

bool Usable(const Component* c) { return c->enabled() && !c->isDestroyed(); }

// Nearest object from the hit one upwards with a handler of that kind; else the hit one.
Object* Resolve(Object* hit, Kind kind, bool& viaHandler)
{
    // Tells the two results apart: when no handler is found on the way up, the hit object itself
    // comes back and this stays false.
    viaHandler = false;
    for (Object* o = hit; o; o = o->parent())
        for (const auto& c : o->components())
            if (Usable(c.get()) && Wants(c.get(), kind)) {
                viaHandler = true;
                return o;
            }
    return hit;
}

// If the object has at least one handler of the kind, only such handlers are called; otherwise
// each usable component is, so plain components can react too.
template <class Fn> void Send(std::uint64_t id, Kind kind, Fn fn)
{
    Object* o = Object::FindById(id);
    if (!o || !o->activeInHierarchy()) return;
    bool anyHandler = false;
    for (const auto& c : o->components())
        if (Usable(c.get()) && Wants(c.get(), kind)) anyHandler = true;
    // Handlers may add components or destroy the object: walk a snapshot of ids.
    std::vector<Component*> targets;
    for (const auto& c : o->components())
        if (Usable(c.get()) && (!anyHandler || Wants(c.get(), kind))) targets.push_back(c.get());
    for (Component* c : targets) {
        // An earlier call may have destroyed the object, so its id is looked up before c is
        // touched.
        if (!Object::FindById(id)) return;
        // Checked again because a call before this one may have disabled the component or hidden
        // the object.
        if (Usable(c) && c->gameObject().activeInHierarchy()) fn(*c);
    }
}

PointerEvent MakeEvent()
{
    PointerEvent e;
    e.position = Input::pointerPosition();
    e.ui = Screen::VirtualToUi(e.position);
    e.delta = Input::pointerDelta();
    e.pressPosition = state.pressPosition;
    e.pressTime = state.pressTime;
    return e;
}

std::uint64_t IdOf(Object* o) { return o ? o->id() : 0; }

void Press()
{
    const Vec2 p = Input::pointerPosition();
    Object* hit = PointerDispatcher::HitTest(p);
    ClearPress();
    state.pressing = true;
    state.pressPosition = p;
    state.pressTime = Time::unscaledTime();
    // A press on nothing still counts as pressing, but with pressHit at 0 Move and Release send
    // nothing.
    if (!hit) return;
    bool viaPress = false, viaDrag = false;
    state.pressHit = hit->id();
    state.press = IdOf(Resolve(hit, Kind::Press, viaPress));
    Object* dragTarget = Resolve(hit, Kind::Drag, viaDrag);
    // Without a drag handler the press target takes the drags too. The two ids are then equal, so
    // Move does not cancel the click.
    state.drag = viaDrag ? dragTarget->id() : state.press;
    state.clickable = true;
    // Built only now, because MakeEvent copies the press position and time from the state.
    const PointerEvent e = MakeEvent();
    Send(state.press, Kind::Press, [&](Component& c) { c.OnPointerDown(e); });
}

void Move()
{
    if (!state.pressing || !state.pressHit) return;
    const PointerEvent e = MakeEvent();
    if (!state.dragging) {
        // Measured from the press point, not from the last frame, so slow movement adds up. Once
        // passed, the drag lasts until release even if the pointer comes back.
        if ((e.position - state.pressPosition).Length() < PointerDispatcher::dragThreshold) return;
        state.dragging = true;
        if (state.drag != state.press && state.clickable) {
            // The drag belongs to someone else (a scroll view): the press ends without a click.
            state.clickable = false;
            Send(state.press, Kind::Press, [&](Component& c) { c.OnPointerUp(e); });
        }
        Send(state.drag, Kind::Drag, [&](Component& c) { c.OnBeginDrag(e); });
    }
    // The first drag call can follow OnBeginDrag in the same frame; its delta is that frame's
    // movement, not the whole way from the press.
    if (e.delta.x != 0 || e.delta.y != 0) Send(state.drag, Kind::Drag, [&](Component& c) { c.OnDrag(e); });
}

void Release()
{
    if (!state.pressing) return;
    const PointerEvent e = MakeEvent();
    if (state.pressHit) {
        // The order is end of drag, then up, then click.
        if (state.dragging) Send(state.drag, Kind::Drag, [&](Component& c) { c.OnEndDrag(e); });
        if (state.clickable) {
            Send(state.press, Kind::Press, [&](Component& c) { c.OnPointerUp(e); });
            bool via = false;
            Object* hit = PointerDispatcher::HitTest(e.position);
            // A click needs the release to resolve to the pressed target. Pressing one child of a
            // button and releasing over another still clicks, since both climb to the button.
            if (hit && IdOf(Resolve(hit, Kind::Press, via)) == state.press)
                Send(state.press, Kind::Press, [&](Component& c) { c.OnPointerClick(e); });
        }
    }
    // Cleared last, so dragging() and PressedObject() still answer during the calls above.
    ClearPress();
}
} // namespace

void PointerDispatcher::Update()
{
    const bool down = Input::GetPointerDown(), up = Input::GetPointerUp(), held = Input::GetPointer();
    if (down && up && held) {
        // Released and pressed again within one frame.
        Release();
        Press();
    } else {
        // A tap that starts and ends in one frame runs all three steps; Move comes before Release
        // so that the last movement can still start a drag and cancel the click.
        if (down) Press();
        if (held || up) Move();
        if (up) Release();
    }
    // Hover only changes when the pointer does; a still pointer costs no hit test.
    const Vec2 d = Input::pointerDelta();
    if (down || up || d.x != 0 || d.y != 0) state.hover = IdOf(HitTest(Input::pointerPosition()));
}

// Drops the hover as well, and sends no up or end of drag to the current targets.
void PointerDispatcher::Reset() { state = State{}; }

Object* PointerDispatcher::HitTest(Vec2 virtualPx)
{
    static std::vector<RenderSystem::UiItem> ui;
    RenderSystem::CollectUi(ui);
    const Vec2 uiPoint = Screen::VirtualToUi(virtualPx);
    // Walked backwards, as the item drawn last lies in front. Colliders are tried only when no
    // widget is hit.
    for (auto it = ui.rbegin(); it != ui.rend(); ++it) {
        if (!it->widget->raycastTarget) continue;
        // The clip is in virtual pixels while the widget test below takes UI coordinates, hence
        // the two points.
        if (it->clipped && !it->clip.Contains(virtualPx)) continue;
        if (it->widget->ContainsUi(uiPoint)) return &it->widget->gameObject();
    }
    static std::vector<RenderSystem::ColliderItem> colliders;
    RenderSystem::CollectColliders(colliders);
    const Vec2 world = Camera2D::MainVirtualToWorld(virtualPx);
    for (auto it = colliders.rbegin(); it != colliders.rend(); ++it)
        if (it->collider->OverlapPoint(world)) return &it->collider->gameObject();
    return nullptr;
}

// Prefers what a touch can hit: a raycast widget, then a collider, then any widget, then the first
// active child that yields a point.
std::optional<Vec2> PointerDispatcher::VirtualPointOf(const Object& object)
{
    const auto widgets = object.GetComponents<Widget>();
    for (Widget* w : widgets)
        if (w->raycastTarget) return Screen::UiToVirtual(w->Place().centre);
    if (auto* c = object.GetComponent<Collider>()) return Camera2D::MainWorldToVirtual(c->WorldCentre());
    if (!widgets.empty()) return Screen::UiToVirtual(widgets.front()->Place().centre);
    for (Transform* child : object.transform.children())
        if (child->gameObject().activeInHierarchy())
            if (auto p = VirtualPointOf(child->gameObject())) return p;
    return std::nullopt;
}

Object* PointerDispatcher::HoverObject()
{
    Object* o = Object::FindById(state.hover);
    bool via = false;
    // The hover keeps the raw hit; the handler is looked up on each call, and without one the hit
    // object is returned.
    return o ? Resolve(o, Kind::Press, via) : nullptr;
}

Object* PointerDispatcher::PressedObject() { return state.pressing ? Object::FindById(state.press) : nullptr; }

bool PointerDispatcher::dragging() { return state.dragging; }

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.f;
const Rect kScreen{0, 0, Screen::kVirtualWidth, Screen::kVirtualHeight};

Rect WidgetArea(const Widget& w)
{
    // A blocker without a size counts as covering the whole screen.
    if (dynamic_cast<const TouchBlocker*>(&w) && (w.size.x <= 0 || w.size.y <= 0)) return kScreen;
    const Widget::Placement p = w.Place();
    const float r = p.rotation * kDegToRad, c = std::fabs(std::cos(r)), s = std::fabs(std::sin(r));
    // Upright box around the rotated widget: 100 × 40 turned by 90 degrees gives hw 20 and hh 50,
    // so an area of 40 × 100.
    const float hw = (c * p.size.x + s * p.size.y) / 2, hh = (s * p.size.x + c * p.size.y) / 2;
    const Vec2 centre = Screen::UiToVirtual(p.centre);
    return {centre.x - hw, centre.y - hh, 2 * hw, 2 * hh};
}

Rect ColliderArea(const Collider& collider)
{
    const Rect b = collider.WorldBounds();
    const Vec2 a = Camera2D::MainWorldToVirtual({b.x, b.y}), z = Camera2D::MainWorldToVirtual({b.x + b.w, b.y + b.h});
    // Mapping can swap which corner is smaller on an axis, so min and fabs restore a top left
    // corner and a positive size.
    return {std::min(a.x, z.x), std::min(a.y, z.y), std::fabs(z.x - a.x), std::fabs(z.y - a.y)};
}

// Adds the item unless nothing of it is reachable; true when it hides everything behind it.
bool Add(std::vector<TouchableCheck::Item>& out, Object& hit, Rect area, const Rect* clip, bool world, bool names)
{
    Rect reach = TouchableCheck::Intersection(area, kScreen);
    if (clip) reach = TouchableCheck::Intersection(reach, *clip);
    if (reach.w <= 0 || reach.h <= 0) return false;
    TouchableCheck::Item item;
    if (names) item.name = PointerDispatcher::PathOf(hit);
    item.rect = reach;
    // The uncut area is kept beside rect, which holds just the part within the screen and clip.
    item.area = area;
    item.hit = hit.id();
    item.world = world;
    bool via = false;
    Object* receiver = Resolve(&hit, Kind::Press, via);
    // A press handler anywhere up the chain wins over a drag handler, even a nearer one; with
    // neither, receiver is 0.
    if (!via) receiver = Resolve(&hit, Kind::Drag, via);
    item.receiver = via ? receiver->id() : 0;
    for (Object* o = hit.parent(); o; o = o->parent()) item.ancestors.push_back(o->id());
    // Judged on the cut rectangle, so a large widget in a small clip does not end the list.
    item.fullScreen = TouchableCheck::Inside(kScreen, reach);
    out.push_back(std::move(item));
    return out.back().fullScreen;
}
} // namespace

std::vector<TouchableCheck::Item> PointerDispatcher::Touchables(bool names)
{
    std::vector<TouchableCheck::Item> out;
    std::vector<RenderSystem::UiItem> ui;
    RenderSystem::CollectUi(ui);
    // Same order as HitTest, front first. The list ends at the first item that fills the screen,
    // since what lies behind it cannot be touched.
    for (auto it = ui.rbegin(); it != ui.rend(); ++it) {
        if (!it->widget->raycastTarget) continue;
        const Rect* clip = it->clipped ? &it->clip : nullptr;
        if (Add(out, it->widget->gameObject(), WidgetArea(*it->widget), clip, false, names)) return out;
    }
    std::vector<RenderSystem::ColliderItem> colliders;
    RenderSystem::CollectColliders(colliders);
    for (auto it = colliders.rbegin(); it != colliders.rend(); ++it)
        if (Add(out, it->collider->gameObject(), ColliderArea(*it->collider), nullptr, true, names)) return out;
    return out;
}

std::string PointerDispatcher::PathOf(const Object& object)
{
    std::string path = object.name();
    // Each parent goes in front, giving a path such as "Root/Menu/Button".
    for (const Object* o = object.parent(); o; o = o->parent()) path = o->name() + "/" + path;
    return path;
}

} // namespace engine
