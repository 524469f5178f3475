#pragma once
// Plays named states on its object. A state is a clip (AnimationClip) with a speed and,
// for a clip that does not loop, an optional "next" state entered when it ends. Triggers
// move between states through transitions (from state, trigger → to state; from "" means
// any state). As on the platform, a trigger stays set until a transition uses it or
// ResetTrigger clears it. Clip events call Object::SendMessage(handler) on the animated
// object: a closing state with an event at its end is how a panel's closing work runs.
//
// Animators advance after routines and tweens, by scaled time or, in Unscaled mode, by
// real frame time. An animator that is disabled or whose object is inactive stands still;
// when it becomes active again it restarts its default state (unless Play was called
// meanwhile). Each advance fires every event passed, even when one frame jumps over
// several, and a looping state fires its events on every loop.
#include <memory>

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace engine {

class AnimationClip;

class Animator : public Component {
public:
    enum class UpdateMode { Scaled, Unscaled };

    Animator();
    ~Animator() override;

    // The first state added is the default one unless SetDefaultState names another.
    Animator& AddState(const std::string& name, AnimationClip clip, float speed = 1, std::string next = {});
    Animator& AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip, float speed = 1,
                       std::string next = {});
    Animator& AddTransition(const std::string& from, const std::string& trigger, const std::string& to);
    Animator& SetDefaultState(const std::string& name);

    // Controller in JSON:
    //   {"default": "Nomal", "updateMode": "unscaled", "speed": 1,
    //    "states": [{"name": "Visible", "speed": 1, "next": "Nomal", <clip members of AnimationClip>},
    //               {"name": "Nomal", "clip": "Anim/Common/Idle"}],   // a clip resource of its own
    //    "transitions": [{"from": "Nomal", "trigger": "Collape", "to": "Collape"}]}
    // Adds to what the animator has; false (and the reason logged) when the text is not valid.
    bool LoadJson(std::string_view text);
    bool LoadParsed(const nlohmann::json& controller);
    // The controller from a text resource ("Anim/PanelPause" → data/Anim/PanelPause.json).
    bool LoadResource(const std::string& resourcePath);
    // A controller read once and loaded into many animators. Null when it is not valid or
    // depends on where it goes (clip files, states the animator already has): LoadParsed
    // reads those each time and logs why one fails.
    struct Controller;
    static std::shared_ptr<const Controller> ReadController(const nlohmann::json& controller);
    void Load(const Controller& controller);

    // Starts the state at normalizedTime (0..1) of its clip and applies its pose at once.
    // An unknown name is logged and changes nothing.
    void Play(const std::string& state, float normalizedTime = 0);
    // Plays the state only when the controller has one by that name (nothing logged when
    // not): true when it started. Panels and effects whose clips are optional use it.
    bool PlayIfHas(const std::string& state, float normalizedTime = 0);
    void SetTrigger(const std::string& trigger);
    void ResetTrigger(const std::string& trigger);
    bool HasState(const std::string& name) const;
    bool IsInState(const std::string& name) const;
    const std::string& currentStateName() const;
    // Loops done plus the fraction of the current one; 1 when a non-looping clip has ended.
    float normalizedTime() const;
    // True while the current state still runs (a looping one always).
    bool isPlaying() const;

    void SetSpeed(float speed) { speed_ = speed; }
    float speed() const { return speed_; }
    void SetUpdateMode(UpdateMode mode) { updateMode_ = mode; }
    UpdateMode updateMode() const { return updateMode_; }

    // Advances by seconds of animation time (before speeds); the system calls it every frame.
    void Advance(float seconds);
    // Advances every enabled animator on an active object by its frame time.
    static void TickAll();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct State;
    struct Transition;
    State* FindState(const std::string& name);
    const State* FindState(const std::string& name) const;
    bool TakeTriggerTransition();
    void Enter(State* state, float time);
    bool FireEvents(float from, float to, bool includeFrom);
    bool Interrupted(unsigned generation) const;
    void Register();
    void Unregister();
    static bool Read(const nlohmann::json& controller, const Animator* into, Controller& out, std::string& why);

    std::vector<std::unique_ptr<State>> states_;
    std::vector<std::unique_ptr<Transition>> transitions_;
    std::vector<std::string> triggers_;
    std::string defaultState_;
    State* current_ = nullptr;
    float time_ = 0;
    int loopsDone_ = 0;
    bool fresh_ = false;     // time-0 events not yet fired
    bool finished_ = false;
    bool endApplied_ = false;  // a finished clip writes its end pose once, then leaves the object alone
    bool resetOnEnable_ = false;
    bool registered_ = false;
    unsigned generation_ = 0;  // bumped by every Enter, so an event that switches state stops the old one
    float speed_ = 1;
    UpdateMode updateMode_ = UpdateMode::Scaled;
};

} // namespace engine
