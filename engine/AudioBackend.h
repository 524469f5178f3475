#pragma once
// Internal to the engine: what Audio needs from a sound output. Voice ids are the
// backend's own; Audio maps its public ids onto them.
#include <memory>

namespace engine {

class AudioClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Whether clips must carry rendered PCM (the silent backend only needs lengths).
    virtual bool NeedsPcm() const = 0;
    // Starts a clip; the clip outlives the voice (Audio caches clips until shutdown).
    // Returns a backend voice id, or -1 when nothing could be started.
    virtual int Play(const AudioClip& clip, bool loop, float volume) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual void StopAll() = 0;
    // Advances the backend's own clock; real devices ignore it.
    virtual void Advance(double seconds) {}
    // Drops anything built for this clip (before the clip is freed).
    virtual void Forget(const AudioClip& clip) {}
};

// The silent backend: plays nothing, but voices run for their clip's length in
// Advance()d time, so headless runs and tests see the same voice lifetimes.
std::unique_ptr<AudioBackend> MakeSilentAudioBackend();

} // namespace engine
