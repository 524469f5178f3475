/*
 * Owns coroutine handles in one vector and resumes each when its wait is over. Start takes the
 * handle out of the Routine and runs it to its first wait; after that Tick polls Ready and calls
 * Resume. Stopping and finishing only set flags, and Collect later destroys the frames. While
 * running_ is above zero, Resume, Stop, StopOwner and Clear leave that to the outermost call,
 * because a frame must not be destroyed while its code is on the stack.
 */
#include "engine/RoutineScheduler.h"

#include <algorithm>

#include "engine/Time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() { Clear(); }

std::uint64_t RoutineScheduler::Start(std::uint64_t ownerComponentId, Routine routine)
{
    return Adopt(ownerComponentId, routine.Release());
}

std::uint64_t RoutineScheduler::Adopt(std::uint64_t owner, Routine::Handle handle)
{
    // Ids start at 1, so 0 can stand for no routine: Lookup finds nothing for it and IsRunning
    // returns false.
    if (!handle) return 0;
    const std::uint64_t id = nextId_++;
    handle.promise().ownerId = owner;
    entries_.push_back(Entry{id, owner, handle});
    // A routine runs at once up to its first wait, as the game expects.
    Resume(id);
    return id;
}

RoutineScheduler::Entry* RoutineScheduler::Lookup(std::uint64_t id)
{
    for (auto& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

bool RoutineScheduler::IsRunning(std::uint64_t routineId) const
{
    for (auto& e : entries_)
        if (e.id == routineId) return !e.finished && !e.cancelled;
    return false;
}

int RoutineScheduler::Count() const
{
    int n = 0;
    for (auto& e : entries_)
        if (!e.finished && !e.cancelled) n++;
    return n;
}

void RoutineScheduler::Resume(std::uint64_t id)
{
    Entry* e = Lookup(id);
    if (!e || e->finished || e->cancelled) return;
    // The handle is copied because the routine may start others, which can reallocate entries_ and
    // leave e dangling.
    Routine::Handle h = e->handle;
    h.promise().wait = Routine::Wait::None;
    // A counter and not a flag, since a routine that starts another nests Resume calls; only the
    // outermost one gets back to 0 and collects.
    running_++;
    h.resume();
    running_--;
    // entries_ may have grown during resume: look the entry up again.
    e = Lookup(id);
    if (e && h.done()) e->finished = true;
    if (running_ == 0) Collect();
}

bool RoutineScheduler::Ready(Entry& e)
{
    auto& p = e.handle.promise();
    if (p.waitFrame >= Time::frameCount()) return false;  // never in the frame it started waiting
    switch (p.wait) {
    case Routine::Wait::None:
    case Routine::Wait::Frame: return true;
    case Routine::Wait::Scaled:
        // Each poll takes off one frame's time: 0.05 s at 0.02 s per frame leaves 0.03, 0.01, then
        // -0.01, so the third poll is the one that resumes.
        p.remaining -= Time::deltaTime();
        return p.remaining <= 0;
    case Routine::Wait::Unscaled:
        p.remaining -= Time::unscaledDeltaTime();
        return p.remaining <= 0;
    // Calling an empty std::function would throw, so a missing condition counts as met, here and
    // for While.
    case Routine::Wait::Until: return !p.condition || p.condition();
    case Routine::Wait::While: return !p.condition || !p.condition();
    // A child that was cancelled or already collected is not running either, so the parent goes on
    // in those cases too.
    case Routine::Wait::Child: return !IsRunning(p.childId);
    case Routine::Wait::Http: return p.httpResponse.has_value();
    }
    return true;
}

void RoutineScheduler::Tick()
{
    running_++;
    // Routines started during this pass land beyond count; Start has already run them to their
    // first wait, so they are first polled in the next Tick.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && i < entries_.size(); i++) {
        if (entries_[i].finished || entries_[i].cancelled) continue;
        // A wait condition may start routines and grow entries_: keep the id, not the entry.
        const std::uint64_t id = entries_[i].id;
        if (Ready(entries_[i])) Resume(id);
    }
    running_--;
    Collect();
}

void RoutineScheduler::Stop(std::uint64_t routineId)
{
    Entry* e = Lookup(routineId);
    if (!e) return;
    // The entry is flagged before the child is followed, so Resume and Tick already skip it.
    e->cancelled = true;
    // Stopping a routine also stops the one it waits for.
    if (!e->finished && e->handle.promise().wait == Routine::Wait::Child) Stop(e->handle.promise().childId);
    if (running_ == 0) Collect();
}

void RoutineScheduler::StopOwner(std::uint64_t ownerComponentId)
{
    for (auto& e : entries_)
        if (e.owner == ownerComponentId) e.cancelled = true;
    if (running_ == 0) Collect();
}

void RoutineScheduler::Collect()
{
    auto it = std::remove_if(entries_.begin(), entries_.end(), [](Entry& e) {
        if (!e.finished && !e.cancelled) return false;
        // Release emptied the Routine, so the entry is the frame's owner; remove_if tests each
        // entry exactly once, which keeps this from running twice on a handle.
        e.handle.destroy();
        return true;
    });
    entries_.erase(it, entries_.end());
}

void RoutineScheduler::Clear()
{
    for (auto& e : entries_) e.cancelled = true;
    if (running_ == 0) Collect();
}

} // namespace engine
