#pragma once
// Lays out its active children in cells: rows left to right (or columns top to bottom),
// maxPerLine cells to a line (0 = one line), the first cell at the object's origin.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Grid : public Component {
public:
    enum class Arrangement { Horizontal, Vertical };
    Arrangement arrangement = Arrangement::Horizontal;
    Vec2 cellSize{100, 100};
    int maxPerLine = 0;
    bool hideInactive = true;
    // Set to lay out again at the end of the frame (after children were added).
    bool repositionNow = false;

    void Reposition();
    // Width and height covered by the laid-out cells.
    Vec2 ContentSize() const;

    void Start() override;
    void LateUpdate() override;

private:
    int CountCells() const;
};

} // namespace engine
