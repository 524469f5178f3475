#include "presentation/PresentationStateFields.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Object.h"
#include "engine/StateRegistry.h"
#include "presentation/AudioControl.h"

using Json = nlohmann::json;

namespace {
bool ReadSwitch(const Json& v, bool& out, std::string& error)
{
    if (v.is_boolean()) {
        out = v.get<bool>();
        return true;
    }
    if (v.is_number_integer() && (v.get<long long>() == 0 || v.get<long long>() == 1)) {
        out = v.get<long long>() == 1;
        return true;
    }
    error = "expected true or false";
    return false;
}
} // namespace

void RegisterPresentationStateFields()
{
    engine::StateRegistry::RegisterField(
        "audio.soundEnable", [] { return Json(AudioControl::soundEnable); },
        [](const Json& v, std::string& e) {
            bool on = false;
            if (!ReadSwitch(v, on, e)) return false;
            on ? AudioControl::ResumeAllSound() : AudioControl::StopAllSound();
            return true;
        });
    engine::StateRegistry::RegisterField(
        "audio.musicEnable", [] { return Json(AudioControl::musicEnable); },
        [](const Json& v, std::string& e) {
            bool on = false;
            if (!ReadSwitch(v, on, e)) return false;
            on ? AudioControl::ResumeAllMusic() : AudioControl::StopAllMusic();
            return true;
        });
    engine::StateRegistry::RegisterField("audio.instances", [] {
        std::vector<std::string> names;
        for (const std::string& tag : {AudioControl::tag_sound_playing, AudioControl::tag_music_playing})
            for (engine::Object* o : engine::Object::FindObjectsWithTag(tag)) names.push_back(o->name());
        std::sort(names.begin(), names.end());
        return Json(names);
    });
}
