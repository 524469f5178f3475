#pragma once
// The room the heads-up display leaves to an area's popups and frames: the band between
// its top row and its bottom row, less the pieces that hang into it (the weather panel).
// Read from the live HUD, whose layout tags its pieces "HudTop", "HudBottom" or "Hud";
// rectangles are virtual pixels, top-left origin. Without a HUD the band is the screen.
#include <vector>

#include "engine/Math.h"

namespace engine { class Object; }

class HudArea {
public:
    // The object or one of its ancestors is a HUD piece.
    static bool IsHud(const engine::Object& object);
    // The object or one of its ancestors is a popup or frame opened over an area's floor
    // (tagged "Popup"): it may lie over the floor's controls.
    static bool IsPopup(const engine::Object& object);
    static engine::Rect Band();
    // Pieces that lie inside the band.
    static std::vector<engine::Rect> Pieces();
    // Every piece, the rows' too.
    static std::vector<engine::Rect> AllPieces();
    // The smallest move (virtual pixels, y down) that brings r inside the band clear of
    // the pieces; zero when it fits already. A rectangle larger than the band is moved
    // to the band's top-left so that its top row stays reachable.
    // Obstacles are kept clear as well (the plot a frame belongs to).
    // found (when given) tells whether a clear place was found at all.
    static engine::Vec2 Fit(const engine::Rect& r, const std::vector<engine::Rect>& obstacles = {}, bool* found = nullptr);
    // The same for a world-space rectangle (x, y = left, bottom) seen by the main camera
    // once it stands at cameraCentre (a camera on its way frames the popup where it stops);
    // the move is in world units.
    static engine::Vec2 FitWorld(const engine::Rect& world, engine::Vec2 cameraCentre,
                                 const std::vector<engine::Rect>& worldObstacles = {}, bool* found = nullptr);
    // Moves UI objects (a frame, a popup; several move as one) so that their pictures fit,
    // measured at their rest scale whatever an opening animation has made of them.
    // True when they had to move.
    static bool FitUi(const std::vector<engine::Object*>& together, const std::vector<engine::Rect>& obstacles = {});
    // Bounding rectangle of the active pictures and texts of an object and its children.
    static engine::Rect Bounds(const engine::Object& object);
};
