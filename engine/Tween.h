#pragma once
// Tweens move, scale, rotate or fade an object, or drive a plain value, over time:
//
//   Tween::ScaleTo(panel, 1, 0.3f).Ease(Ease::OutBack).Delay(0.1f).Unscaled().OnComplete(fn);
//   Tween::MoveYTo(popup, 260, 0.5f).Ease(Ease::OutCubic);
//   Tween::Value(0, 100, 2, [label](float v) { ... }).Link(label->gameObject());
//
// A tween refers to its target by object id: once the target (or the linked object) is
// destroyed the tween stops silently, without its completion callback. The start value is
// read when the tween starts (after its delay) unless From is given, which applies at once.
// A tween that starts replaces the earlier tweens of the same property on the same target
// (an interrupted open by a close, say); their callbacks do not run.
// Tweens advance after routines, once per frame; one created during a frame first moves
// the next frame. Scaled time (the default) freezes at time scale 0; Unscaled does not.
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/Ease.h"
#include "engine/Math.h"

namespace engine {

class Object;

using TweenId = std::uint64_t;

class Tween {
public:
    enum class LoopMode { Restart, PingPong };

    // Local position; the axis variants leave the other axes alone.
    static Tween MoveTo(Object* target, Vec3 to, float duration);
    static Tween MoveBy(Object* target, Vec3 delta, float duration);
    static Tween MoveXTo(Object* target, float x, float duration);
    static Tween MoveYTo(Object* target, float y, float duration);
    // Local scale (uniform: x and y, z kept).
    static Tween ScaleTo(Object* target, Vec3 to, float duration);
    static Tween ScaleTo(Object* target, float uniform, float duration);
    // Local z rotation in degrees; no wrapping, so -4150 spins many turns.
    static Tween RotateTo(Object* target, float degrees, float duration);
    // Alpha of the drawn components (Tintable) of the target, and of its whole subtree
    // when includeChildren; the start value is the first drawn component's alpha.
    static Tween FadeTo(Object* target, float alpha, float duration, bool includeChildren = false);
    static Tween Value(float from, float to, float duration, std::function<void(float)> setter);

    Tween& From(Vec3 from);
    Tween& From(float from);  // value, alpha, rotation; or a uniform scale
    Tween& Ease(engine::Ease ease);
    Tween& Ease(std::string_view easeName);  // unknown names keep the current curve
    Tween& Delay(float seconds);
    Tween& Unscaled(bool unscaled = true);
    // count plays in all (-1: for ever); PingPong plays every second one backwards.
    Tween& Loop(int count = -1, LoopMode mode = LoopMode::Restart);
    Tween& PingPong(int count = -1) { return Loop(count, LoopMode::PingPong); }
    Tween& OnComplete(std::function<void()> callback);
    // Stops the tween silently once this object is gone (for value tweens whose setter
    // reaches into an object).
    Tween& Link(Object* object);

    TweenId id() const { return id_; }
    bool IsRunning() const { return IsRunning(id_); }
    // complete = true jumps to the end value and runs the completion callback.
    void Kill(bool complete = false) { Kill(id_, complete); }

    static bool IsRunning(TweenId id);
    static void Kill(TweenId id, bool complete = false);
    // Every tween whose target (or link) is this object; returns how many.
    static int KillTarget(Object* target, bool complete = false);
    static int CountFor(const Object* target);
    static int ActiveCount();
    // Forgets every tween without callbacks (tests, shutdown).
    static void KillAll();

private:
    explicit Tween(TweenId id) : id_(id) {}
    TweenId id_ = 0;
};

} // namespace engine
