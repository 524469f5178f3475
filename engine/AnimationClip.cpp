/*
 * Builds keyframed clips, through chained calls or from JSON, and writes their pose at a given
 * time onto an object and its children. Both routes bring every track's keys into one common form
 * and pass through AddTrack, which sorts them by time, an order the lookups and the length depend
 * on. Sample then walks the tracks, finds each target by its path, and either blends between two
 * neighbouring keys or holds the latest one. A clip keeps no playback position: the caller
 * supplies the time, and the stored events are fired by the animator, not by Sample.
 */
#include "engine/AnimationClip.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Object.h"
#include "engine/TweenSystem.h"
#include "engine/Tintable.h"

namespace engine {
namespace {

// Stable, so keys with equal times keep the order they were given in. This allows a jump: after an
// earlier key, values 1 and then 5 both at 0.2 blend towards 1, and from 0.2 on the track
// continues from 5.
void SortKeys(std::vector<AnimationClip::Key>& keys)
{
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
}

AnimationClip::Track MakeTrack(const std::string& path, AnimationClip::Property property, unsigned axes)
{
    AnimationClip::Track t;
    t.path = path;
    t.property = property;
    t.axes = axes;
    return t;
}

// Each set bit takes that axis from value, each clear bit keeps current. With axes 2 only y
// changes, so separate x and y tracks can drive one object without undoing each other.
Vec3 Masked(Vec3 current, Vec3 value, unsigned axes)
{
    return {axes & 1 ? value.x : current.x, axes & 2 ? value.y : current.y, axes & 4 ? value.z : current.z};
}

} // namespace

// Tracks are sampled in the order they are added, so of two that write the same property and axis,
// the later one wins.
AnimationClip& AnimationClip::AddTrack(Track track)
{
    SortKeys(track.keys);
    tracks_.push_back(std::move(track));
    return *this;
}

AnimationClip& AnimationClip::Position(const std::string& path, std::vector<VecKey> keys, unsigned axes)
{
    Track t = MakeTrack(path, Property::Position, axes);
    for (auto& k : keys) t.keys.push_back({k.time, k.value, k.ease, {}});
    return AddTrack(std::move(t));
}

AnimationClip& AnimationClip::Scale(const std::string& path, std::vector<VecKey> keys, unsigned axes)
{
    Track t = MakeTrack(path, Property::Scale, axes);
    for (auto& k : keys) t.keys.push_back({k.time, k.value, k.ease, {}});
    return AddTrack(std::move(t));
}

// The angle travels in x so that rotation can share SampleValue with the vector tracks; y and z
// are not read.
AnimationClip& AnimationClip::Rotation(const std::string& path, std::vector<FloatKey> keys)
{
    Track t = MakeTrack(path, Property::Rotation, 7);
    for (auto& k : keys) t.keys.push_back({k.time, {k.value, 0, 0}, k.ease, {}});
    return AddTrack(std::move(t));
}

AnimationClip& AnimationClip::Alpha(const std::string& path, std::vector<FloatKey> keys, bool includeChildren)
{
    Track t = MakeTrack(path, Property::Alpha, 7);
    t.includeChildren = includeChildren;
    for (auto& k : keys) t.keys.push_back({k.time, {k.value, 0, 0}, k.ease, {}});
    return AddTrack(std::move(t));
}

// Pictures cannot be blended, so the value stays empty and the Linear ease is only a filler that
// StepKey ignores.
AnimationClip& AnimationClip::Sprite(const std::string& path, std::vector<SpriteKey> keys)
{
    Track t = MakeTrack(path, Property::Sprite, 7);
    for (auto& k : keys) t.keys.push_back({k.time, {}, Ease::Linear, k.sprite});
    return AddTrack(std::move(t));
}

AnimationClip& AnimationClip::Active(const std::string& path, std::vector<ActiveKey> keys)
{
    Track t = MakeTrack(path, Property::Active, 7);
    for (auto& k : keys) t.keys.push_back({k.time, {k.active ? 1.f : 0.f, 0, 0}, Ease::Linear, {}});
    return AddTrack(std::move(t));
}

// Re-sorting after every insertion lets calls come in any order, while length() can still take the
// last event as the latest.
AnimationClip& AnimationClip::Event(float time, std::string handler)
{
    events_.push_back({time, std::move(handler)});
    SortEvents();
    return *this;
}

void AnimationClip::SortEvents()
{
    std::stable_sort(events_.begin(), events_.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
}

AnimationClip& AnimationClip::SetLoop(bool loop)
{
    loop_ = loop;
    return *this;
}

AnimationClip& AnimationClip::SetLength(float seconds)
{
    length_ = seconds;
    return *this;
}

// Computed on every call from the set length, the last key of each track and the last event,
// whichever is greatest. With a set length of 0.4, a last key at 0.3 and an event at 0.5 the
// result is 0.5, so no key or event lies beyond the end.
float AnimationClip::length() const
{
    float len = length_;
    for (auto& t : tracks_)
        if (!t.keys.empty()) len = std::max(len, t.keys.back().time);
    if (!events_.empty()) len = std::max(len, events_.back().time);
    return len;
}

// Starts from the first key, so a time before it already yields that key. Null comes back only for
// a track without keys. Of several keys at the same time the last one wins.
const AnimationClip::Key* AnimationClip::StepKey(const Track& track, float t)
{
    const Key* found = track.keys.empty() ? nullptr : &track.keys.front();
    for (auto& k : track.keys)
        if (k.time <= t) found = &k;
    return found;
}

// Times outside the keys hold the first or last value; nothing is extrapolated. An empty track
// gives a zero vector, which is why Sample skips such tracks before writing anything.
Vec3 AnimationClip::SampleValue(const Track& track, float t)
{
    if (track.keys.empty()) return {};
    if (t <= track.keys.front().time) return track.keys.front().value;
    for (std::size_t i = 1; i < track.keys.size(); i++) {
        const Key& b = track.keys[i];
        // The first key later than t closes the segment, so the key before it is at or before t.
        if (t >= b.time) continue;
        const Key& a = track.keys[i - 1];
        const float span = b.time - a.time;
        // Example: with keys 10 at 0.1 and 20 at 0.5, t = 0.2 gives the fraction 0.1 / 0.4 = 0.25,
        // and a linear ease yields 12.5. The eased fraction is not clamped here, so an ease such
        // as OutBack can carry the value past b before it settles.
        const float e = Evaluate(b.ease, span > 0 ? (t - a.time) / span : 1.f);
        return a.value + (b.value - a.value) * e;
    }
    return track.keys.back().value;
}

void AnimationClip::Sample(Object& root, float t) const
{
    for (auto& track : tracks_) {
        if (track.keys.empty()) continue;
        Object* target = &root;
        if (!track.path.empty()) {
            Transform* found = root.transform.Find(track.path);
            // A path that leads nowhere drops only this track; the others still apply, and no
            // warning is given.
            if (!found) continue;
            target = &found->gameObject();
        }
        Transform& tr = target->transform;
        switch (track.property) {
        case Property::Position: tr.localPosition = Masked(tr.localPosition, SampleValue(track, t), track.axes); break;
        case Property::Scale: tr.localScale = Masked(tr.localScale, SampleValue(track, t), track.axes); break;
        case Property::Rotation: tr.localRotation = SampleValue(track, t).x; break;
        case Property::Alpha: TweenSystem::SetAlpha(*target, SampleValue(track, t).x, track.includeChildren); break;
        case Property::Sprite:
            // The picture goes to every live Tintable on the target, since an object may carry
            // more than one; components already marked destroyed are passed over.
            if (const Key* k = StepKey(track, t))
                for (auto& c : target->components())
                    if (auto* tint = dynamic_cast<Tintable*>(c.get()); tint && !c->isDestroyed()) tint->SetSprite(k->sprite);
            break;
        case Property::Active:
            if (const Key* k = StepKey(track, t)) target->SetActive(k->value.x != 0);
            break;
        }
    }
}

namespace {

// Splits a name such as "position.y" into base "position" and axes 2. Without a suffix all three
// axes are set. Only position and scale accept a suffix, so "rotation.x" is refused.
bool ParseProperty(const std::string& name, AnimationClip::Property& property, unsigned& axes)
{
    using P = AnimationClip::Property;
    std::string base = name;
    axes = 7;
    if (auto dot = name.find('.'); dot != std::string::npos) {
        base = name.substr(0, dot);
        const std::string axis = name.substr(dot + 1);
        if (axis == "x") axes = 1;
        else if (axis == "y") axes = 2;
        else if (axis == "z") axes = 4;
        else return false;
        if (base != "position" && base != "scale") return false;
    }
    if (base == "position") property = P::Position;
    else if (base == "scale") property = P::Scale;
    else if (base == "rotation") property = P::Rotation;
    else if (base == "alpha") property = P::Alpha;
    else if (base == "sprite") property = P::Sprite;
    else if (base == "active") property = P::Active;
    else return false;
    return true;
}

// The track's property must be parsed before its keys, because it decides which kind of value is
// accepted. On failure the reason is left in why and the key may be half filled, so the caller has
// to drop it.
bool ParseKey(const nlohmann::json& j, const AnimationClip::Track& track, AnimationClip::Key& key, std::string& why)
{
    using P = AnimationClip::Property;
    if (!j.is_object() || !j.contains("time") || !j["time"].is_number() || !j.contains("value")) {
        why = "a key needs a number \"time\" and a \"value\"";
        return false;
    }
    key.time = j["time"].get<float>();
    const auto& v = j["value"];
    if (track.property == P::Sprite) {
        if (!v.is_string()) return why = "a sprite key's value is a resource path", false;
        key.sprite = v.get<std::string>();
    } else if (track.property == P::Active) {
        if (!v.is_boolean()) return why = "an active key's value is true or false", false;
        key.value.x = v.get<bool>() ? 1.f : 0.f;
    } else if (v.is_number()) {
        const float f = v.get<float>();
        // One number for a single axis fills that axis; for a whole vector, every axis.
        key.value = {f, f, f};
    } else if (v.is_array() && (v.size() == 2 || v.size() == 3) && (track.property == P::Position || track.property == P::Scale)) {
        for (auto& e : v)
            if (!e.is_number()) return why = "vector values are numbers", false;
        // A missing z becomes the neutral value of the property: [2, 3] reads as (2, 3, 1) for a
        // scale and (2, 3, 0) for a position.
        key.value = {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : (track.property == P::Scale ? 1.f : 0.f)};
    } else {
        why = "bad key value";
        return false;
    }
    if (j.contains("ease")) {
        // An ease that is not a string is treated like an unknown name, so both are refused
        // instead of falling back to Linear.
        auto e = j["ease"].is_string() ? EaseFromName(j["ease"].get<std::string>()) : std::nullopt;
        if (!e) return why = "unknown ease " + j["ease"].dump(), false;
        key.ease = *e;
    }
    return true;
}

} // namespace

std::optional<AnimationClip> AnimationClip::FromJsonText(std::string_view text, std::string* error)
{
    // The last argument turns parse exceptions off; bad text yields a discarded value, tested
    // next.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        if (error) *error = "not a JSON object";
        return std::nullopt;
    }
    return FromJson(j, error);
}

// Stops at the first problem and returns nothing, never a partial clip. Fields it does not know
// are ignored, which lets the animator pass a whole state object, with its name and speed, as an
// inline clip.
std::optional<AnimationClip> AnimationClip::FromJson(const nlohmann::json& j, std::string* error)
{
    auto fail = [error](std::string why) -> std::optional<AnimationClip> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (!j.is_object()) return fail("not a JSON object");
    AnimationClip clip;
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) return fail("\"loop\" is true or false");
        clip.loop_ = j["loop"].get<bool>();
    }
    if (j.contains("length")) {
        if (!j["length"].is_number()) return fail("\"length\" is a number");
        clip.length_ = j["length"].get<float>();
    }
    if (j.contains("tracks")) {
        if (!j["tracks"].is_array()) return fail("\"tracks\" is a list");
        for (auto& jt : j["tracks"]) {
            if (!jt.is_object() || !jt.contains("property") || !jt["property"].is_string())
                return fail("a track needs a \"property\"");
            Track track;
            const std::string prop = jt["property"].get<std::string>();
            if (!ParseProperty(prop, track.property, track.axes)) return fail("unknown property \"" + prop + "\"");
            if (jt.contains("path")) {
                if (!jt["path"].is_string()) return fail("a track's \"path\" is a text");
                track.path = jt["path"].get<std::string>();
            }
            // Anything but a literal true, including a number or a text, counts as false here and
            // is not an error.
            if (jt.contains("children")) track.includeChildren = jt["children"].is_boolean() && jt["children"].get<bool>();
            if (!jt.contains("keys") || !jt["keys"].is_array()) return fail("a track needs \"keys\"");
            for (auto& jk : jt["keys"]) {
                Key key;
                std::string why;
                if (!ParseKey(jk, track, key, why)) return fail(prop + ": " + why);
                track.keys.push_back(std::move(key));
            }
            clip.AddTrack(std::move(track));
        }
    }
    if (j.contains("events")) {
        if (!j["events"].is_array()) return fail("\"events\" is a list");
        for (auto& je : j["events"]) {
            if (!je.is_object() || !je.contains("time") || !je["time"].is_number() || !je.contains("handler") ||
                !je["handler"].is_string())
                return fail("an event needs a number \"time\" and a \"handler\"");
            clip.events_.push_back({je["time"].get<float>(), je["handler"].get<std::string>()});
        }
        // The events were appended directly, without Event(), so they are sorted once here before
        // the clip is handed out.
        clip.SortEvents();
    }
    return clip;
}

} // namespace engine
