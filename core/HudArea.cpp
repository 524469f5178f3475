/*
 * Measures the tagged HUD objects on screen and works out how far a rectangle must move to lie
 * between the HUD rows and clear of other pieces. Grow collects an object's visible widgets into
 * one box, Tagged does so for each object of a tag, and Band and Pieces build on that. Fit does
 * the search in virtual pixels; FitWorld and FitUi convert to and from their own units around it.
 * Nothing is cached, so each call sees the HUD as it stands.
 */
#include "core/HudArea.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Camera2D.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/TouchBlocker.h"
#include "engine/TouchableCheck.h"
#include "engine/Widget.h"

namespace {
using engine::Rect;
using engine::Vec2;

const char* const kTop = "HudTop";
const char* const kBottom = "HudBottom";
const char* const kPiece = "Hud";
const char* const kPopup = "Popup";

bool IsHudTag(const std::string& tag) { return tag == kTop || tag == kBottom || tag == kPiece; }

void Grow(const engine::Object& o, bool& any, float& x0, float& y0, float& x1, float& y1)
{
    // An inactive object ends the walk here, so its children are not visited either.
    if (!o.activeInHierarchy()) return;
    for (engine::Widget* w : o.GetComponents<engine::Widget>()) {
        // An unseen picture (a warning ring at rest) takes no room.
        if (!w->enabled() || w->color().a <= 0) continue;
        // A blocker without a size is the whole screen, no part of the piece's shape.
        if (dynamic_cast<engine::TouchBlocker*>(w) && (w->size.x <= 0 || w->size.y <= 0)) continue;
        const engine::Widget::Placement p = w->Place();
        if (p.size.x <= 0 || p.size.y <= 0) continue;
        const Vec2 c = engine::Screen::UiToVirtual(p.centre);
        const float l = c.x - p.size.x / 2, t = c.y - p.size.y / 2;
        // The first widget sets the box outright; joining it to the zero start values would
        // stretch the box to the screen's origin.
        if (!any) {
            x0 = l, y0 = t, x1 = l + p.size.x, y1 = t + p.size.y;
            any = true;
        } else {
            x0 = std::min(x0, l), y0 = std::min(y0, t), x1 = std::max(x1, l + p.size.x), y1 = std::max(y1, t + p.size.y);
        }
    }
    for (engine::Transform* child : o.transform.children()) Grow(child->gameObject(), any, x0, y0, x1, y1);
}

std::vector<Rect> Tagged(const char* tag)
{
    std::vector<Rect> out;
    for (engine::Object* o : engine::Object::FindObjectsWithTag(tag)) {
        if (!o->activeInHierarchy()) continue;
        const Rect r = HudArea::Bounds(*o);
        if (r.w > 0 && r.h > 0) out.push_back(r);
    }
    return out;
}

bool Clear(const Rect& r, const Rect& band, const std::vector<Rect>& pieces)
{
    if (!engine::TouchableCheck::Inside(r, band)) return false;
    for (const Rect& p : pieces)
        if (engine::TouchableCheck::Overlap(r, p)) return false;
    return true;
}
} // namespace

bool HudArea::IsHud(const engine::Object& object)
{
    for (const engine::Object* o = &object; o; o = o->parent())
        if (IsHudTag(o->tag())) return true;
    return false;
}

bool HudArea::IsPopup(const engine::Object& object)
{
    for (const engine::Object* o = &object; o; o = o->parent())
        if (o->tag() == kPopup) return true;
    return false;
}

Rect HudArea::Bounds(const engine::Object& object)
{
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Grow(object, any, x0, y0, x1, y1);
    return any ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
}

Rect HudArea::Band()
{
    // Starts from the full screen and lets each row cut into it: a top row ending at 90 and a
    // bottom row starting at 650 leave y 90 with height 560.
    float top = 0, bottom = engine::Screen::kVirtualHeight;
    for (const Rect& r : Tagged(kTop)) top = std::max(top, r.y + r.h);
    for (const Rect& r : Tagged(kBottom)) bottom = std::min(bottom, r.y);
    return {0, top, engine::Screen::kVirtualWidth, std::max(0.f, bottom - top)};
}

std::vector<Rect> HudArea::Pieces()
{
    const Rect band = Band();
    std::vector<Rect> out;
    for (const Rect& r : Tagged(kPiece))
        if (engine::TouchableCheck::Overlap(r, band)) out.push_back(r);
    return out;
}

std::vector<Rect> HudArea::AllPieces()
{
    std::vector<Rect> out;
    for (const char* tag : {kTop, kBottom, kPiece})
        for (const Rect& r : Tagged(tag)) out.push_back(r);
    return out;
}

Vec2 HudArea::Fit(const Rect& r, const std::vector<Rect>& obstacles, bool* found)
{
    bool dummy = false;
    bool& clear = found ? *found : dummy;
    clear = true;
    const Rect band = Band();
    std::vector<Rect> pieces = Pieces();
    pieces.insert(pieces.end(), obstacles.begin(), obstacles.end());
    if (Clear(r, band, pieces)) return {};
    // Must come before the search below, because std::clamp needs its upper limit to be no less
    // than its lower one. Each axis is tested by itself, so a rectangle that is only too tall is
    // still held in the band sideways.
    if (r.w > band.w || r.h > band.h) {
        clear = false;
        const float x = r.w > band.w ? band.x : std::clamp(r.x, band.x, band.x + band.w - r.w);
        const float y = r.h > band.h ? band.y : std::clamp(r.y, band.y, band.y + band.h - r.h);
        return {x - r.x, y - r.y};
    }
    // Candidate corners: where it is (held in the band) and beside each piece; the
    // nearest one clear of everything wins.
    std::vector<float> xs{std::clamp(r.x, band.x, band.x + band.w - r.w)};
    std::vector<float> ys{std::clamp(r.y, band.y, band.y + band.h - r.h)};
    for (const Rect& p : pieces) {
        // For a piece at x 300 of width 100 and a rectangle 80 wide, the candidates are 220 and
        // 400, flush against its left and right sides.
        xs.push_back(p.x - r.w);
        xs.push_back(p.x + p.w);
        ys.push_back(p.y - r.h);
        ys.push_back(p.y + p.h);
    }
    bool any = false;
    Vec2 best;
    float bestDistance = 0;
    // Every x is tried with every y, so three pieces give 7 by 7 corners. Candidates that leave
    // the band are dropped by Clear.
    for (float x : xs)
        for (float y : ys) {
            const Rect c{x, y, r.w, r.h};
            if (!Clear(c, band, pieces)) continue;
            const float d = std::hypot(x - r.x, y - r.y);
            // The strict comparison keeps the earlier candidate when two are equally near.
            if (!any || d < bestDistance) {
                any = true;
                bestDistance = d;
                best = {x - r.x, y - r.y};
            }
        }
    if (any) return best;
    clear = false;
    // The front entries are the position held in the band, so with no clear place the rectangle
    // still ends inside it, though over a piece or obstacle.
    return {xs.front() - r.x, ys.front() - r.y};
}

Vec2 HudArea::FitWorld(const Rect& world, Vec2 cameraCentre, const std::vector<Rect>& worldObstacles, bool* found)
{
    const float ppu = engine::Camera2D::MainPixelsPerUnit();
    auto seen = [&](const Rect& w) {
        const float left = (w.x - cameraCentre.x) * ppu + engine::Screen::kVirtualWidth / 2;
        // World y points up and Rect holds the bottom there, so the screen's top comes from y + h.
        // At 100 pixels per unit with the camera at 0, a bottom of 1 and height of 1 give a top
        // 200 pixels above the middle.
        const float top = engine::Screen::kVirtualHeight / 2 - (w.y + w.h - cameraCentre.y) * ppu;
        return Rect{left, top, w.w * ppu, w.h * ppu};
    };
    std::vector<Rect> obstacles;
    for (const Rect& o : worldObstacles) obstacles.push_back(seen(o));
    const Vec2 move = Fit(seen(world), obstacles, found);
    return {move.x / ppu, -move.y / ppu};
}

bool HudArea::FitUi(const std::vector<engine::Object*>& together, const std::vector<Rect>& obstacles)
{
    bool any = false;
    Rect all;
    for (engine::Object* o : together) {
        if (!o || !o->activeInHierarchy()) continue;
        const engine::Vec3 scale = o->transform.localScale;
        o->transform.localScale = {1, 1, 1};
        const Rect r = Bounds(*o);
        // Put back straight after measuring, so an opening animation carries on from its own
        // scale.
        o->transform.localScale = scale;
        if (r.w <= 0 || r.h <= 0) continue;
        // The first rectangle is taken as it is, so the default Rect never joins the union.
        all = any ? all.Union(r) : r;
        any = true;
    }
    if (!any) return false;
    const Vec2 move = Fit(all, obstacles);
    if (move.x == 0 && move.y == 0) return false;
    // Objects without a visible picture were left out of the measurement but move along with the
    // rest.
    for (engine::Object* o : together) {
        if (!o || !o->activeInHierarchy()) continue;
        // Virtual pixels (y down) into the parent's units (y up).
        const engine::Object* parent = o->parent();
        // The magnitude is used so that a mirrored parent does not turn the move round. Under a
        // scale of 2, a move of 30 pixels adds 15 to the local position; the x scale serves both
        // axes.
        const float s = parent ? std::fabs(parent->transform.lossyScale().x) : 1;
        if (s <= 0) continue;
        o->transform.localPosition.x += move.x / s;
        o->transform.localPosition.y -= move.y / s;
    }
    return true;
}
