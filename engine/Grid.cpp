/*
 * Gives the children consecutive cells by writing their local x and y, with Reposition and
 * CountCells skipping the same destroyed or hidden ones so that ContentSize measures what was laid
 * out.
 */
#include "engine/Grid.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

int Grid::CountCells() const
{
    int n = 0;
    for (Transform* child : transform().children())
        if (!child->gameObject().isDestroyed() && (!hideInactive || child->gameObject().activeSelf())) n++;
    return n;
}

void Grid::Reposition()
{
    repositionNow = false;
    int i = 0;
    for (Transform* child : transform().children()) {
        Object& o = child->gameObject();
        if (o.isDestroyed() || (hideInactive && !o.activeSelf())) continue;
        // With maxPerLine 3 the child at i = 4 gets col 1, row 1; Vertical swaps the two.
        int col = maxPerLine > 0 ? i % maxPerLine : i;
        int row = maxPerLine > 0 ? i / maxPerLine : 0;
        if (arrangement == Arrangement::Vertical) std::swap(col, row);
        child->localPosition.x = col * cellSize.x;
        // Later rows go to negative y, so the first cell stays at the origin.
        child->localPosition.y = -row * cellSize.y;
        i++;
    }
}

Vec2 Grid::ContentSize() const
{
    const int n = CountCells();
    if (n == 0) return {};
    const int along = maxPerLine > 0 ? std::min(n, maxPerLine) : n;
    // Rounds up: 7 cells at 3 to a line give 3 lines.
    const int lines = maxPerLine > 0 ? (n + maxPerLine - 1) / maxPerLine : 1;
    if (arrangement == Arrangement::Horizontal) return {along * cellSize.x, lines * cellSize.y};
    return {lines * cellSize.x, along * cellSize.y};
}

void Grid::Start() { Reposition(); }

void Grid::LateUpdate()
{
    if (repositionNow) Reposition();
}

} // namespace engine
