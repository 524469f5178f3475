#pragma once
// Our own sound generator: renders a recipe (JSON text, see data/Audio/README.md)
// into 16-bit PCM. Same recipe, same samples: noise comes from a seeded generator.
//
// A recipe has voices; a voice has a waveform (sine, square, triangle, saw, noise),
// an ADSR envelope, optional partials, low/high-pass filters, vibrato, tremolo and
// echo, and notes (explicit list or a compact sequence string). With "tempo" the
// note times are in beats, otherwise in seconds. A looping recipe has a fixed
// length and folds every tail back onto its start so the loop has no seam.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

class Synth {
public:
    static constexpr int kSampleRate = 44100;

    enum class Wave { Sine, Square, Triangle, Saw, Noise };

    struct Note {
        std::vector<double> pitches;  // Hz; several = a chord; 0 = unpitched (white noise)
        double start = 0;             // beats (or seconds without tempo)
        double duration = 0;          // gate length, same unit as start
        double volume = 1;
        double slideTo = 0;           // Hz ratio target for the first pitch; 0 = none
        double slideTime = -1;        // seconds; < 0 = over the whole gate
    };

    struct Partial {
        double ratio = 1;
        double amplitude = 1;
        double decay = 0;  // seconds of exponential decay; 0 = follows the envelope only
    };

    struct Voice {
        Wave wave = Wave::Sine;
        double duty = 0.5;
        double attack = 0.005, decay = 0.05, sustain = 0.8, release = 0.05;
        double volume = 1;
        double pan = 0;  // -1 left .. 1 right
        double lowpass = 0, lowpassTo = 0;  // Hz; 0 = off; lowpassTo sweeps over each note
        double highpass = 0;
        double vibratoRate = 0, vibratoDepth = 0;  // Hz, semitones
        double tremoloRate = 0, tremoloDepth = 0;  // Hz, 0..1
        double echoDelay = 0, echoFeedback = 0;    // seconds, 0..0.9
        double detune = 0;                         // cents
        std::vector<Partial> partials;             // empty = one partial at ratio 1
        std::vector<Note> notes;
    };

    struct Recipe {
        std::string name;
        int channels = 1;
        double tempo = 0;   // beats per minute; 0 = times in seconds
        double length = 0;  // beats or seconds; 0 = until the last tail ends
        bool loop = false;
        double gain = 1;
        std::uint32_t seed = 1;
        std::vector<Voice> voices;

        double SecondsPerUnit() const { return tempo > 0 ? 60.0 / tempo : 1.0; }
        // Rendered length in seconds (without rendering).
        double DurationSeconds() const;
    };

    // Parses recipe text; on failure returns nullopt and, when given, a reason in *error.
    static std::optional<Recipe> Parse(const std::string& json, const std::string& name, std::string* error = nullptr);
    static AudioClip Render(const Recipe& recipe);

    // "A4" = 440 Hz, "C#5", "Eb3"; a plain number is Hz. 0 when not a pitch.
    static double PitchFromName(const std::string& name);
};

} // namespace engine
