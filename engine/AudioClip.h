#pragma once
// A sound by name: interleaved 16-bit PCM plus its format. Clips come from
// recipes under "Audio/<name>" rendered by Synth.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    bool loop = false;  // the recipe was made to loop seamlessly
    std::vector<std::int16_t> samples;  // interleaved
    // Length known even when only the recipe was read (no PCM rendered).
    double durationSeconds = 0;

    std::size_t Frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    double Duration() const { return durationSeconds; }
    bool HasPcm() const { return !samples.empty(); }
    std::int16_t Peak() const;

    // A complete RIFF/WAVE file image (PCM, 16 bit).
    std::vector<std::uint8_t> ToWav() const;
    bool SaveWav(const std::string& path) const;

    // Resource path of a clip's recipe ("Audio/Click 1").
    static std::string ResourcePath(const std::string& clipName);
    // Reads the recipe "Audio/<name>" and renders it (or, without PCM, only measures it).
    // nullopt when the recipe is missing or broken (the reason goes to *error).
    static std::optional<AudioClip> Load(const std::string& clipName, bool withPcm = true, std::string* error = nullptr);
};

} // namespace engine
