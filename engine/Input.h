#pragma once
// One pointer (mouse or touch), the back key, developer keys and the application's
// pause/resume. Backends and the script driver feed it; game code reads it.
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

// One thing fed to the input this frame, in the order it came (a recorder writes these).
struct InputEvent {
    enum class Kind { Down, Move, Up, Key };
    Kind kind = Kind::Move;
    Vec2 position;     // virtual pixels (pointer kinds)
    std::string key;   // Key
};

struct PointerEvent {
    Vec2 position;       // virtual pixels, top-left origin
    Vec2 ui;             // UI space (centre origin, y up)
    Vec2 delta;          // movement since last frame, virtual pixels
    Vec2 pressPosition;  // where the press began, virtual pixels
    double pressTime = 0;  // unscaled time of the press
};

class Input {
public:
    // State of the frame being run.
    static bool GetPointerDown() { return down_; }
    static bool GetPointer() { return held_; }
    static bool GetPointerUp() { return up_; }
    static Vec2 pointerPosition() { return position_; }  // virtual pixels
    static Vec2 pointerDelta() { return delta_; }
    static bool GetKeyDown(const std::string& name);
    static bool BackPressed() { return GetKeyDown("Escape"); }
    static const std::vector<std::string>& keysDown() { return keys_; }
    // Everything fed since BeginFrame, in order.
    static const std::vector<InputEvent>& frameEvents() { return events_; }

    // Each frame: BeginFrame clears the one-frame flags, the backend or script feeds
    // events, CommitFrame works out the movement.
    static void BeginFrame();
    static void CommitFrame();
    static void FeedPointerDown(Vec2 virtualPx);
    static void FeedPointerMove(Vec2 virtualPx);
    static void FeedPointerUp(Vec2 virtualPx);
    static void FeedKey(const std::string& name);
    static void Reset();

private:
    static inline bool down_ = false, held_ = false, up_ = false;
    static inline Vec2 position_, delta_, last_;
    static inline std::vector<std::string> keys_;
    static inline std::vector<InputEvent> events_;
};

} // namespace engine
