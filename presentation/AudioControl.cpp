/*
 * Plays sounds in two ways: one-shots go through the player's own source, while sounds and music
 * that must loop or be stopped later get an object each, found again by a name built from the
 * clip's. The static D calls look the player up and do nothing while it does not exist. Both
 * switches are static and mirrored in PlayerPrefs; they reach the instances by tag, so an instance
 * started while its switch is off exists silently until the switch is resumed. The heart count and
 * its refill time are stored from here too.
 */
#include "presentation/AudioControl.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/StateTable.h"
#include "engine/StateValue.h"

#include <charconv>

#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PlayerPrefs.h"
#include "presentation/AudioControlHooks.h"

const std::vector<std::string>& AudioControl::GameClipNames()
{
    // Built on the first call. Callers must pass exactly these spellings, since clips are looked
    // up by the full name.
    static const std::vector<std::string> names = {
        "Click 1", "Canh bao button", "Het gio", "Thang", "Thua", "May moc chay", "Lo vi Song", "Bang chuyen",
        "Chon sp", "Kim cuong roi xuong", "Chat hang", "Cuoc dat", "Ga keu", "Lon keu", "Bo keu", "Ca boi",
        "Chim keu", "Cho sua", "Con vat keu bg", "Tieng gio", "Chuong gio", "Sao tien bay",
        "Noi chuyen (Phong the)", "Quay xo so", "Danh hieu moi", "Nhac menu", "Nhac nen 1", "Nhac nen 2"};
    return names;
}

AudioControl::AudioControl() : Audios(GameClipNames()) {}
AudioControl::AudioControl(std::vector<std::string> audios) : Audios(std::move(audios)) {}

engine::Object* AudioControl::CreatePlayer()
{
    // Name and tag are the same string: Instance() finds the player by name, Awake finds
    // duplicates by tag. The source is added first so that Awake can pick it up instead of making
    // one.
    engine::Object* o = engine::Object::Create(tag);
    o->SetTag(tag);
    o->AddComponent<engine::AudioSource>();
    o->AddComponent<AudioControl>();
    return o;
}

void AudioControl::Awake()
{
    // Tagged before the search, so this object is in the list as well and may itself be one of
    // those destroyed.
    gameObject().SetTag(tag);
    // A scene that brings its own copy must not add a second player: the first one stays.
    std::vector<engine::Object*> players = engine::Object::FindObjectsWithTag(tag);
    for (std::size_t i = 1; i < players.size(); ++i) engine::Object::Destroy(players[i]);
    // A duplicate leaves here with isPlayer_ still false, so its OnDestroy saves nothing.
    if (gameObject().isDestroyed()) return;
    isPlayer_ = true;

    source_ = GetComponent<engine::AudioSource>();
    if (!source_) source_ = gameObject().AddComponent<engine::AudioSource>();

    dictAudio.clear();
    for (const std::string& clip : Audios) {
        // A repeated name is logged and the first entry kept.
        if (!dictAudio.emplace(clip, clip).second) engine::Log::Error("AudioControl: clip \"" + clip + "\" listed twice");
    }
    engine::Object::DontDestroyOnLoad(&gameObject());

    LoadSwitches();

    std::string text = engine::PlayerPrefs::GetString(key_time_add_heart, "0");
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number that fits 32 bits: "1600" gives 1600, while an empty text,
    // "16x" or a larger number gives 0.
    time_add_heart = (ec == std::errc() && end == text.data() + text.size()) ? value : 0;
}

void AudioControl::Update()
{
    if (AudioControlHooks::ReturnToOrigin()) transform().localPosition = {0, 0, 0};
}

void AudioControl::OnDestroy()
{
    if (!isPlayer_) return;
    AudioControlHooks::SaveOnRunEnd();
}

// Returns null, after logging, for an unknown name. The pointer leads into dictAudio, which Awake
// clears and refills, so use it at once.
const std::string* AudioControl::Clip(const std::string& name) const
{
    auto it = dictAudio.find(name);
    if (it != dictAudio.end()) return &it->second;
    engine::Log::Error("AudioControl: no clip \"" + name + "\"");
    return nullptr;
}

void AudioControl::PlaySound(const std::string& audioName)
{
    if (!soundEnable) return;
    const std::string* clip = Clip(audioName);
    if (clip && source_) source_->PlayOneShot(*clip);
}

engine::Object* AudioControl::StartInstance(const std::string& objectName, const std::string& instanceTag,
                                            const std::string& clipName, bool loop, bool hold, float volume,
                                            bool enabled)
{
    // Starting an instance replaces the previous one of the same name.
    if (engine::Object* old = engine::Object::Find(objectName)) {
        // Destroying alone would let the old sound run on beside the new one until the object
        // goes.
        if (auto* s = old->GetComponent<engine::AudioSource>()) s->Stop();
        engine::Object::Destroy(old);
    }
    engine::Object* o = engine::Object::Create(objectName);
    auto* s = o->AddComponent<engine::AudioSource>();
    // An unknown clip is only logged: the object is still created, named and tagged, with no clip
    // set.
    if (const std::string* clip = Clip(clipName)) s->clip = *clip;
    s->volume = volume;
    s->loop = loop;
    o->SetTag(instanceTag);
    if (hold) engine::Object::DontDestroyOnLoad(o);
    if (enabled) s->Play();
    return o;
}

void AudioControl::PlaySoundInstance(const std::string& soundName, bool loop, bool hold, float volume)
{
    StartInstance(SoundInstanceName(soundName), tag_sound_playing, soundName, loop, hold, volume, soundEnable);
}

void AudioControl::PlayMusicInstance(const std::string& audioName, bool loop, bool hold, float volume)
{
    StartInstance(MusicInstanceName(audioName), tag_music_playing, audioName, loop, hold, volume, musicEnable);
}

namespace {
void DestroyInstance(const std::string& objectName)
{
    engine::Object* o = engine::Object::Find(objectName);
    if (!o) return;
    // Silence it now; the object itself goes at the end of the frame.
    if (auto* s = o->GetComponent<engine::AudioSource>()) s->Stop();
    engine::Object::Destroy(o);
}
} // namespace

// Stopping by name removes the instance, so resuming the switch cannot bring it back; StopAllSound
// and StopAllMusic keep the objects for that purpose.
void AudioControl::StopSound(const std::string& audioName) { DestroyInstance(SoundInstanceName(audioName)); }
void AudioControl::StopMusic(const std::string& audioName) { DestroyInstance(MusicInstanceName(audioName)); }

AudioControl* AudioControl::Instance()
{
    engine::Object* o = engine::Object::Find(tag);
    return o ? o->GetComponent<AudioControl>() : nullptr;
}

void AudioControl::DPlaySound(const std::string& audioName)
{
    if (AudioControl* a = Instance()) a->PlaySound(audioName);
}

void AudioControl::DPlaySoundInstance(const std::string& soundName, bool loop, bool hold, float volume)
{
    if (AudioControl* a = Instance()) a->PlaySoundInstance(soundName, loop, hold, volume);
}

void AudioControl::DPlayMusicInstance(const std::string& audioName, bool loop, bool hold, float volume)
{
    if (AudioControl* a = Instance()) a->PlayMusicInstance(audioName, loop, hold, volume);
}

void AudioControl::SetInstancesPlaying(const std::string& instanceTag, bool playing)
{
    for (engine::Object* o : engine::Object::FindObjectsWithTag(instanceTag)) {
        auto* s = o->GetComponent<engine::AudioSource>();
        if (!s) continue;
        if (playing)
            s->Play();
        else
            s->Stop();
    }
}

void AudioControl::AddHeart(int heart)
{
    if (!AudioControlHooks::heart) return;
    // A reference, so the change lands in the counter the hook exposes, not in a copy.
    int& count = AudioControlHooks::heart();
    count += heart;
    // The spend that leaves 4 hearts starts the clock: going from 5 to 4 at time 1000 makes the
    // next heart due at 1600. Going from 4 to 3 leaves the stored time alone, so the wait already
    // under way does not begin again.
    if (heart < 0 && count == 4) {
        const std::int64_t now = AudioControlHooks::now ? AudioControlHooks::now() : 0;
        time_add_heart = now + max_time_receive_heat;
        engine::PlayerPrefs::SetString(key_time_add_heart, std::to_string(time_add_heart));
    }
    if (count > 5) count = 5;
    engine::PlayerPrefs::SetInt("heart", count);
}

void AudioControl::LoadSwitches()
{
    // A key that was never stored reads as 1, so both switches start on; any stored value other
    // than 1 means off.
    soundEnable = engine::PlayerPrefs::GetInt(key_sound_enable, 1) == 1;
    musicEnable = engine::PlayerPrefs::GetInt(key_music_enable, 1) == 1;
    // Only silences: an instance that was left stopped is not the switch's to start.
    if (!soundEnable) SetInstancesPlaying(tag_sound_playing, false);
    if (!musicEnable) SetInstancesPlaying(tag_music_playing, false);
}

void AudioControl::StopAllSound()
{
    SetInstancesPlaying(tag_sound_playing, false);
    engine::PlayerPrefs::SetInt(key_sound_enable, 0);
    soundEnable = false;
}

void AudioControl::ResumeAllSound()
{
    SetInstancesPlaying(tag_sound_playing, true);
    engine::PlayerPrefs::SetInt(key_sound_enable, 1);
    soundEnable = true;
}

void AudioControl::StopAllMusic()
{
    SetInstancesPlaying(tag_music_playing, false);
    engine::PlayerPrefs::SetInt(key_music_enable, 0);
    musicEnable = false;
}

void AudioControl::ResumeAllMusic()
{
    SetInstancesPlaying(tag_music_playing, true);
    engine::PlayerPrefs::SetInt(key_music_enable, 1);
    musicEnable = true;
}

void AudioControl::DeclareState()
{
    using Json = nlohmann::json;
    engine::StateTable t("audio");
    // A write goes through the switch itself, so what plays follows at once.
    struct Switch {
        const char* name;
        bool* flag;
        void (*on)();
        void (*off)();
    };
    // Each lambda copies sw, because the loop variable is gone when the table calls it; the
    // pointers inside lead to static members and functions, which stay valid.
    for (Switch sw : {Switch{"soundEnable", &soundEnable, &ResumeAllSound, &StopAllSound},
                      Switch{"musicEnable", &musicEnable, &ResumeAllMusic, &StopAllMusic}})
        t.Custom(
            sw.name, [sw] { return Json(*sw.flag); },
            [sw](const std::string& sub, const Json& v, std::string& e) {
                bool on = false;
                // A refused value returns before either function runs, so nothing starts, stops or
                // is stored.
                if (!engine::StateCodec<bool>{}.Write(sub, v, on, e)) return false;
                on ? sw.on() : sw.off();
                return true;
            });
    // The refill clock: the Unix time the next heart is due; a write is stored at once.
    t.Custom(
        "time_add_heart", [] { return Json(time_add_heart); },
        [](const std::string& sub, const Json& v, std::string& e) {
            long long value = 0;
            if (!sub.empty()) {
                e = "no such field";
                return false;
            }
            // The upper limit matches the 32-bit parse in Awake, so a time stored here reads back
            // unchanged on the next start.
            if (!engine::StateValue::ReadInt64(v, 0, INT32_MAX, value, e)) return false;
            time_add_heart = value;
            engine::PlayerPrefs::SetString(key_time_add_heart, std::to_string(time_add_heart));
            return true;
        });
    t.Computed("instances", [] {
        std::vector<std::string> names;
        for (const std::string& tag : {AudioControl::tag_sound_playing, AudioControl::tag_music_playing})
            for (engine::Object* o : engine::Object::FindObjectsWithTag(tag)) names.push_back(o->name());
        // Sorted so that the result does not depend on the order in which objects are found.
        std::sort(names.begin(), names.end());
        return Json(names);
    });
}
