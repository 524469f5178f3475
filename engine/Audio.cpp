/*
 * Plays clips by name through one AudioBackend and tracks the voices it started. Play finds the
 * clip in the cache or loads it, starts a backend voice and returns a public id mapped to it; a
 * World system then calls Update each frame to drop voices that have ended. Init and Shutdown both
 * go through ReleaseBackend, and asking for a clip without Init starts the silent backend. All
 * calls share the single State returned by S().
 */
#include "engine/Audio.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

#include "engine/AudioBackend.h"
#include "engine/AudioClip.h"
#include "engine/Backends.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {
namespace {

// Each voice is only a running total of elapsed time. A 1.5 s clip advanced in steps of 0.5 s ends
// on the third Advance, while a looping one lasts until it is stopped.
class SilentAudioBackend final : public AudioBackend {
public:
    bool NeedsPcm() const override { return false; }
    int Play(const AudioClip& clip, bool loop, float volume) override
    {
        int id = nextVoice_++;
        voices_[id] = {clip.Duration(), 0.0, loop};
        return id;
    }
    void Stop(int voice) override { voices_.erase(voice); }
    void SetVolume(int, float) override {}
    bool IsPlaying(int voice) const override { return voices_.count(voice) != 0; }
    void StopAll() override { voices_.clear(); }
    void Advance(double seconds) override
    {
        for (auto it = voices_.begin(); it != voices_.end();) {
            it->second.elapsed += seconds;
            if (!it->second.loop && it->second.elapsed >= it->second.duration) {
                it = voices_.erase(it);
            } else {
                ++it;
            }
        }
    }

private:
    struct Voice {
        double duration;
        double elapsed;
        bool loop;
    };
    std::map<int, Voice> voices_;
    int nextVoice_ = 1;
};

struct State {
    std::unique_ptr<AudioBackend> backend;
    bool silent = true;
    // Failed loads are cached as null so each missing name warns once.
    std::unordered_map<std::string, std::unique_ptr<AudioClip>> clips;
    std::unordered_map<int, int> voices;  // public id -> backend id
    // Not reset by ReleaseBackend, so an id kept from before a restart matches no later voice.
    int nextVoice = 1;
    std::deque<Audio::PlayRecord> played;
    // Id of the registered World system; 0 when there is none.
    int frameSystem = 0;
};

// Never destroyed: components may stop their voices during static teardown.
State& S()
{
    static State* state = new State;
    return *state;
}

// The order matters: voices stop and the backend forgets each clip while the clips still exist,
// and only then are both freed. Emptying the cache also drops the failed names, so they are tried
// again after a restart. The World system is removed so that a second Init does not advance voices
// twice per frame.
void ReleaseBackend()
{
    State& s = S();
    if (s.backend) {
        s.backend->StopAll();
        for (auto& [name, clip] : s.clips)
            if (clip) s.backend->Forget(*clip);
    }
    s.backend.reset();
    s.clips.clear();
    s.voices.clear();
    if (s.frameSystem) World::Get().RemoveSystem(s.frameSystem);
    s.frameSystem = 0;
}

AudioBackend& Output()
{
    if (!S().backend) Audio::Init(true);
    return *S().backend;
}

// A result of 0 or more also proves that a backend exists, because the map is emptied whenever the
// backend is released. Callers therefore use S().backend without a null check.
int BackendVoice(int voice)
{
    auto it = S().voices.find(voice);
    return it == S().voices.end() ? -1 : it->second;
}

} // namespace

std::unique_ptr<AudioBackend> MakeSilentAudioBackend() { return std::make_unique<SilentAudioBackend>(); }

void Audio::Init(bool silent)
{
    ReleaseBackend();
    State& s = S();
    s.silent = true;
    if (!silent) {
        // This text is what gets logged when no maker is linked, since open is then never called.
        std::string error = "no audio backend linked";
        if (const Backends::AudioMaker& open = Backends::audioDevice()) s.backend = open(&error);
        if (s.backend) {
            s.silent = false;
        } else {
            Log::Warning("audio: no sound device (" + error + "), continuing without sound");
        }
    }
    if (!s.backend) s.backend = MakeSilentAudioBackend();
    s.frameSystem = World::Get().AddSystem([] { Audio::Update(Time::unscaledDeltaTime()); });
}

void Audio::Shutdown() { ReleaseBackend(); }

bool Audio::IsInitialized() { return S().backend != nullptr; }
bool Audio::IsSilent() { return S().silent; }

const AudioClip* Audio::GetClip(const std::string& clipName)
{
    // Output comes first because it may run Init, which empties the cache. That emptying also
    // keeps clips loaded with only a length from reaching a later backend that needs PCM.
    AudioBackend& backend = Output();
    State& s = S();
    auto it = s.clips.find(clipName);
    if (it != s.clips.end()) return it->second.get();
    std::string error;
    std::optional<AudioClip> clip = AudioClip::Load(clipName, backend.NeedsPcm(), &error);
    if (!clip) {
        Log::Warning("audio: clip \"" + clipName + "\" unavailable: " + error);
        s.clips.emplace(clipName, nullptr);
        return nullptr;
    }
    // The pointer handed out stays valid until ReleaseBackend clears the cache.
    return s.clips.emplace(clipName, std::make_unique<AudioClip>(std::move(*clip))).first->second.get();
}

int Audio::Play(const std::string& clipName, bool loop, float volume)
{
    const AudioClip* clip = GetClip(clipName);
    if (!clip) return -1;
    volume = std::clamp(volume, 0.0f, 1.0f);
    int backendVoice = Output().Play(*clip, loop, volume);
    // A voice the backend refuses uses up no public id and leaves no play record.
    if (backendVoice < 0) return -1;
    State& s = S();
    int voice = s.nextVoice++;
    s.voices[voice] = backendVoice;
    // The record holds the clamped volume: a request for 1.7 is logged as 1. The 257th record
    // pushes out the oldest.
    s.played.push_back({clipName, loop, volume, voice});
    if (s.played.size() > kPlayedLogSize) s.played.pop_front();
    return voice;
}

void Audio::Stop(int voice)
{
    int backendVoice = BackendVoice(voice);
    if (backendVoice < 0) return;
    S().backend->Stop(backendVoice);
    S().voices.erase(voice);
}

void Audio::SetVolume(int voice, float volume)
{
    int backendVoice = BackendVoice(voice);
    if (backendVoice >= 0) S().backend->SetVolume(backendVoice, std::clamp(volume, 0.0f, 1.0f));
}

bool Audio::IsPlaying(int voice)
{
    int backendVoice = BackendVoice(voice);
    return backendVoice >= 0 && S().backend->IsPlaying(backendVoice);
}

// Clips stay cached and the play log is kept; only the voices go.
void Audio::StopAll()
{
    if (S().backend) S().backend->StopAll();
    S().voices.clear();
}

void Audio::Update(double unscaledSeconds)
{
    State& s = S();
    if (!s.backend) return;
    // Advancing before the sweep lets a silent voice that ends in this step leave the map in the
    // same call.
    s.backend->Advance(unscaledSeconds);
    for (auto it = s.voices.begin(); it != s.voices.end();) {
        if (!s.backend->IsPlaying(it->second)) {
            it = s.voices.erase(it);
        } else {
            ++it;
        }
    }
}

std::vector<Audio::PlayRecord> Audio::PlayedLog() { return {S().played.begin(), S().played.end()}; }

// Counts only the records still in the log, so the result cannot exceed kPlayedLogSize.
int Audio::PlayCount(const std::string& clipName)
{
    return static_cast<int>(std::count_if(S().played.begin(), S().played.end(),
                                          [&](const PlayRecord& r) { return r.clip == clipName; }));
}

void Audio::ClearPlayedLog() { S().played.clear(); }

} // namespace engine
