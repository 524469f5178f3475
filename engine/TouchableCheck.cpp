/*
 * Checks a list of touch items, ordered front to back, and returns a line of text for each layout
 * problem. Items that cannot be reached are dropped first; the rest go through three passes: size
 * of each control, position against the free band and the HUD, and overlap between unrelated
 * items. Parts sharing a receiver id count as one control, and an id of 0 means there is none.
 */
#include "engine/TouchableCheck.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace engine {
namespace {
// Tolerance for edges that merely touch: an overlap must be more than 1 wide and 1 high to count,
// and a rectangle may stick out by 1 and still be inside.
constexpr float kSlack = 1;

bool InChain(const TouchableCheck::Item& item, std::uint64_t id)
{
    // Without this, two items that both lack a receiver could match on the shared 0 and pass as
    // related.
    if (id == 0) return false;
    if (item.hit == id) return true;
    return std::find(item.ancestors.begin(), item.ancestors.end(), id) != item.ancestors.end();
}

// Parts of one control, or a control and its own parent or child.
bool Related(const TouchableCheck::Item& a, const TouchableCheck::Item& b)
{
    if (a.receiver && a.receiver == b.receiver) return true;
    // The hit objects, or the controls they belong to, in one line of descent.
    return InChain(b, a.hit) || InChain(a, b.hit) || InChain(b, a.receiver) || InChain(a, b.receiver);
}

} // namespace

Rect TouchableCheck::Intersection(const Rect& a, const Rect& b)
{
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Clamped at zero so disjoint rectangles give no area; two negative sides would otherwise
    // multiply into a positive one where Faults sums hidden areas.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

bool TouchableCheck::Overlap(const Rect& a, const Rect& b)
{
    const Rect i = Intersection(a, b);
    return i.w > kSlack && i.h > kSlack;
}

bool TouchableCheck::Inside(const Rect& inner, const Rect& outer)
{
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
}

std::string TouchableCheck::Describe(const Rect& r)
{
    auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    return n(r.x) + "," + n(r.y) + " " + n(r.w) + "x" + n(r.h);
}

// Relies on the front-to-back order. An item is dropped only when a single item of another control
// in front covers it whole; two that each cover half do not hide it. A full-screen item is kept
// itself but ends the list, since nothing behind it can be touched.
std::vector<TouchableCheck::Item> TouchableCheck::Reachable(const std::vector<Item>& items)
{
    std::vector<Item> out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        bool hidden = false;
        for (std::size_t front = 0; front < i && !hidden; ++front)
            hidden = items[front].receiver && items[front].receiver != items[i].receiver &&
                     Inside(items[i].rect, items[front].rect);
        if (hidden) continue;
        out.push_back(items[i]);
        if (items[i].fullScreen) break;
    }
    return out;
}

std::vector<std::string> TouchableCheck::Faults(const std::vector<Item>& given, const Rect& band,
                                                const std::vector<Rect>& hudPieces, float minSize)
{
    const std::vector<Item> items = Reachable(given);
    std::vector<std::string> faults;
    // A control's hit area is all of its parts together; the first part (front-most) names it.
    std::map<std::uint64_t, Rect> areas;
    // Keeps the front-to-back order for the report, which the map would sort by id.
    std::vector<std::uint64_t> order;
    for (const Item& item : items) {
        if (!item.receiver || item.fullScreen) continue;
        auto [it, fresh] = areas.emplace(item.receiver, item.area);
        if (fresh)
            order.push_back(item.receiver);
        else
            it->second = it->second.Union(item.area);
    }
    auto nameOf = [&](std::uint64_t receiver) -> const std::string& {
        for (const Item& item : items)
            if (item.receiver == receiver) return item.name;
        // The lambda returns a reference, so the fallback needs storage that outlives the call.
        static const std::string none;
        return none;
    };
    for (std::uint64_t receiver : order) {
        const Rect& a = areas[receiver];
        // Half a unit is forgiven: with a minimum of 40, a side of 39.5 passes and 39.4 is
        // reported.
        if (a.w < minSize - 0.5f || a.h < minSize - 0.5f)
            faults.push_back(nameOf(receiver) + ": hit area " + Describe(a) + " is smaller than " +
                             std::to_string(static_cast<int>(minSize)) + " x " + std::to_string(static_cast<int>(minSize)));
    }

    // Controls already reported here, so one with several misplaced parts gets one line, for its
    // front-most faulty part.
    std::set<std::uint64_t> misplaced;
    for (const Item& item : items) {
        if (!item.receiver || item.hud || item.fullScreen || misplaced.count(item.receiver)) continue;
        std::string why;
        if (!item.world && !Inside(item.rect, band)) {
            why = "leaves the free area " + Describe(band);
        } else {
            // World items may lie outside the band and partly under the HUD; only the hidden share
            // counts. An area of 100 x 50 with 2000 of its 5000 covered gives 40%, reported if
            // that exceeds the limit.
            if (item.world) {
                float hidden = 0;
                for (const Rect& piece : hudPieces) {
                    const Rect i = Intersection(item.area, piece);
                    hidden += i.w * i.h;
                }
                const float whole = item.area.w * item.area.h;
                // An empty area is skipped, which also keeps the division below from dividing by
                // zero.
                if (whole > 0 && hidden > kWorldHiddenShare * whole)
                    why = "has " + std::to_string(static_cast<int>(std::lround(100 * hidden / whole))) +
                          "% of it under the HUD";
            } else {
                for (const Rect& piece : hudPieces)
                    if (Overlap(item.rect, piece)) {
                        why = "lies under the HUD piece at " + Describe(piece);
                        break;
                    }
            }
        }
        if (why.empty()) continue;
        misplaced.insert(item.receiver);
        faults.push_back(item.name + " at " + Describe(item.rect) + " " + why);
    }

    // Only what takes a touch can be robbed of one: a picture over a picture is harmless.
    std::set<std::pair<std::uint64_t, std::uint64_t>> reported;
    for (std::size_t front = 0; front < items.size(); ++front) {
        const Item& a = items[front];
        if (a.fullScreen) break;
        for (std::size_t back = front + 1; back < items.size(); ++back) {
            const Item& b = items[back];
            // The back item needs a receiver, as it is the one losing touches; the front item may
            // have none and still cover it.
            if (b.fullScreen || !b.receiver || Related(a, b) || !Overlap(a.rect, b.rect)) continue;
            // The HUD over the floor's edge is scrolling, found above when it hides a middle.
            if (a.hud && b.world) continue;
            // A popup is expected to cover ordinary content, so it is held only against other
            // popups and the HUD.
            if (a.popup && !b.popup && !b.hud) continue;
            // A front item without a receiver is identified by the object it hits instead.
            const std::uint64_t top = a.receiver ? a.receiver : a.hit;
            if (!reported.insert({top, b.receiver}).second) continue;
            faults.push_back(a.name + (a.receiver ? " overlaps " : " (takes no touch) covers ") + b.name + " at " +
                             Describe(Intersection(a.rect, b.rect)));
        }
    }
    return faults;
}

} // namespace engine
