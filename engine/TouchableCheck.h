#pragma once
// The rules a screen's touch areas keep so that every control can be used as it looks:
// a control's hit area is at least kMinSize square; a UI control that is not part of the
// HUD (a popup's, a frame's) lies inside the free band between the HUD's rows clear of the
// HUD's pieces; a control of the scrolling world may pass under the HUD's edges but never
// more than kWorldHiddenShare of it; no hit area lies over a control that
// is not its own parent or child, but for a popup over the floor it was opened on (it may
// cover the floor's controls, never the HUD's or another popup's, and nothing of the floor
// may lie over it). A hit area nothing receives (a picture that only
// swallows touches) is no control, but it must not cover one either. The items come
// front-most first, as the pointer meets them; what a full-screen blocker hides and a
// control another control wholly covers are not reachable and not checked.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class TouchableCheck {
public:
    static constexpr float kMinSize = 64;
    // Of a control of the scrolling world, at most this share may pass under the HUD.
    static constexpr float kWorldHiddenShare = 0.25f;

    struct Item {
        std::string name;
        // The part the pointer reaches: virtual pixels, top-left origin, cut to its clip and the screen.
        Rect rect;
        // The whole hit area, for the size rule.
        Rect area;
        std::uint64_t hit = 0;       // object that carries the hit area
        std::uint64_t receiver = 0;  // object its touches go to; 0: none
        std::vector<std::uint64_t> ancestors;  // of the hit object, nearest first
        bool hud = false;
        bool world = false;  // a collider seen through the camera, not a widget
        // Part of a popup or frame opened over the floor: it lies over the floor's controls
        // where it was opened, on top by the player's choice.
        bool popup = false;
        bool fullScreen = false;  // a modal's blocker or a world's backdrop: nothing behind it is reachable
    };

    // One line per fault, empty when the screen keeps every rule. hudPieces: every piece
    // of the HUD, its rows included.
    static std::vector<std::string> Faults(const std::vector<Item>& frontFirst, const Rect& band,
                                           const std::vector<Rect>& hudPieces, float minSize = kMinSize);
    // The items a touch can reach: those a control in front wholly covers are left out.
    static std::vector<Item> Reachable(const std::vector<Item>& frontFirst);

    // Overlap of two rectangles (zero width or height when apart).
    static Rect Intersection(const Rect& a, const Rect& b);
    // Both sides of the overlap longer than a pixel: edges that touch are not an overlap.
    static bool Overlap(const Rect& a, const Rect& b);
    static bool Inside(const Rect& inner, const Rect& outer);
    static std::string Describe(const Rect& r);
};

} // namespace engine
