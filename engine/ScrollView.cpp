/*
 * Scrolls by moving the content object's local position relative to a resting position captured
 * once. OnDrag converts the pointer movement into a content offset, and SetScrollOffset clamps it
 * to what MaxScroll allows. The offset is not stored but read back from the content's position.
 */
#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Grid.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Panel.h"
#include "engine/Transform.h"

namespace engine {

Panel* ScrollView::FindPanel() const
{
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* p = t->gameObject().GetComponent<Panel>()) return p;
    return nullptr;
}

void ScrollView::CaptureOrigin()
{
    // Captured only once: taking it again after a scroll would make the scrolled position the new
    // resting point.
    if (hasOrigin_ || !content) return;
    origin_ = content->transform.localPosition;
    hasOrigin_ = true;
}

Vec2 ScrollView::MaxScroll() const
{
    Vec2 size = contentSize;
    // One missing dimension is enough for the Grid's size to replace both.
    if ((size.x <= 0 || size.y <= 0) && content)
        if (auto* g = content->GetComponent<Grid>()) size = g->ContentSize();
    const Panel* panel = FindPanel();
    const Vec2 view = panel ? panel->clipSize : Vec2{};
    return {std::max(0.f, size.x - view.x), std::max(0.f, size.y - view.y)};
}

Vec2 ScrollView::scrollOffset() const
{
    if (!content || !hasOrigin_) return {};
    return (content->transform.localPosition - origin_).XY();
}

void ScrollView::SetScrollOffset(Vec2 offset)
{
    CaptureOrigin();
    if (!content) return;
    const Vec2 max = MaxScroll();
    // Content 900 high in a 400 high panel has max.y 500, so an offset of 620 becomes 500 and -20
    // becomes 0. A disabled axis goes back to rest.
    const float x = horizontal ? Clamp(offset.x, -max.x, 0) : 0;
    const float y = vertical ? Clamp(offset.y, 0, max.y) : 0;
    content->transform.localPosition = origin_ + Vec3{x, y, 0};
}

void ScrollView::Start() { CaptureOrigin(); }

void ScrollView::OnBeginDrag(const PointerEvent&) { CaptureOrigin(); }

void ScrollView::OnDrag(const PointerEvent& e)
{
    if (!content) return;
    // Screen y grows downwards, content y upwards; the drag is undone by the object's scale.
    const Vec3 s = transform().lossyScale();
    // A drag of -30 in screen y under a scale of 0.5 moves the content up by 60. A zero scale is
    // replaced by 1 to avoid dividing by it.
    const Vec2 d{e.delta.x / (s.x != 0 ? std::fabs(s.x) : 1), -e.delta.y / (s.y != 0 ? std::fabs(s.y) : 1)};
    SetScrollOffset(scrollOffset() + d);
}

} // namespace engine
