/*
 * Gives the state registry named access to the audio switches and the playing instances. Reads
 * return the current values as JSON. A write to a switch goes through AudioControl's stop and
 * resume calls instead of setting the flag directly, so playing instances follow it.
 */
#include "presentation/PresentationStateFields.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Object.h"
#include "engine/StateRegistry.h"
#include "engine/StateValue.h"
#include "presentation/AudioControl.h"

using Json = nlohmann::json;

namespace {
} // namespace

void RegisterPresentationStateFields()
{
    engine::StateRegistry::RegisterField(
        "audio.soundEnable", [] { return Json(AudioControl::soundEnable); },
        [](const Json& v, std::string& e) {
            bool on = false;
            // A value that can't be read as a bool returns here, before any sound is touched.
            if (!engine::StateValue::ReadBool(v, on, e)) return false;
            on ? AudioControl::ResumeAllSound() : AudioControl::StopAllSound();
            return true;
        });
    engine::StateRegistry::RegisterField(
        "audio.musicEnable", [] { return Json(AudioControl::musicEnable); },
        [](const Json& v, std::string& e) {
            bool on = false;
            if (!engine::StateValue::ReadBool(v, on, e)) return false;
            on ? AudioControl::ResumeAllMusic() : AudioControl::StopAllMusic();
            return true;
        });
    // No writer is passed, which leaves this field read only.
    engine::StateRegistry::RegisterField("audio.instances", [] {
        std::vector<std::string> names;
        for (const std::string& tag : {AudioControl::tag_sound_playing, AudioControl::tag_music_playing})
            for (engine::Object* o : engine::Object::FindObjectsWithTag(tag)) names.push_back(o->name());
        // Sorting makes the result independent of the order in which objects are found.
        std::sort(names.begin(), names.end());
        return Json(names);
    });
}
