/*
 * Keeps the tweens as records in one list and moves them forward once per world frame, followed by
 * the animators. A record waits out its delay, reads its start value, plays its loops and ends
 * through Finish, which writes the end value and runs the callback. Ending sets the dead flag; the
 * outermost Tick erases dead records after its loop. Setters and callbacks may add tweens, which
 * can move the list, so a pointer into it must not be used after such a call.
 */
#include "engine/TweenSystem.h"

#include <algorithm>

#include "engine/Animator.h"
#include "engine/Object.h"
#include "engine/Tintable.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {
namespace {

std::uint64_t nextId = 1;
int runningTicks = 0;

Vec3 Mix(Vec3 a, Vec3 b, float e) { return {Lerp(a.x, b.x, e), Lerp(a.y, b.y, e), Lerp(a.z, b.z, e)}; }

Vec3 Masked(Vec3 current, Vec3 value, unsigned axes)
{
    return {axes & 1 ? value.x : current.x, axes & 2 ? value.y : current.y, axes & 4 ? value.z : current.z};
}

Tintable* FirstTintable(const Object& o, bool includeChildren)
{
    for (auto& c : o.components())
        if (auto* t = dynamic_cast<Tintable*>(c.get()); t && !c->isDestroyed()) return t;
    if (includeChildren)
        for (Transform* child : o.transform.children())
            if (Tintable* t = FirstTintable(child->gameObject(), true)) return t;
    return nullptr;
}

// Id 0 means that no object was named, and counts as alive.
bool Alive(std::uint64_t objectId) { return objectId == 0 || Object::FindById(objectId) != nullptr; }

// MoveXTo (1) and MoveYTo (2) share no bit and can run together; MoveTo (7) meets both. Value
// tweens have target 0 and never replace each other.
bool Overlaps(const TweenSystem::Record& a, const TweenSystem::Record& b)
{
    return a.target != 0 && a.target == b.target && a.property == b.property && (a.axes & b.axes) != 0;
}

} // namespace

std::vector<TweenSystem::Record>& TweenSystem::Records()
{
    static std::vector<Record> records;
    return records;
}

void TweenSystem::EnsureRegistered()
{
    static bool registered = false;
    if (registered) return;
    registered = true;
    World::Get().AddSystem([] {
        Tick();
        Animator::TickAll();
    });
}

std::uint64_t TweenSystem::Add(Record record)
{
    EnsureRegistered();
    record.id = nextId++;
    record.createdFrame = Time::frameCount();
    Records().push_back(std::move(record));
    return Records().back().id;
}

TweenSystem::Record* TweenSystem::Find(std::uint64_t id)
{
    for (auto& r : Records())
        if (r.id == id && !r.dead) return &r;
    return nullptr;
}

// Rotation and alpha travel in x. Without a drawn component alpha reads as 1.
Vec3 TweenSystem::Read(const Object& target, Property property)
{
    switch (property) {
    case Property::Position: return target.transform.localPosition;
    case Property::Scale: return target.transform.localScale;
    case Property::Rotation: return {target.transform.localRotation, 0, 0};
    case Property::Alpha: {
        const Tintable* t = FirstTintable(target, true);
        return {t ? t->alpha() : 1.f, 0, 0};
    }
    case Property::Value: break;
    }
    return {};
}

void TweenSystem::SetAlpha(Object& target, float alpha, bool includeChildren)
{
    for (auto& c : target.components())
        if (auto* t = dynamic_cast<Tintable*>(c.get()); t && !c->isDestroyed()) t->SetAlpha(alpha);
    if (includeChildren)
        for (Transform* child : target.transform.children()) SetAlpha(child->gameObject(), alpha, true);
}

void TweenSystem::Apply(Record& r, float e)
{
    const Vec3 v = Mix(r.from, r.to, e);
    if (r.property == Property::Value) {
        if (r.setter) {
            auto setter = r.setter;  // the setter may add tweens
            setter(v.x);
        }
        return;
    }
    Object* o = Object::FindById(r.target);
    if (!o) return;
    Transform& t = o->transform;
    switch (r.property) {
    case Property::Position: t.localPosition = Masked(t.localPosition, v, r.axes); break;
    case Property::Scale: t.localScale = Masked(t.localScale, v, r.axes); break;
    case Property::Rotation: t.localRotation = v.x; break;
    case Property::Alpha: SetAlpha(*o, v.x, r.includeChildren); break;
    case Property::Value: break;
    }
}

// The dead flag is set before anything else runs, so a callback that kills the same tween finds
// nothing and cannot run twice.
void TweenSystem::Finish(std::uint64_t id, bool complete)
{
    Record* r = Find(id);
    if (!r) return;
    r->dead = true;
    if (!complete || !Alive(r->target) || !Alive(r->link)) return;
    // A tween completed before its start still needs its start value, or a relative end would stay
    // a bare delta.
    if (!r->started) {
        if (!r->fromSet && r->target) r->from = Read(*Object::FindById(r->target), r->property);
        if (r->relative) r->to = r->from + r->to;
        r->started = true;
    }
    // A ping-pong that ends on a backward play rests at its start value.
    const bool endsBackward = r->pingPong && r->loops > 0 && r->loops % 2 == 0;
    Apply(*r, endsBackward ? 0.f : 1.f);
    r = nullptr;
    // The setter may have moved the list, so the record is sought again by id; Find would not
    // return it, as it is dead. The callback is moved out first because it may add records too.
    for (auto& rec : Records())
        if (rec.id == id && rec.onComplete) {
            auto callback = std::move(rec.onComplete);
            rec.onComplete = nullptr;
            callback();
            break;
        }
}

void TweenSystem::Tick()
{
    auto& records = Records();
    runningTicks++;
    const int frame = Time::frameCount();
    // Records added during the loop lie past this count and wait for the next frame.
    const std::size_t count = records.size();
    for (std::size_t i = 0; i < count && i < records.size(); i++) {
        // Callbacks may add records: index afresh after each of them.
        if (records[i].dead || records[i].createdFrame == frame) continue;
        if (!Alive(records[i].target) || !Alive(records[i].link)) {
            records[i].dead = true;
            continue;
        }
        Record& r = records[i];
        float dt = r.unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
        // Time left over from the delay counts towards the play: a delay of 0.1 with a step of
        // 0.25 starts 0.15 in.
        if (r.delay > 0) {
            r.delay -= dt;
            if (r.delay > 0) continue;
            dt = -r.delay;
            r.delay = 0;
        }
        if (!r.started) {
            if (!r.fromSet && r.target) r.from = Read(*Object::FindById(r.target), r.property);
            if (r.relative) r.to = r.from + r.to;
            r.started = true;
            // Only lower ids are replaced, so a tween made later but still waiting survives. The
            // start value was read above, so this one goes on from where the replaced one stood.
            for (std::size_t j = 0; j < records.size(); j++)
                if (j != i && !records[j].dead && records[j].id < r.id && Overlaps(records[j], r)) records[j].dead = true;
        }
        r.elapsed += dt;
        bool done = false;
        // Without a duration a finite tween ends on this step, while an endless one stays at its
        // end value, or swaps between end and start each frame for ping-pong.
        if (r.duration <= 0) {
            r.played = r.loops < 0 ? r.played + 1 : r.loops;
            done = r.loops >= 0;
            r.elapsed = 0;
        } else {
            // A long step can finish several plays: with more than two due, duration 0.5 and
            // elapsed 1.2 count two and leave 0.2.
            while (r.elapsed >= r.duration) {
                r.played++;
                if (r.loops >= 0 && r.played >= r.loops) {
                    done = true;
                    break;
                }
                r.elapsed -= r.duration;
            }
        }
        if (done) {
            Finish(r.id, true);
            continue;
        }
        const float p = r.duration > 0 ? r.elapsed / r.duration : 1.f;
        const bool backward = r.pingPong && r.played % 2 == 1;
        Apply(records[i], Evaluate(records[i].ease, backward ? 1 - p : p));
    }
    // Erasing inside a nested Tick would shift the indices the outer loop still uses.
    if (--runningTicks == 0) std::erase_if(records, [](const Record& r) { return r.dead; });
}

} // namespace engine
