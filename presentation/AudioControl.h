#pragma once
// The one persistent audio player ("AudioControl", named and tagged so): one-shot effects
// on its own source, looping sound and music instances as objects of their own, the two
// global switches kept in the settings store, and the long-lived object on which routines
// that must outlive a scene run. Saves the player-wide data when the run ends.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"

namespace engine { class AudioSource; class Object; }

class AudioControl : public engine::Component {
public:
    static inline bool soundEnable = true;
    static inline bool musicEnable = true;
    // Heart refill clock: the time the next heart is due, stored under key_time_add_heart.
    static inline const std::string key_time_add_heart = "time_add_heart";
    static inline int max_time_receive_heat = 600;
    static inline std::int64_t time_add_heart = 0;
    static inline const std::string tag = "AudioControl";
    static inline const std::string tag_sound_playing = "SoundPlaying";
    static inline const std::string tag_music_playing = "MusicPlaying";
    static inline const std::string key_sound_enable = "sound_enable";
    static inline const std::string key_music_enable = "music_enable";

    // Changes the heart count by heart (negative spends), at most 5; a spend from full
    // starts the refill clock. Both are stored at once.
    static void AddHeart(int heart);

    // Every clip the game plays by name, the default content of Audios.
    static const std::vector<std::string>& GameClipNames();

    // Clips by name; a clip of this engine is addressed by its name.
    std::vector<std::string> Audios;
    std::unordered_map<std::string, std::string> dictAudio;

    AudioControl();
    explicit AudioControl(std::vector<std::string> audios);

    // The player as the first scene of the run creates it: object, tag, source, clips.
    static engine::Object* CreatePlayer();

    void PlaySound(const std::string& audioName);
    void PlaySoundInstance(const std::string& soundName, bool loop, bool hold, float volume);
    void PlayMusicInstance(const std::string& audioName, bool loop, bool hold, float volume);

    static void StopSound(const std::string& audioName);
    static void StopMusic(const std::string& audioName);
    static void DPlaySound(const std::string& audioName);
    static void DPlaySoundInstance(const std::string& soundName, bool loop, bool hold, float volume);
    static void DPlayMusicInstance(const std::string& audioName, bool loop, bool hold, float volume);

    // soundEnable = ("sound_enable" = 1), musicEnable = ("music_enable" = 1); what already
    // plays stops when its switch reads off. The player does it when it is created,
    // before the menu comes up.
    static void LoadSwitches();
    static void StopAllSound();
    static void ResumeAllSound();
    static void StopAllMusic();
    static void ResumeAllMusic();

    // The player component of the object "AudioControl": the runner of routines that must
    // survive scene changes. Null before the player exists.
    static AudioControl* Instance();
    // "audio.*": the two switches (a write goes through the switch itself) and what plays.
    static void DeclareState();

    static std::string SoundInstanceName(const std::string& name) { return "SoundLoopInstance(" + name + ")"; }
    static std::string MusicInstanceName(const std::string& name) { return "MusicLoopInstance(" + name + ")"; }

    engine::AudioSource* source() const { return source_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Object* StartInstance(const std::string& objectName, const std::string& instanceTag,
                                  const std::string& clipName, bool loop, bool hold, float volume, bool enabled);
    const std::string* Clip(const std::string& name) const;
    static void SetInstancesPlaying(const std::string& instanceTag, bool playing);

    engine::AudioSource* source_ = nullptr;
    // Only the player that survived the duplicate check saves at the end of the run.
    bool isPlayer_ = false;
};
