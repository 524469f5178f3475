/*
 * Keeps the pointer and key state in static members for a frame that runs BeginFrame, the Feed
 * calls and CommitFrame in that order, with held_ and position_ carrying over to the next frame.
 */
#include "engine/Input.h"

#include <algorithm>

namespace engine {

bool Input::GetKeyDown(const std::string& name) { return std::find(keys_.begin(), keys_.end(), name) != keys_.end(); }

void Input::BeginFrame()
{
    down_ = up_ = false;
    keys_.clear();
    events_.clear();
}

void Input::CommitFrame()
{
    delta_ = position_ - last_;
    last_ = position_;
}

void Input::FeedPointerDown(Vec2 p)
{
    // Moving last_ as well keeps a press in a new place from counting as movement.
    position_ = last_ = p;
    down_ = held_ = true;
    events_.push_back({InputEvent::Kind::Down, p, {}});
}

void Input::FeedPointerMove(Vec2 p)
{
    position_ = p;
    events_.push_back({InputEvent::Kind::Move, p, {}});
}

void Input::FeedPointerUp(Vec2 p)
{
    position_ = p;
    held_ = false;
    up_ = true;
    events_.push_back({InputEvent::Kind::Up, p, {}});
}

void Input::FeedKey(const std::string& name)
{
    keys_.push_back(name);
    events_.push_back({InputEvent::Kind::Key, {}, name});
}

void Input::Reset()
{
    down_ = held_ = up_ = false;
    position_ = delta_ = last_ = {};
    keys_.clear();
    events_.clear();
}

} // namespace engine
