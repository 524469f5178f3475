/*
 * Builds tween records and edits them afterwards by id. Each factory fills a record and hands it
 * to TweenSystem::Add; the chained setters look it up again, so a setter called on a dead tween
 * changes nothing. An id is held rather than a pointer because the record list can move in memory
 * as it grows. Nothing here advances time: TweenSystem::Tick does.
 */
#include "engine/Tween.h"

#include <utility>

#include "engine/Object.h"
#include "engine/TweenSystem.h"

namespace engine {
namespace {

using Property = TweenSystem::Property;


// A dead record is still added: Find skips it, so the rest of the chain does nothing, and Tick
// drops it later.
TweenSystem::Record Make(Object* target, Property property, Vec3 to, float duration, unsigned axes = 7)
{
    TweenSystem::Record r;
    r.property = property;
    r.target = target ? target->id() : 0;
    r.to = to;
    r.duration = duration;
    r.axes = axes;
    // A tween asked for a missing target is born dead, so callers need no null checks.
    r.dead = target == nullptr && property != Property::Value;
    return r;
}

} // namespace

Tween Tween::MoveTo(Object* target, Vec3 to, float duration)
{
    return Tween(TweenSystem::Add(Make(target, Property::Position, to, duration)));
}

Tween Tween::MoveBy(Object* target, Vec3 delta, float duration)
{
    auto r = Make(target, Property::Position, delta, duration);
    r.relative = true;
    return Tween(TweenSystem::Add(std::move(r)));
}

// Mask 1 writes x alone, so the zeros in y and z never reach the target.
Tween Tween::MoveXTo(Object* target, float x, float duration)
{
    return Tween(TweenSystem::Add(Make(target, Property::Position, {x, 0, 0}, duration, 1)));
}

Tween Tween::MoveYTo(Object* target, float y, float duration)
{
    return Tween(TweenSystem::Add(Make(target, Property::Position, {0, y, 0}, duration, 2)));
}

Tween Tween::ScaleTo(Object* target, Vec3 to, float duration)
{
    return Tween(TweenSystem::Add(Make(target, Property::Scale, to, duration)));
}

// Mask 3 is x and y (1 + 2), so z keeps its scale.
Tween Tween::ScaleTo(Object* target, float uniform, float duration)
{
    return Tween(TweenSystem::Add(Make(target, Property::Scale, {uniform, uniform, 0}, duration, 3)));
}

Tween Tween::RotateTo(Object* target, float degrees, float duration)
{
    return Tween(TweenSystem::Add(Make(target, Property::Rotation, {degrees, 0, 0}, duration)));
}

Tween Tween::FadeTo(Object* target, float alpha, float duration, bool includeChildren)
{
    auto r = Make(target, Property::Alpha, {alpha, 0, 0}, duration);
    r.includeChildren = includeChildren;
    return Tween(TweenSystem::Add(std::move(r)));
}

Tween Tween::Value(float from, float to, float duration, std::function<void(float)> setter)
{
    auto r = Make(nullptr, Property::Value, {to, 0, 0}, duration);
    r.from = {from, 0, 0};
    r.fromSet = true;
    r.setter = std::move(setter);
    return Tween(TweenSystem::Add(std::move(r)));
}

// Writes the start value at once, even while a delay is pending. A relative move becomes absolute
// here: a delta of 10 from 5 gets the end 15, and clearing relative keeps the start from adding it
// again. Apply comes last because a value setter may add tweens and so move the record.
Tween& Tween::From(Vec3 from)
{
    if (auto* r = TweenSystem::Find(id_)) {
        r->from = from;
        r->fromSet = true;
        if (r->relative) {
            r->to = from + r->to;
            r->relative = false;
        }
        TweenSystem::Apply(*r, 0);
    }
    return *this;
}

Tween& Tween::From(float from)
{
    if (auto* r = TweenSystem::Find(id_)) {
        // Scale and position tweens mask their axes, so one number fills them all.
        const bool vector = r->property == Property::Scale || r->property == Property::Position;
        return From(vector ? Vec3(from, from, from) : Vec3(from, 0, 0));
    }
    return *this;
}

Tween& Tween::Ease(engine::Ease ease)
{
    if (auto* r = TweenSystem::Find(id_)) r->ease = ease;
    return *this;
}

Tween& Tween::Ease(std::string_view easeName)
{
    if (auto e = EaseFromName(easeName)) return Ease(*e);
    return *this;
}

Tween& Tween::Delay(float seconds)
{
    if (auto* r = TweenSystem::Find(id_)) r->delay = seconds;
    return *this;
}

Tween& Tween::Unscaled(bool unscaled)
{
    if (auto* r = TweenSystem::Find(id_)) r->unscaled = unscaled;
    return *this;
}

// A count of 0 is taken as one play; a negative count never finishes by itself.
Tween& Tween::Loop(int count, LoopMode mode)
{
    if (auto* r = TweenSystem::Find(id_)) {
        r->loops = count == 0 ? 1 : count;
        r->pingPong = mode == LoopMode::PingPong;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback)
{
    if (auto* r = TweenSystem::Find(id_)) r->onComplete = std::move(callback);
    return *this;
}

// A null object kills the tween, as a null target does.
Tween& Tween::Link(Object* object)
{
    if (auto* r = TweenSystem::Find(id_)) {
        if (object)
            r->link = object->id();
        else
            r->dead = true;
    }
    return *this;
}

// Also true while the tween waits for its delay or its first frame.
bool Tween::IsRunning(TweenId id) { return TweenSystem::Find(id) != nullptr; }

void Tween::Kill(TweenId id, bool complete) { TweenSystem::Finish(id, complete); }

// Ids are gathered first because completion callbacks may add records while the list is walked.
// The result is the number found, even if an earlier callback has ended some of them meanwhile.
int Tween::KillTarget(Object* target, bool complete)
{
    if (!target) return 0;
    std::vector<TweenId> ids;
    for (auto& r : TweenSystem::Records())
        if (!r.dead && (r.target == target->id() || r.link == target->id())) ids.push_back(r.id);
    for (TweenId id : ids) TweenSystem::Finish(id, complete);
    return static_cast<int>(ids.size());
}

int Tween::CountFor(const Object* target)
{
    if (!target) return 0;
    int n = 0;
    for (auto& r : TweenSystem::Records())
        if (!r.dead && (r.target == target->id() || r.link == target->id())) n++;
    return n;
}

int Tween::ActiveCount()
{
    int n = 0;
    for (auto& r : TweenSystem::Records())
        if (!r.dead) n++;
    return n;
}

// Marks the records only; they leave the list at the end of a Tick.
void Tween::KillAll()
{
    for (auto& r : TweenSystem::Records()) r.dead = true;
}

} // namespace engine
