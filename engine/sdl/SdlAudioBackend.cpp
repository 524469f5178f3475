// Sound through SDL_mixer. Clips are handed over as in-memory WAV files so the
// mixer converts them to whatever format the device actually opened with.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/AudioBackend.h"
#include "engine/AudioClip.h"
#include "engine/sdl/SdlBackends.h"

namespace engine {
namespace {

// Ceiling for the doubling in Play: starting from 32 channels, the pool grows to 64 and then to
// 128.
constexpr int kMaxChannels = 128;

class SdlAudioBackend final : public AudioBackend {
public:
    // The table is sized by what the mixer says it allocated, so each channel number indexes it;
    // -1 marks a channel that has not carried a voice yet.
    SdlAudioBackend() { channelVoice_.assign(static_cast<std::size_t>(Mix_AllocateChannels(32)), -1); }

    // Playback halts first because channels read from the chunks, and the chunks are freed while
    // the mixer is still open. The last two calls undo the setup done in MakeSdlAudioBackend.
    ~SdlAudioBackend() override
    {
        Mix_HaltChannel(-1);
        for (auto& [clip, chunk] : chunks_) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool NeedsPcm() const override { return true; }

    // Returns a fresh voice number, or -1 if the clip has no usable chunk or no channel is free
    // even after growing. Voice numbers are separate from channels because the mixer reuses
    // channels.
    int Play(const AudioClip& clip, bool loop, float volume) override
    {
        Mix_Chunk* chunk = ChunkFor(clip);
        if (!chunk) return -1;
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0 && channelVoice_.size() < kMaxChannels) {
            // Every channel busy: grow rather than drop the sound.
            int count = Mix_AllocateChannels(static_cast<int>(std::min<std::size_t>(channelVoice_.size() * 2, kMaxChannels)));
            channelVoice_.resize(static_cast<std::size_t>(count), -1);
            channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        }
        if (channel < 0) return -1;
        Mix_Volume(channel, ToMixVolume(volume));
        int voice = nextVoice_++;
        channelVoice_[static_cast<std::size_t>(channel)] = voice;
        voiceChannel_[voice] = channel;
        return voice;
    }

    void Stop(int voice) override
    {
        int channel = ChannelOf(voice);
        if (channel >= 0) Mix_HaltChannel(channel);
        voiceChannel_.erase(voice);
    }

    void SetVolume(int voice, float volume) override
    {
        int channel = ChannelOf(voice);
        if (channel >= 0) Mix_Volume(channel, ToMixVolume(volume));
    }

    bool IsPlaying(int voice) const override
    {
        int channel = ChannelOf(voice);
        return channel >= 0 && Mix_Playing(channel) != 0;
    }

    // channelVoice_ may keep old numbers: lookups start in voiceChannel_, and nextVoice_ only
    // climbs, so a stale entry cannot match a later voice.
    void StopAll() override
    {
        Mix_HaltChannel(-1);
        voiceChannel_.clear();
    }

    // Chunks are keyed by the clip's address, so this has to run before the clip goes away, or a
    // new clip at the same address would play the old sound. Channels still holding the chunk are
    // halted before it is freed.
    void Forget(const AudioClip& clip) override
    {
        auto it = chunks_.find(&clip);
        if (it == chunks_.end()) return;
        for (std::size_t ch = 0; ch < channelVoice_.size(); ++ch)
            if (Mix_GetChunk(static_cast<int>(ch)) == it->second) Mix_HaltChannel(static_cast<int>(ch));
        Mix_FreeChunk(it->second);
        chunks_.erase(it);
    }

private:
    // Rounds to the nearest mixer step: with a maximum of 128, 0.3 gives 38.4 + 0.5, cut to 38.
    static int ToMixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

    // A channel belongs to a voice only until another sound takes it over.
    int ChannelOf(int voice) const
    {
        auto it = voiceChannel_.find(voice);
        if (it == voiceChannel_.end()) return -1;
        // If voice 5 ended on channel 3 and voice 9 now plays there, channelVoice_[3] is 9, so
        // voice 5 yields -1 and Stop(5) cannot silence voice 9.
        return channelVoice_[static_cast<std::size_t>(it->second)] == voice ? it->second : -1;
    }

    Mix_Chunk* ChunkFor(const AudioClip& clip)
    {
        auto it = chunks_.find(&clip);
        if (it != chunks_.end()) return it->second;
        if (!clip.HasPcm()) return nullptr;
        // The WAV bytes need to live only until the load returns, since the mixer decodes them
        // into its own buffer. A failed load is not cached and is tried again on the next Play.
        std::vector<std::uint8_t> wav = clip.ToWav();
        SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (chunk) chunks_[&clip] = chunk;
        return chunk;
    }

    std::unordered_map<const AudioClip*, Mix_Chunk*> chunks_;
    std::vector<int> channelVoice_;
    std::unordered_map<int, int> voiceChannel_;
    int nextVoice_ = 1;
};

} // namespace

// The backend is built only once both the subsystem and the mixer are open, because its destructor
// closes both. If the mixer fails, the subsystem is shut down again here.
std::unique_ptr<AudioBackend> MakeSdlAudioBackend(std::string* error)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        if (error) *error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<SdlAudioBackend>();
}

} // namespace engine
