/*
 * Plays animation clips on an object as a small state machine: named states each hold a clip, and
 * triggers or a finished clip lead to the next state. Enabled animators stand in a shared registry
 * that TickAll walks, handing each one the scaled or unscaled frame time. Advance takes a pending
 * trigger, then moves through the current clip in stretches, writing the pose of each stretch
 * before firing its events. Event handlers may switch state or disable the object in the middle of
 * this, which a generation counter detects. Controllers read from JSON are checked as a whole
 * before they are added to an animator.
 */
#include "engine/Animator.h"

#include <unordered_map>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/AnimationClip.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/TweenSystem.h"

namespace engine {

// States refer to each other by name, resolved when needed, so they can be added in any order.
// Each is allocated on its own, which keeps current_ valid while the list of states grows.
struct Animator::State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;
    std::string next;
};

struct Animator::Transition {
    std::string from;  // empty: any state
    std::string trigger;
    std::string to;
};

namespace {

std::vector<Animator*>& Registry()
{
    // Never destroyed: animators of objects still alive at exit unregister from it
    // while the world itself is torn down, after ordinary statics are gone.
    static auto* animators = new std::vector<Animator*>();
    return *animators;
}
// Depth of running TickAll calls. While it is above zero, registry slots may be emptied but not
// removed.
int ticking = 0;
// A longer chain in one frame means zero-length states leading to each other.
constexpr int kMaxStepsPerFrame = 64;

} // namespace

Animator::Animator() { TweenSystem::EnsureRegistered(); }

Animator::~Animator() { Unregister(); }

void Animator::Register()
{
    if (registered_) return;
    registered_ = true;
    Registry().push_back(this);
}

// During a tick the slot is only set to null, because erasing it would shift the later animators
// and make the running loop skip one. TickAll removes the empty slots at the end. Repeated calls
// do nothing, so both disabling and destruction may call it.
void Animator::Unregister()
{
    if (!registered_) return;
    registered_ = false;
    auto& all = Registry();
    auto it = std::find(all.begin(), all.end(), this);
    if (it == all.end()) return;
    if (ticking > 0)
        *it = nullptr;
    else
        all.erase(it);
}

void Animator::TickAll()
{
    auto& all = Registry();
    ticking++;
    // The count is fixed at the start: with three animators registered, a fourth enabled by a
    // handler is first ticked by the next call. Access is by index because that registration may
    // reallocate the vector.
    const std::size_t count = all.size();
    for (std::size_t i = 0; i < count && i < all.size(); i++) {
        Animator* a = all[i];
        if (!a || !a->isActiveAndEnabled()) continue;
        a->Advance(a->updateMode_ == UpdateMode::Unscaled ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
    // Only the outermost call compacts the list, since an outer loop may still be using its
    // indices.
    if (--ticking == 0) std::erase(all, nullptr);
}

// After a disable the default state starts over from its beginning. Play clears resetOnEnable_, so
// a state chosen while the object was disabled survives being enabled. If no default is known yet,
// current_ stays null and Advance looks for it again.
void Animator::OnEnable()
{
    Register();
    if (resetOnEnable_) {
        resetOnEnable_ = false;
        current_ = nullptr;
        if (State* s = FindState(defaultState_)) Play(s->name);
    }
}

void Animator::OnDisable()
{
    Unregister();
    // Triggers set before the disable must not fire when the object comes back.
    triggers_.clear();
    resetOnEnable_ = true;
}

void Animator::OnDestroy() { Unregister(); }

Animator& Animator::AddState(const std::string& name, AnimationClip clip, float speed, std::string next)
{
    return AddState(name, std::make_shared<const AnimationClip>(std::move(clip)), speed, std::move(next));
}

// Adding a name that exists replaces the contents of that state in place, so pointers to it remain
// valid. If it is the one playing, it restarts at 0, because the old position may have no meaning
// in the new clip.
Animator& Animator::AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip, float speed,
                             std::string next)
{
    // An empty clip stands in for null, so the rest of the class can use a state's clip without
    // checking it.
    if (!clip) clip = std::make_shared<const AnimationClip>();
    if (State* s = FindState(name)) {
        const bool playing = s == current_;
        s->clip = std::move(clip);
        s->speed = speed;
        s->next = std::move(next);
        if (playing) Enter(s, 0);
        return *this;
    }
    auto s = std::make_unique<State>();
    s->name = name;
    s->clip = std::move(clip);
    s->speed = speed;
    s->next = std::move(next);
    states_.push_back(std::move(s));
    // The first state added becomes the default until SetDefaultState names another.
    if (defaultState_.empty()) defaultState_ = name;
    return *this;
}

Animator& Animator::AddTransition(const std::string& from, const std::string& trigger, const std::string& to)
{
    // The wildcard is stored as an empty name, which TakeTriggerTransition reads as matching any
    // state.
    transitions_.push_back(std::make_unique<Transition>(Transition{from == "*" ? std::string() : from, trigger, to}));
    return *this;
}

Animator& Animator::SetDefaultState(const std::string& name)
{
    defaultState_ = name;
    return *this;
}

Animator::State* Animator::FindState(const std::string& name)
{
    for (auto& s : states_)
        if (s->name == name) return s.get();
    return nullptr;
}

const Animator::State* Animator::FindState(const std::string& name) const
{
    for (auto& s : states_)
        if (s->name == name) return s.get();
    return nullptr;
}

bool Animator::HasState(const std::string& name) const { return FindState(name) != nullptr; }

bool Animator::IsInState(const std::string& name) const { return current_ && current_->name == name; }

const std::string& Animator::currentStateName() const
{
    static const std::string none;
    return current_ ? current_->name : none;
}

// The whole part counts finished loops and the fraction is the place in the current one: two loops
// done and 0.1 s into a 0.4 s clip give 2.25. A clip of no length counts as complete, which also
// avoids dividing by zero.
float Animator::normalizedTime() const
{
    if (!current_) return 0;
    const float len = current_->clip->length();
    if (len <= 0) return 1;
    return static_cast<float>(loopsDone_) + time_ / len;
}

bool Animator::isPlaying() const { return current_ && (current_->clip->loop() || !finished_); }

// Resets everything that belongs to one run of a state. fresh_ makes events at exactly the
// starting time fire on the next advance. The generation changes even when the same state is
// entered again, so a restart from a handler is noticed too.
void Animator::Enter(State* state, float time)
{
    current_ = state;
    time_ = time;
    loopsDone_ = 0;
    fresh_ = true;
    finished_ = false;
    endApplied_ = false;
    generation_++;
}

// Restarts the state even if it is already playing, and writes the pose at once so the object does
// not show its old pose until the next tick. Starting a 0.4 s clip at 0.5 places it at 0.2 s:
// earlier events are skipped, and none fire during this call. An unknown name leaves the current
// state running.
void Animator::Play(const std::string& state, float normalizedTime)
{
    State* s = FindState(state);
    if (!s) {
        Log::Warning("animator on " + gameObject().name() + " has no state \"" + state + "\"");
        return;
    }
    resetOnEnable_ = false;
    const float len = s->clip->length();
    Enter(s, Clamp01(normalizedTime) * len);
    s->clip->Sample(gameObject(), time_);
}

bool Animator::PlayIfHas(const std::string& state, float normalizedTime)
{
    if (!HasState(state)) return false;
    Play(state, normalizedTime);
    return true;
}

// A trigger is kept once however often it is set, and it waits until a transition uses it, it is
// reset, or the object is disabled.
void Animator::SetTrigger(const std::string& trigger)
{
    if (std::find(triggers_.begin(), triggers_.end(), trigger) == triggers_.end()) triggers_.push_back(trigger);
}

void Animator::ResetTrigger(const std::string& trigger) { std::erase(triggers_, trigger); }

// The oldest trigger is tried first, against the transitions in the order they were added. A
// trigger with no usable transition from the current state stays pending. At most one is taken per
// call, so two waiting triggers need two advances.
bool Animator::TakeTriggerTransition()
{
    for (std::size_t i = 0; i < triggers_.size(); i++)
        for (auto& t : transitions_) {
            if (t->trigger != triggers_[i]) continue;
            if (!t->from.empty() && !IsInState(t->from)) continue;
            State* to = FindState(t->to);
            if (!to) continue;
            // Only the trigger that led to a transition is used up. The erase disturbs the outer
            // loop, hence the immediate return.
            triggers_.erase(triggers_.begin() + static_cast<std::ptrdiff_t>(i));
            Enter(to, 0);
            return true;
        }
    return false;
}

// True when a handler entered any state, or disabled the object or this component, since the given
// generation was noted.
bool Animator::Interrupted(unsigned generation) const
{
    return generation != generation_ || !isActiveAndEnabled();
}

// Fires the events after from, up to and including to; from itself counts only for a fresh start.
// Advancing 0 to 0.1 and then 0.1 to 0.3 thus fires an event at 0.1 once. Returns true when a
// handler interrupted playback, and the caller must then leave time_ and the flags alone, as they
// may already describe another state.
bool Animator::FireEvents(float from, float to, bool includeFrom)
{
    // Shared by all animators, so each missing handler name is reported once and not on every
    // loop.
    static std::set<std::string> unanswered;
    const unsigned generation = generation_;
    // Copy: a handler may replace the state (and its clip) under us.
    const std::shared_ptr<const AnimationClip> clip = current_->clip;
    for (auto& e : clip->events()) {
        if (e.time < from || (e.time == from && !includeFrom)) continue;
        // Relies on the clip keeping its events sorted by time.
        if (e.time > to) break;
        if (!gameObject().SendMessage(e.handler) && unanswered.insert(e.handler).second)
            Log::Warning("no handler \"" + e.handler + "\" on " + gameObject().name() + " for an animation event");
        if (Interrupted(generation)) return true;
    }
    return false;
}

// One frame can cover several loops or a chain of states, so the time is used up piece by piece.
// The number of pieces is capped, and time still left at the cap is dropped.
void Animator::Advance(float seconds)
{
    if (!current_) {
        State* s = FindState(defaultState_);
        if (!s) return;
        Enter(s, 0);
    }
    // Taken before any time is spent, so the new state receives the whole frame at its own speed.
    TakeTriggerTransition();
    // A negative product is raised to zero: the animation then stands still and does not run
    // backwards.
    float remaining = std::max(0.f, seconds * speed_ * current_->speed);
    // The pose of each stretch is written before its events run, so a closing handler
    // finds the object in its final pose.
    for (int step = 0; step < kMaxStepsPerFrame; step++) {
        const std::shared_ptr<const AnimationClip> held = current_->clip;  // handlers may replace it
        const AnimationClip& clip = *held;
        const float len = clip.length();
        if (clip.loop()) {
            // A looping clip without length would never use up the time. It writes its single pose
            // each frame and fires its events only on the first one.
            if (len <= 0) {
                clip.Sample(gameObject(), 0);
                if (fresh_ && FireEvents(0, 0, true)) return;
                fresh_ = false;
                break;
            }
            const float end = time_ + remaining;
            if (end < len) {
                clip.Sample(gameObject(), end);
                if (FireEvents(time_, end, fresh_)) return;
                fresh_ = false;
                time_ = end;
                break;
            }
            // The loop ends within this advance: its last events, then the next loop.
            clip.Sample(gameObject(), len);
            if (FireEvents(time_, len, fresh_)) return;
            // Example: in a 0.4 s loop at 0.3 with 0.25 to go, end is 0.55. The pose and events
            // run up to 0.4, and the remaining 0.15 is played from the start of the next loop.
            remaining = end - len;
            time_ = 0;
            loopsDone_++;
            fresh_ = step < kMaxStepsPerFrame - 1;
            continue;
        }
        // A finished clip has written its end pose once and then leaves the object alone.
        if (finished_ && endApplied_) break;
        const float end = std::min(time_ + remaining, len);
        // Negative while the clip has not reached its end; it is used only after the check below
        // has passed.
        const float leftover = time_ + remaining - len;
        clip.Sample(gameObject(), end);
        // Set before the events run, because after an interruption these flags belong to whatever
        // the handler started.
        endApplied_ = end >= len;
        if (FireEvents(time_, end, fresh_)) return;
        fresh_ = false;
        time_ = end;
        if (time_ < len) break;
        finished_ = true;
        // A missing or unnamed next state leaves the animator resting on the finished one.
        State* next = current_->next.empty() ? nullptr : FindState(current_->next);
        if (!next) break;
        // The time left over carries into the next state, at that state's own speed.
        const float previousSpeed = current_->speed;
        // Enter changes current_, so the old speed is read first. Dividing by it turns the
        // leftover back into time without state speed: 0.05 left at speed 2 becomes 0.025 for a
        // next state at speed 1. A speed of 0 passes nothing on, which also avoids the division.
        Enter(next, 0);
        remaining = previousSpeed > 0 ? std::max(0.f, leftover) / previousSpeed * current_->speed : 0.f;
    }
}

// A controller as read: what Load adds to an animator.
struct Animator::Controller {
    struct Step {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        float speed = 1;
        std::string next;
    };
    struct Link {
        std::string from, trigger, to;
    };
    std::vector<Step> states;
    std::vector<Link> transitions;
    std::string defaultName;
    // Left empty when the controller does not mention them, so that Load keeps the animator's own
    // settings.
    std::optional<UpdateMode> mode;
    std::optional<float> speed;
    bool readsClipFiles = false;  // a state names a clip resource
};

// The text is loaded on every call and compared with the cached copy, so a changed file is parsed
// anew. Animators that load the same controller share its clips, which are const.
bool Animator::LoadResource(const std::string& resourcePath)
{
    auto text = Resources::LoadText(resourcePath);
    if (!text) {
        Log::Warning("animator controller \"" + resourcePath + "\" not found");
        return false;
    }
    // Many figures share one controller file: read it once while its text stays the same.
    struct Parsed {
        std::string text;
        nlohmann::json tree;
        std::shared_ptr<const Controller> controller;
    };
    static std::unordered_map<std::string, Parsed> cache;
    auto it = cache.find(resourcePath);
    if (it == cache.end() || it->second.text != *text) {
        nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
        // LoadJson parses the text again and fails the same way; it is called for its warning, and
        // nothing is cached.
        if (j.is_discarded() || !j.is_object()) return LoadJson(*text);
        auto controller = ReadController(j);
        it = cache.insert_or_assign(resourcePath, Parsed{std::move(*text), std::move(j), std::move(controller)}).first;
    }
    // No shared controller exists when the file names clip resources or could not be read on its
    // own. The cached tree is then read against this animator, which also reports any error.
    if (it->second.controller) {
        Load(*it->second.controller);
        return true;
    }
    return LoadParsed(it->second.tree);
}

bool Animator::LoadJson(std::string_view text)
{
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Warning("animator controller for " + gameObject().name() + ": not a JSON object");
        return false;
    }
    return LoadParsed(j);
}

// Reads without an animator, so the result suits any of them. A controller that names clip files
// is refused, because sharing it would hide later changes to those files.
std::shared_ptr<const Animator::Controller> Animator::ReadController(const nlohmann::json& controller)
{
    auto out = std::make_shared<Controller>();
    std::string why;
    if (!Read(controller, nullptr, *out, why) || out->readsClipFiles) return nullptr;
    return out;
}

// Everything is read into a local controller first, so a bad one leaves the animator as it was.
bool Animator::LoadParsed(const nlohmann::json& j)
{
    Controller controller;
    std::string why;
    if (!Read(j, this, controller, why)) {
        Log::Warning("animator controller for " + gameObject().name() + ": " + why);
        return false;
    }
    Load(controller);
    return true;
}

// States of an existing name are replaced, while transitions are appended to those already there.
// Nothing starts playing here; an animator without a current state enters its default on the next
// advance.
void Animator::Load(const Controller& c)
{
    for (auto& p : c.states) AddState(p.name, p.clip, p.speed, p.next);
    for (auto& t : c.transitions) AddTransition(t.from, t.trigger, t.to);
    if (!c.defaultName.empty()) SetDefaultState(c.defaultName);
    if (c.mode) updateMode_ = *c.mode;
    if (c.speed) speed_ = *c.speed;
}

// Fills out step by step and stops at the first error with the reason in why, so out must not be
// used after a failure. A null into means that only names from this controller count as known.
bool Animator::Read(const nlohmann::json& j, const Animator* into, Controller& out, std::string& why)
{
    auto fail = [&why](const std::string& reason) {
        why = reason;
        return false;
    };
    if (!j.is_object()) return fail("not a JSON object");
    auto& states = out.states;
    if (j.contains("states")) {
        if (!j["states"].is_array()) return fail("\"states\" is a list");
        for (auto& js : j["states"]) {
            if (!js.is_object() || !js.contains("name") || !js["name"].is_string()) return fail("a state needs a \"name\"");
            Controller::Step p;
            p.name = js["name"].get<std::string>();
            if (js.contains("speed")) {
                if (!js["speed"].is_number()) return fail(p.name + ": \"speed\" is a number");
                p.speed = js["speed"].get<float>();
            }
            if (js.contains("next")) {
                if (!js["next"].is_string()) return fail(p.name + ": \"next\" is a state name");
                p.next = js["next"].get<std::string>();
            }
            std::string clipWhy;
            std::optional<AnimationClip> clip;
            if (js.contains("clip")) {
                if (!js["clip"].is_string()) return fail(p.name + ": \"clip\" is a resource path");
                out.readsClipFiles = true;
                auto loaded = Resources::LoadText(js["clip"].get<std::string>());
                if (!loaded) return fail(p.name + ": clip \"" + js["clip"].get<std::string>() + "\" not found");
                clip = AnimationClip::FromJsonText(*loaded, &clipWhy);
            } else {
                // An inline clip has its tracks, events, loop and length directly in the state
                // object, beside name and speed.
                clip = AnimationClip::FromJson(js, &clipWhy);
            }
            if (!clip) return fail(p.name + ": " + clipWhy);
            p.clip = std::make_shared<const AnimationClip>(std::move(*clip));
            states.push_back(std::move(p));
        }
    }
    // Without the animator it goes to, only its own states are known: a controller that
    // names others is read again against the animator.
    auto known = [&](const std::string& name) {
        if (into && into->HasState(name)) return true;
        for (auto& p : states)
            if (p.name == name) return true;
        return false;
    };
    // Checked only after all states are read, so a state may name one that comes later in the
    // list.
    for (auto& p : states)
        if (!p.next.empty() && !known(p.next)) return fail(p.name + ": unknown next state \"" + p.next + "\"");
    if (j.contains("transitions")) {
        if (!j["transitions"].is_array()) return fail("\"transitions\" is a list");
        for (auto& jt : j["transitions"]) {
            if (!jt.is_object() || !jt.contains("trigger") || !jt["trigger"].is_string() || !jt.contains("to") ||
                !jt["to"].is_string())
                return fail("a transition needs a \"trigger\" and a \"to\"");
            // A missing "from" gives an empty name, which means the same as "*".
            Controller::Link t{jt.value("from", std::string()), jt["trigger"].get<std::string>(), jt["to"].get<std::string>()};
            if (!known(t.to)) return fail("transition to unknown state \"" + t.to + "\"");
            if (!t.from.empty() && t.from != "*" && !known(t.from))
                return fail("transition from unknown state \"" + t.from + "\"");
            out.transitions.push_back(std::move(t));
        }
    }
    if (j.contains("default")) {
        if (!j["default"].is_string() || !known(j["default"].get<std::string>())) return fail("unknown default state");
        out.defaultName = j["default"].get<std::string>();
    }
    if (j.contains("updateMode")) {
        // A value that is not a string becomes empty text here and so fails like an unknown mode.
        const std::string m = j["updateMode"].is_string() ? j["updateMode"].get<std::string>() : std::string();
        if (m == "unscaled")
            out.mode = UpdateMode::Unscaled;
        else if (m == "scaled" || m == "normal")
            out.mode = UpdateMode::Scaled;
        else
            return fail("\"updateMode\" is \"scaled\" or \"unscaled\"");
    }
    if (j.contains("speed")) {
        if (!j["speed"].is_number()) return fail("\"speed\" is a number");
        out.speed = j["speed"].get<float>();
    }
    return true;
}

} // namespace engine
