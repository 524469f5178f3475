/*
 * Turns a clip's recipe text into an AudioClip, and a clip's samples into a WAV file. Load reads
 * and parses the recipe, then either renders it or copies just its format and length. ToWav
 * assembles the bytes through the small Put helpers, and SaveWav writes that image to disk.
 */
#include "engine/AudioClip.h"

#include <cstdio>
#include <cstdlib>

#include "engine/Resources.h"
#include "engine/Synth.h"

namespace engine {
namespace {

// Low byte first, as RIFF requires, whatever the host's byte order: 0x1234 becomes 34 12.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

} // namespace

std::int16_t AudioClip::Peak() const
{
    int peak = 0;
    // Widened to int because the magnitude of -32768 does not fit 16 bits; the result is then
    // capped at 32767. Without samples the peak is 0.
    for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return static_cast<std::int16_t>(std::min(peak, 32767));
}

std::vector<std::uint8_t> AudioClip::ToWav() const
{
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const std::uint32_t blockAlign = static_cast<std::uint32_t>(channels * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The size field leaves out its own first 8 bytes: 36 covers the rest of the 44-byte header.
    // One second of mono at 44100 Hz has 88200 data bytes, so 88236 is stored.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, static_cast<std::uint32_t>(channels));
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    Put32(out, static_cast<std::uint32_t>(sampleRate) * blockAlign);
    Put16(out, blockAlign);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

bool AudioClip::SaveWav(const std::string& path) const
{
    std::vector<std::uint8_t> bytes = ToWav();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose is evaluated first, so the file is closed even after a short write, and an error
    // while flushing also counts as failure.
    return std::fclose(f) == 0 && ok;
}

std::string AudioClip::ResourcePath(const std::string& clipName) { return "Audio/" + clipName; }

std::optional<AudioClip> AudioClip::Load(const std::string& clipName, bool withPcm, std::string* error)
{
    std::optional<std::string> text = Resources::LoadText(ResourcePath(clipName));
    if (!text) {
        if (error) *error = "no recipe \"" + ResourcePath(clipName) + "\"";
        return std::nullopt;
    }
    std::string why;
    std::optional<Synth::Recipe> recipe = Synth::Parse(*text, clipName, &why);
    if (!recipe) {
        if (error) *error = "recipe \"" + ResourcePath(clipName) + "\": " + why;
        return std::nullopt;
    }
    if (withPcm) return Synth::Render(*recipe);
    // Without PCM the samples stay empty, so Frames() is 0 and only Duration() tells the length.
    AudioClip clip;
    clip.name = clipName;
    clip.sampleRate = Synth::kSampleRate;
    clip.channels = recipe->channels;
    clip.loop = recipe->loop;
    clip.durationSeconds = recipe->DurationSeconds();
    return clip;
}

} // namespace engine
