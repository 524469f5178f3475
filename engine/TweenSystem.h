#pragma once
// The per-frame runner behind Tween and Animator: one world system that advances every
// tween, then every animator. Engine-internal; game code uses Tween and Animator.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Ease.h"
#include "engine/Math.h"

namespace engine {

class Object;

class TweenSystem {
public:
    enum class Property { Position, Scale, Rotation, Alpha, Value };

    struct Record {
        std::uint64_t id = 0;
        Property property = Property::Value;
        std::uint64_t target = 0;  // object id; 0 for value tweens
        std::uint64_t link = 0;
        unsigned axes = 7;         // bit 0 x, bit 1 y, bit 2 z
        bool relative = false;     // to holds a delta until the start
        bool fromSet = false;
        bool started = false;
        bool includeChildren = false;
        bool unscaled = false;
        bool pingPong = false;
        bool dead = false;
        Vec3 from, to;
        float duration = 0;
        float delay = 0;
        float elapsed = 0;
        int loops = 1;
        int played = 0;
        int createdFrame = 0;
        Ease ease = Ease::Linear;
        std::function<void(float)> setter;
        std::function<void()> onComplete;
    };

    // Registers the world system on first use.
    static void EnsureRegistered();
    static std::uint64_t Add(Record record);
    static Record* Find(std::uint64_t id);
    static void Tick();
    // Writes the value at eased progress e (0..1, may overshoot) to the target.
    static void Apply(Record& record, float e);
    static void Finish(std::uint64_t id, bool complete);
    static std::vector<Record>& Records();

    // Current value of a property on an object (start values) and writing one.
    static Vec3 Read(const Object& target, Property property);
    static void SetAlpha(Object& target, float alpha, bool includeChildren);
};

} // namespace engine
