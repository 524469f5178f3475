#pragma once
// The bot's hands: it plays only by pointer events fed into the engine's input step, the
// way the script driver's down/up do, and counts the frames it runs. It never writes the
// game's state.
#include <optional>
#include <string>

#include "app/ScriptDriver.h"
#include "engine/Math.h"

namespace engine { class Object; }

class TouchPlayer {
public:
    explicit TouchPlayer(ScriptDriver::Host host);

    // One frame; false once the application quit.
    bool Frame();
    void Wait(float seconds);
    // Frames until the scene is active, at most the seconds given; false when it never came.
    bool WaitScene(const std::string& scene, float seconds);

    // The point a touch on the object lands on, when it is on screen and a touch there
    // reaches the object (or one of its children or its parent chain).
    static std::optional<engine::Vec2> PointOf(const engine::Object& object);
    static std::optional<engine::Vec2> PointOf(const std::string& path);

    // Press, then release a frame later (holdSeconds more when given). False when the
    // object is not there or a touch would not reach it.
    bool Tap(const std::string& path, float holdSeconds = 0);
    bool Tap(const engine::Object& object, float holdSeconds = 0);
    void TapAt(engine::Vec2 point, float holdSeconds = 0);

    // Every touch and what it lands on, on stderr.
    bool trace = false;

    long frames() const { return frames_; }
    double seconds() const { return frames_ * static_cast<double>(frameSeconds_); }
    long touches() const { return touches_; }
    bool quit() const { return quit_; }

private:
    ScriptDriver::Host host_;
    float frameSeconds_;
    long frames_ = 0;
    long touches_ = 0;
    bool quit_ = false;
};
