/*
 * Turns a wish to touch an object into pointer input, and is the clock of the bot: game time
 * passes only as Frame, Wait, WaitScene and TapAt run the host's frames. Tap asks PointOf for a
 * spot where a hit test really reaches the object and hands it to TapAt, which feeds the press and
 * the release. Once the host reports that it stopped, quit_ stays set and no more frames are run.
 */
#include "tools/bot/TouchPlayer.h"

#include <cmath>
#include <cstdio>

#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/PointerDispatcher.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"

// Reads host_ because the parameter has been moved from. A frame length of zero or less falls back
// to 1/60 second, which keeps the divisions in Wait and WaitScene valid.
TouchPlayer::TouchPlayer(ScriptDriver::Host host)
    : host_(std::move(host)), frameSeconds_(host_.frameSeconds > 0 ? host_.frameSeconds : 1.f / 60.f)
{
}

bool TouchPlayer::Frame()
{
    if (quit_) return false;
    ++frames_;
    if (!host_.runFrame({})) quit_ = true;
    return !quit_;
}

void TouchPlayer::Wait(float seconds)
{
    // At least one frame runs however short the wait. At 1/60 second a frame, 0.3 seconds is 18
    // frames.
    const long n = std::max(1L, std::lround(seconds / frameSeconds_));
    for (long i = 0; i < n && Frame(); ++i) {}
}

bool TouchPlayer::WaitScene(const std::string& scene, float seconds)
{
    const long n = std::lround(seconds / frameSeconds_);
    for (long i = 0; i < n; ++i) {
        if (engine::SceneManager::ActiveSceneName() == scene) return true;
        if (!Frame()) return false;
    }
    // One last look, for a scene that came up during the final frame.
    return engine::SceneManager::ActiveSceneName() == scene;
}

std::optional<engine::Vec2> TouchPlayer::PointOf(const engine::Object& object)
{
    if (object.isDestroyed() || !object.activeInHierarchy()) return std::nullopt;
    const std::optional<engine::Vec2> at = engine::PointerDispatcher::VirtualPointOf(object);
    if (!at) return std::nullopt;
    if (at->x < 0 || at->y < 0 || at->x > engine::Screen::kVirtualWidth || at->y > engine::Screen::kVirtualHeight)
        return std::nullopt;
    // Being on screen is not enough: something drawn above, such as a dialog, would receive the
    // touch instead.
    engine::Object* hit = engine::PointerDispatcher::HitTest(*at);
    if (!hit) return std::nullopt;
    // What is hit must be the object, inside it, or what holds it (a button's hit area
    // may sit on its parent).
    for (const engine::Transform* t = &hit->transform; t; t = t->parent())
        if (t == &object.transform) return at;
    for (const engine::Transform* t = &object.transform; t; t = t->parent())
        if (t == &hit->transform) return at;
    return std::nullopt;
}

std::optional<engine::Vec2> TouchPlayer::PointOf(const std::string& path)
{
    engine::Object* o = engine::Object::Find(path);
    if (!o) return std::nullopt;
    return PointOf(*o);
}

// True means that a touch was made, not that the game reacted, so callers compare state
// afterwards.
bool TouchPlayer::Tap(const std::string& path, float holdSeconds)
{
    const std::optional<engine::Vec2> at = PointOf(path);
    if (!at) return false;
    TapAt(*at, holdSeconds);
    return true;
}

bool TouchPlayer::Tap(const engine::Object& object, float holdSeconds)
{
    const std::optional<engine::Vec2> at = PointOf(object);
    if (!at) return false;
    TapAt(*at, holdSeconds);
    return true;
}

// Makes no reach test, so a tutorial's bare spot can be touched too.
void TouchPlayer::TapAt(engine::Vec2 point, float holdSeconds)
{
    if (quit_) return;
    if (trace) {
        engine::Object* hit = engine::PointerDispatcher::HitTest(point);
        std::fprintf(stderr, "bot touch %.0f %.0f hold %.1f -> %s\n", point.x, point.y, holdSeconds,
                     hit ? engine::PointerDispatcher::PathOf(*hit).c_str() : "(nothing)");
    }
    ++touches_;
    ++frames_;
    // Press and release go into separate frames, so the game sees the finger down for at least
    // one. A hold adds its frames in between.
    if (!host_.runFrame([point] { engine::Input::FeedPointerDown(point); })) quit_ = true;
    if (holdSeconds > 0) Wait(holdSeconds);
    ++frames_;
    if (!quit_ && !host_.runFrame([point] { engine::Input::FeedPointerUp(point); })) quit_ = true;
}
