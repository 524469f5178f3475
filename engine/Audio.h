#pragma once
// The audio service: plays clips by name on the sound device Backends provides (SDL_mixer),
// or silently when there is none (headless runs, tests, machines without sound). Both ways keep
// the same voice bookkeeping and a record of recent plays, so what played can be
// checked without hearing it.
//
// Clips are rendered from their recipes ("Audio/<name>") on first use and cached
// until Shutdown or the next Init.
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

class Audio {
public:
    struct PlayRecord {
        std::string clip;
        bool loop = false;
        float volume = 1;
        int voice = -1;
    };
    static constexpr std::size_t kPlayedLogSize = 256;

    // silent = true never touches a device. Otherwise opens the mixer; when that
    // fails, logs one warning and carries on silent. Calling it again restarts.
    static void Init(bool silent);
    static void Shutdown();
    static bool IsInitialized();
    static bool IsSilent();

    // Starts a clip; returns a voice id (never reused), or -1 when the clip does not
    // exist (warned once per name). Play before Init starts the silent backend.
    static int Play(const std::string& clipName, bool loop = false, float volume = 1.0f);
    static void Stop(int voice);
    static void SetVolume(int voice, float volume);
    static bool IsPlaying(int voice);
    static void StopAll();
    // Advances voice lifetimes (silent voices end when their clip would). Init
    // registers it as a World system fed with unscaled frame time; tests may call it.
    static void Update(double unscaledSeconds);

    // The cached clip (rendered on demand), or null when it does not exist.
    static const AudioClip* GetClip(const std::string& clipName);

    // Most recent plays, oldest first, at most kPlayedLogSize.
    static std::vector<PlayRecord> PlayedLog();
    static int PlayCount(const std::string& clipName);
    static void ClearPlayedLog();
};

} // namespace engine
