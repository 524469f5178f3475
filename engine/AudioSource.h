#pragma once
// Plays one clip on its object: a main voice (Play/Stop, optionally looping) plus
// overlapping one-shots. Everything it started stops when it is disabled or destroyed.
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    std::string clip;
    bool loop = false;
    float volume = 1.0f;
    // Starts the clip when the source becomes enabled.
    bool playOnAwake = false;

    AudioSource() = default;
    explicit AudioSource(std::string clipName, bool looping = false, float vol = 1.0f)
        : clip(std::move(clipName)), loop(looping), volume(vol) {}
    ~AudioSource() override;

    // Restarts the main voice with the current clip, loop and volume.
    void Play();
    void Stop();
    bool isPlaying() const;
    void SetVolume(float value);
    // Another sound over whatever is playing; volumeScale multiplies volume.
    void PlayOneShot(const std::string& clipName, float volumeScale = 1.0f);
    int voice() const { return voice_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StopEverything();
    int voice_ = -1;
    std::vector<int> oneShots_;
};

} // namespace engine
