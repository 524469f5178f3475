#pragma once
// A clip of keyframed tracks (local position, scale, rotation, alpha, picture, active flag)
// on an object or a child by path, with events that call a named handler at given times.
// Built in code:
//
//   AnimationClip clip;
//   clip.Scale("Main", {{0, {0, 0, 1}}, {0.3f, {1, 1, 1}, Ease::OutBack}}).Event(0.3f, "StopTime");
//
// or read from JSON (see FromJsonText). A key's ease shapes the segment that ends at it.
#include <optional>

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Ease.h"
#include "engine/Math.h"

namespace engine {

class Object;

struct VecKey {
    float time = 0;
    Vec3 value;
    engine::Ease ease = Ease::Linear;
};

struct FloatKey {
    float time = 0;
    float value = 0;
    engine::Ease ease = Ease::Linear;
};

struct SpriteKey {
    float time = 0;
    std::string sprite;  // resource path
};

struct ActiveKey {
    float time = 0;
    bool active = true;
};

class AnimationClip {
public:
    enum class Property { Position, Scale, Rotation, Alpha, Sprite, Active };

    struct Key {
        float time = 0;
        Vec3 value;  // scalar tracks use x; Active uses x != 0
        engine::Ease ease = Ease::Linear;
        std::string sprite;
    };
    struct Track {
        std::string path;  // child path from the animated object; empty for the object itself
        Property property = Property::Position;
        unsigned axes = 7;  // position and scale: bit 0 x, bit 1 y, bit 2 z
        bool includeChildren = false;  // alpha of the whole subtree
        std::vector<Key> keys;  // sorted by time
    };
    struct TimedEvent {
        float time = 0;
        std::string handler;
    };

    AnimationClip& Position(const std::string& path, std::vector<VecKey> keys, unsigned axes = 7);
    AnimationClip& Scale(const std::string& path, std::vector<VecKey> keys, unsigned axes = 7);
    AnimationClip& Rotation(const std::string& path, std::vector<FloatKey> keys);
    AnimationClip& Alpha(const std::string& path, std::vector<FloatKey> keys, bool includeChildren = false);
    AnimationClip& Sprite(const std::string& path, std::vector<SpriteKey> keys);
    AnimationClip& Active(const std::string& path, std::vector<ActiveKey> keys);
    // Calls Object::SendMessage(handler) on the animated object when the clip reaches time.
    AnimationClip& Event(float time, std::string handler);
    AnimationClip& SetLoop(bool loop);
    // At least the last key or event time.
    AnimationClip& SetLength(float seconds);
    AnimationClip& AddTrack(Track track);

    bool loop() const { return loop_; }
    float length() const;
    const std::vector<Track>& tracks() const { return tracks_; }
    // Sorted by time.
    const std::vector<TimedEvent>& events() const { return events_; }

    // Writes the pose at time t to root and its children.
    void Sample(Object& root, float t) const;
    // Value of a track at time t (sprite and active tracks: the last key at or before t).
    static const Key* StepKey(const Track& track, float t);
    static Vec3 SampleValue(const Track& track, float t);

    // JSON form of a clip:
    //   {"loop": false, "length": 0.4,
    //    "tracks": [{"path": "Main", "property": "scale",
    //                "keys": [{"time": 0, "value": [0, 0, 1]}, {"time": 0.4, "value": [1, 1, 1], "ease": "easeOutBack"}]},
    //               {"property": "position.y", "keys": [{"time": 0, "value": 260}]},
    //               {"property": "alpha", "children": true, "keys": [...]},
    //               {"path": "Icon", "property": "sprite", "keys": [{"time": 0, "value": "Farm/Images/x"}]},
    //               {"path": "Glow", "property": "active", "keys": [{"time": 0.2, "value": false}]}],
    //    "events": [{"time": 0.4, "handler": "InVisible"}]}
    // Properties: position, position.x/.y/.z, scale, scale.x/.y/.z, rotation, alpha, sprite, active.
    // nullopt (and a reason in error) when the text is not such a clip.
    static std::optional<AnimationClip> FromJsonText(std::string_view text, std::string* error = nullptr);
    // The same from an already parsed tree (layout files hold their clips inline).
    static std::optional<AnimationClip> FromJson(const nlohmann::json& j, std::string* error = nullptr);

private:
    friend class Animator;
    void SortEvents();
    bool loop_ = false;
    float length_ = 0;
    std::vector<Track> tracks_;
    std::vector<TimedEvent> events_;
};

} // namespace engine
