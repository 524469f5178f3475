/*
 * Keeps at most one main voice plus a list of one-shot voice ids, all played through the shared
 * Audio calls. A negative voice_ means no main voice is held, so a repeated stop does nothing.
 * Disabling, destroying and destruction all end in StopEverything.
 */
#include "engine/AudioSource.h"

#include <algorithm>

#include "engine/Audio.h"

namespace engine {

AudioSource::~AudioSource() { StopEverything(); }

void AudioSource::Play()
{
    Stop();
    if (!clip.empty()) voice_ = Audio::Play(clip, loop, volume);
}

void AudioSource::Stop()
{
    if (voice_ >= 0) Audio::Stop(voice_);
    voice_ = -1;
}

bool AudioSource::isPlaying() const { return voice_ >= 0 && Audio::IsPlaying(voice_); }

void AudioSource::SetVolume(float value)
{
    volume = value;
    if (voice_ >= 0) Audio::SetVolume(voice_, value);
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale)
{
    // Forget finished one-shots so a long-lived source does not collect ids.
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [](int v) { return !Audio::IsPlaying(v); }),
                    oneShots_.end());
    // The volume is fixed here from both factors, 0.5 and 0.5 giving 0.25; a later SetVolume
    // reaches only the main voice.
    int v = Audio::Play(clipName, false, volume * volumeScale);
    if (v >= 0) oneShots_.push_back(v);
}

void AudioSource::OnEnable()
{
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { StopEverything(); }
void AudioSource::OnDestroy() { StopEverything(); }

void AudioSource::StopEverything()
{
    Stop();
    for (int v : oneShots_) Audio::Stop(v);
    oneShots_.clear();
}

} // namespace engine
