#pragma once
// Our own sound generator: renders a recipe (JSON text) into 16-bit PCM at 44100 Hz.
// Same recipe, same samples: noise comes from a generator seeded by the recipe.
//
// Recipe:  {"about": text, "channels": 1|2, "tempo": bpm, "length": n, "loop": bool,
//           "gain": g, "seed": n, "voices": [voice, ...]}
//   With "tempo" every start/duration/step is in beats, otherwise in seconds.
//   "length" cuts the clip (fixed length); a looping recipe needs it and folds every
//   tail past the end back onto its start, so the loop has no seam.
// Voice:   "wave": sine|square|triangle|saw|noise, "duty" (square), "adsr": [a, d, s, r]
//          (seconds; or "attack"/"decay"/"sustain"/"release"), "volume", "pan" (-1..1),
//          "lowpass"/"lowpassTo" (Hz, swept over each note), "highpass", "vibrato": [Hz,
//          semitones], "tremolo": [Hz, depth], "echo": [seconds, feedback], "detune"
//          (cents), "partials": [[ratio, amplitude, decaySeconds?], ...] (bells, organs),
//          "pitch"/"to"/"slideTime" (defaults for its notes; "x" in a sequence),
//          and notes as "notes": [{"pitch", "start", "dur", "vol", "to", "slideTime"}]
//          and/or "seq": a string (or list of strings, e.g. one per bar) of tokens
//          PITCH[+PITCH..][/STEP][*VOLUME][>SLIDE_TO]; "-" or "r" rests, "|" is ignored;
//          notes follow one another, each sounding "gate" (0.9) of its step ("step", 1).
//          "at" offsets the notes, "repeat" plays them n times back to back.
// Pitch:   a note name ("A4" = 440 Hz, "C#5", "Eb3") or Hz. Noise with a pitch holds each
//          random value for one period (rumble, grit); without one it is white.
// Unknown keys are errors, so a typo cannot silently change a sound.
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
