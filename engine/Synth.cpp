/*
 * Turns a JSON recipe of voices and notes into a 16-bit audio clip in two stages. Synth::Parse
 * checks the text and builds a Recipe, with helpers that throw on bad input; Parse turns those
 * exceptions into an empty result and a message. Synth::Render then draws each voice's notes into
 * a mono buffer of its own, adds the echo, pans the buffer into the shared mix, and finally scales
 * and converts the mix. Note times are in recipe units and are multiplied by SecondsPerUnit,
 * whereas envelope, slide and echo times are already seconds. The limits checked in Parse bound
 * the buffers that Render allocates.
 */
#include "engine/Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/AudioClip.h"

namespace engine {
namespace {

using nlohmann::json;
constexpr double kTwoPi = 6.283185307179586;

// Carries a message about the recipe up to Parse, which catches it together with the JSON
// library's own exceptions.
struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Checks only that the value is an object and that its keys are known; the values are checked
// where they are read. A new recipe key must be added to the caller's list as well, or recipes
// that use it are refused.
void CheckKeys(const json& object, std::initializer_list<const char*> allowed, const std::string& where)
{
    if (!object.is_object()) throw ParseError(where + " must be an object");
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (const char* key : allowed) known = known || it.key() == key;
        // Typos in hand-written recipes would otherwise silently change the sound.
        if (!known) throw ParseError(where + ": unknown key \"" + it.key() + "\"");
    }
}

// Only a missing key gives the fallback. A key that is present with null or text is an error.
double Number(const json& object, const char* key, double fallback)
{
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number()) throw ParseError(std::string("\"") + key + "\" must be a number");
    return it->get<double>();
}

// A plain number is taken as Hz without a range check, so 0 is accepted; for noise that means a
// new random value on each sample. A name must resolve to more than 0, because PitchFromName
// returns 0 for text it cannot read.
double PitchValue(const json& value)
{
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) {
        double hz = Synth::PitchFromName(value.get<std::string>());
        if (hz <= 0) throw ParseError("not a pitch: \"" + value.get<std::string>() + "\"");
        return hz;
    }
    throw ParseError("a pitch is a note name or a number of Hz");
}

std::vector<double> Pitches(const json& value)
{
    std::vector<double> out;
    if (value.is_array()) {
        for (auto& p : value) out.push_back(PitchValue(p));
    } else {
        out.push_back(PitchValue(value));
    }
    return out;
}

Synth::Wave WaveFromName(const std::string& name)
{
    if (name == "sine") return Synth::Wave::Sine;
    if (name == "square") return Synth::Wave::Square;
    if (name == "triangle") return Synth::Wave::Triangle;
    if (name == "saw") return Synth::Wave::Saw;
    if (name == "noise") return Synth::Wave::Noise;
    throw ParseError("unknown wave \"" + name + "\"");
}

// A missing key leaves both targets as they were, so the voice's defaults stand.
void Pair(const json& voice, const char* key, double& first, double& second)
{
    auto it = voice.find(key);
    if (it == voice.end()) return;
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        throw ParseError(std::string("\"") + key + "\" is [number, number]");
    first = (*it)[0].get<double>();
    second = (*it)[1].get<double>();
}

// One token of a sequence: PITCH[+PITCH..][/LENGTH][*VOLUME][>SLIDE_TARGET].
// "x" is the voice's own pitch, "-" or "r" a rest, "|" a bar line (ignored).
void ParseSequence(const std::string& text, const Synth::Voice& voice, double defaultStep, double gate,
                   const std::vector<double>& defaultPitch, double defaultSlide, double& cursor,
                   std::vector<Synth::Note>& out)
{
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        if (token == "|") continue;
        std::string pitchPart = token;
        double step = defaultStep, volume = 1, slide = defaultSlide;
        auto cut = [&](char mark, double& target) {
            auto pos = pitchPart.find(mark);
            if (pos == std::string::npos) return;
            std::string rest = pitchPart.substr(pos + 1);
            pitchPart.erase(pos);
            // Marks come in a fixed order, so what follows belongs to later marks.
            std::size_t end = rest.find_first_of("/*>");
            std::string value = rest.substr(0, end);
            if (end != std::string::npos) pitchPart += rest.substr(end);
            if (mark == '>') {
                target = value == "x" ? defaultPitch.front() : Synth::PitchFromName(value);
                if (target <= 0) throw ParseError("bad slide target in \"" + token + "\"");
            } else {
                char* endp = nullptr;
                target = std::strtod(value.c_str(), &endp);
                if (value.empty() || *endp != '\0' || target < 0) throw ParseError("bad number in \"" + token + "\"");
            }
        };
        // Each cut removes its mark and value from pitchPart and puts later marks back.
        // "C4+E4/2*0.5>G4" loses ">G4", then "*0.5", then "/2", which leaves "C4+E4". "C4>G4/2"
        // works too: the first cut takes "G4" and leaves "C4/2".
        cut('>', slide);
        cut('*', volume);
        cut('/', step);
        // A rest only moves the cursor. A volume or slide on it is still checked above but has no
        // effect.
        if (pitchPart == "-" || pitchPart == "r") {
            cursor += step;
            continue;
        }
        Synth::Note note;
        std::size_t from = 0;
        // The bound includes size() so that a trailing plus, as in "C4+", yields an empty last
        // part, which is then refused as a pitch.
        while (from <= pitchPart.size()) {
            std::size_t plus = pitchPart.find('+', from);
            std::string one = pitchPart.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
            if (one == "x") {
                note.pitches.insert(note.pitches.end(), defaultPitch.begin(), defaultPitch.end());
            } else {
                double hz = Synth::PitchFromName(one);
                if (hz <= 0) throw ParseError("not a pitch: \"" + token + "\"");
                note.pitches.push_back(hz);
            }
            if (plus == std::string::npos) break;
            from = plus + 1;
        }
        note.start = cursor;
        // The note sounds for part of its step while the cursor moves on by the whole step. With
        // step 1 and gate 0.9, notes start at 0, 1, 2 and are held for 0.9 each; the release rings
        // into the gap.
        note.duration = step * gate;
        note.volume = volume;
        note.slideTo = slide;
        out.push_back(note);
        cursor += step;
    }
    (void)voice;
}

// Reads the sound settings first, then the defaults that notes inherit, then gathers one pass of
// notes from "notes" and "seq" together, and finally copies that pass "repeat" times. The index
// serves only the error messages.
Synth::Voice ParseVoice(const json& v, int index)
{
    std::string where = "voice " + std::to_string(index);
    CheckKeys(v, {"name", "wave", "duty", "adsr", "attack", "decay", "sustain", "release", "volume", "pan",
                  "lowpass", "lowpassTo", "highpass", "vibrato", "tremolo", "echo", "detune", "partials", "pitch",
                  "to", "slideTime", "gate", "step", "at", "repeat", "notes", "seq"},
              where);
    Synth::Voice voice;
    voice.wave = WaveFromName(v.value("wave", std::string("sine")));
    voice.duty = std::clamp(Number(v, "duty", 0.5), 0.01, 0.99);
    // The four values are stored raw here and become the fallbacks of the single keys below.
    // "attack" therefore overrides the first entry of "adsr", and both forms go through the same
    // limits.
    if (auto it = v.find("adsr"); it != v.end()) {
        if (!it->is_array() || it->size() != 4) throw ParseError(where + ": \"adsr\" is [a, d, s, r]");
        voice.attack = (*it)[0].get<double>();
        voice.decay = (*it)[1].get<double>();
        voice.sustain = (*it)[2].get<double>();
        voice.release = (*it)[3].get<double>();
    }
    // Envelope divides by attack, decay and release, so these lower limits must stay above zero.
    voice.attack = std::max(0.001, Number(v, "attack", voice.attack));
    voice.decay = std::max(0.001, Number(v, "decay", voice.decay));
    voice.sustain = std::clamp(Number(v, "sustain", voice.sustain), 0.0, 1.0);
    voice.release = std::max(0.002, Number(v, "release", voice.release));
    voice.volume = Number(v, "volume", 1);
    voice.pan = std::clamp(Number(v, "pan", 0), -1.0, 1.0);
    voice.lowpass = Number(v, "lowpass", 0);
    voice.lowpassTo = Number(v, "lowpassTo", 0);
    voice.highpass = Number(v, "highpass", 0);
    voice.detune = Number(v, "detune", 0);
    Pair(v, "vibrato", voice.vibratoRate, voice.vibratoDepth);
    Pair(v, "tremolo", voice.tremoloRate, voice.tremoloDepth);
    Pair(v, "echo", voice.echoDelay, voice.echoFeedback);
    // Feedback below 1 makes the echoes die away and keeps the logarithm in EchoTail negative,
    // which its division relies on.
    voice.echoFeedback = std::clamp(voice.echoFeedback, 0.0, 0.9);
    if (auto it = v.find("partials"); it != v.end()) {
        for (auto& p : *it) {
            if (!p.is_array() || p.size() < 2 || p.size() > 3) throw ParseError(where + ": a partial is [ratio, amplitude, decay?]");
            voice.partials.push_back({p[0].get<double>(), p[1].get<double>(), p.size() == 3 ? p[2].get<double>() : 0.0});
        }
    }

    std::vector<double> defaultPitch = {0};
    if (auto it = v.find("pitch"); it != v.end()) defaultPitch = Pitches(*it);
    double defaultSlide = v.contains("to") ? PitchValue(v["to"]) : 0;
    // A negative slide time stands for "not given"; RenderNote then spreads the slide over the
    // held part of the note.
    double defaultSlideTime = Number(v, "slideTime", -1);
    double gate = Number(v, "gate", 0.9);
    double step = Number(v, "step", 1);
    double at = Number(v, "at", 0);
    int repeat = static_cast<int>(Number(v, "repeat", 1));
    if (repeat < 1 || repeat > 1000) throw ParseError(where + ": \"repeat\" out of range");

    std::vector<Synth::Note> once;
    if (auto it = v.find("notes"); it != v.end()) {
        if (!it->is_array()) throw ParseError(where + ": \"notes\" is a list");
        for (auto& n : *it) {
            CheckKeys(n, {"pitch", "start", "dur", "vol", "to", "slideTime"}, where + " note");
            Synth::Note note;
            note.pitches = n.contains("pitch") ? Pitches(n["pitch"]) : defaultPitch;
            note.start = Number(n, "start", 0);
            note.duration = Number(n, "dur", step * gate);
            note.volume = Number(n, "vol", 1);
            note.slideTo = n.contains("to") ? PitchValue(n["to"]) : defaultSlide;
            note.slideTime = Number(n, "slideTime", defaultSlideTime);
            once.push_back(note);
        }
    }
    // The length of one pass of the sequence, so "repeat" places copies back to back.
    double passLength = 0;
    if (auto it = v.find("seq"); it != v.end()) {
        std::string text;
        if (it->is_string()) {
            text = it->get<std::string>();
        } else if (it->is_array()) {
            for (auto& line : *it) text += line.get<std::string>() + " ";
        } else {
            throw ParseError(where + ": \"seq\" is a string or a list of strings");
        }
        double cursor = 0;
        std::size_t first = once.size();
        ParseSequence(text, voice, step, gate, defaultPitch, defaultSlide, cursor, once);
        // ParseSequence does not set slideTime, so it is filled in here, only for the notes the
        // sequence has just added. Entries before first come from "notes" and keep their own
        // values.
        for (std::size_t i = first; i < once.size(); ++i) once[i].slideTime = defaultSlideTime;
        // The cursor also counts rests at the end. For "C4 -" with step 1 and gate 0.9 the last
        // note ends at 0.9, but the pass is 2 long, so the copies start at 0, 2, 4.
        passLength = cursor;
    }
    // Explicit notes, or a gate above 1, can reach past the cursor, and the pass is lengthened to
    // hold them.
    for (auto& n : once) passLength = std::max(passLength, n.start + n.duration);
    for (int r = 0; r < repeat; ++r) {
        for (auto n : once) {
            n.start += at + r * passLength;
            voice.notes.push_back(n);
        }
    }
    // Checked after "at" has been added, so a negative "start" is accepted if the shifted time is
    // not negative. RenderNote converts the start to an unsigned frame number and depends on this.
    for (auto& n : voice.notes)
        if (n.duration < 0 || n.start < 0) throw ParseError(where + ": negative note time");
    return voice;
}

// Counts the repeats until the echo falls to one hundredth. Feedback 0.5 gives 6.64, rounded up to
// 7, so a delay of 0.25 s rings for 1.75 s. The tail is capped at 4 s, which also limits the
// buffer.
double EchoTail(const Synth::Voice& voice)
{
    if (voice.echoDelay <= 0 || voice.echoFeedback <= 0) return 0;
    double repeats = std::ceil(std::log(0.01) / std::log(voice.echoFeedback));
    return std::min(4.0, repeats * voice.echoDelay);
}

// Correction that rounds off the jump of a saw or square wave to reduce aliasing. t is the phase
// in 0..1 and dt the phase step per sample; the result is nonzero only within one step of the
// wrap. At t = 0 it is -1, so the saw there gives -1 + 1 = 0, the middle of its jump. The caller
// keeps dt below 0.5, so the two zones do not overlap.
double PolyBlep(double t, double dt)
{
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Oscillate(Synth::Wave wave, double phase, double dt, double duty)
{
    switch (wave) {
    case Synth::Wave::Sine: return std::sin(kTwoPi * phase);
    case Synth::Wave::Triangle: return 4.0 * std::abs(phase - 0.5) - 1.0;
    case Synth::Wave::Saw: return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
    // The wave rises at phase 0 and falls at phase duty, and each edge needs its own correction.
    // Shifting the phase by 1 - duty moves the falling edge to 0: with duty 0.25, phase 0.25
    // becomes 1.0 and wraps to 0.
    case Synth::Wave::Square: {
        double v = phase < duty ? 1.0 : -1.0;
        v += PolyBlep(phase, dt);
        v -= PolyBlep(std::fmod(phase + 1.0 - duty, 1.0), dt);
        return v;
    }
    // RenderNote produces noise itself and does not call this function for it.
    case Synth::Wave::Noise: return 0;
    }
    return 0;
}

// Xorshift generator with results between -1 and 1. The state must not be 0, since the shifts
// would then give 0 for ever; Render sees to that when seeding.
struct Rng {
    std::uint32_t state;
    double Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }
};

// Level at t seconds into a note that is held for gate seconds. After one decay time the distance
// to the sustain level has shrunk to e^-5, about 0.7 percent.
double Envelope(const Synth::Voice& v, double t, double gate)
{
    auto held = [&](double x) {
        if (x < v.attack) return x / v.attack;
        // Exponential fall toward the sustain level sounds natural for plucks and hits.
        return v.sustain + (1.0 - v.sustain) * std::exp(-5.0 * (x - v.attack) / v.decay);
    };
    if (t < gate) return held(t);
    double x = (t - gate) / v.release;
    if (x >= 1) return 0;
    // The release starts from the level reached at the gate, so a note let go during its attack
    // fades without a jump. Halfway through the release a quarter of that level remains.
    return held(gate) * (1.0 - x) * (1.0 - x);
}

// Adds one note to the voice's mono buffer, so overlapping notes sum. Each pitch of a chord has
// its own phases and filter state, while rng runs on through the whole voice, so the order of the
// notes affects what noise sounds like.
void RenderNote(const Synth::Voice& v, const Synth::Note& note, double secondsPerUnit, Rng& rng,
                std::vector<float>& buffer)
{
    const double sr = Synth::kSampleRate;
    const double gate = note.duration * secondsPerUnit;
    const std::size_t startFrame = static_cast<std::size_t>(std::llround(note.start * secondsPerUnit * sr));
    const std::size_t frames = static_cast<std::size_t>((gate + v.release) * sr) + 1;
    const double detune = std::pow(2.0, v.detune / 1200.0);
    const double slideTime = note.slideTime >= 0 ? note.slideTime : std::max(gate, 1e-3);
    // The ratio comes from the first pitch and applies to the whole chord, which keeps its
    // intervals while sliding. A slide from 220 to 440 Hz has ratio 2 and passes about 311 Hz
    // halfway, an even movement in pitch.
    const double slideRatio = note.slideTo > 0 && note.pitches.front() > 0 ? note.slideTo / note.pitches.front() : 1.0;
    static const std::vector<Synth::Partial> single = {{1, 1, 0}};
    const auto& partials = v.partials.empty() ? single : v.partials;

    for (double pitch : note.pitches) {
        double phase = 0, lp1 = 0, lp2 = 0, hp = 0, held = 0;
        std::vector<double> partialPhase(partials.size(), 0.0);
        for (std::size_t i = 0; i < frames; ++i) {
            const double t = i / sr;
            double f = pitch * detune;
            if (slideRatio != 1.0) f *= std::pow(slideRatio, std::min(t / slideTime, 1.0));
            // The depth is in semitones: 12 would swing a whole octave up and down.
            if (v.vibratoDepth > 0) f *= std::pow(2.0, v.vibratoDepth / 12.0 * std::sin(kTwoPi * v.vibratoRate * t));
            const double dt = f / sr;
            double s = 0;
            if (v.wave == Synth::Wave::Noise) {
                // Pitched noise holds each random value for one period: rumble and grit.
                if (f <= 0) {
                    s = rng.Next();
                } else {
                    phase += dt;
                    // The first sample must draw a value as well, or the note would stay silent
                    // for its first period.
                    if (phase >= 1.0 || i == 0) {
                        phase = std::fmod(phase, 1.0);
                        held = rng.Next();
                    }
                    s = held;
                }
            } else {
                for (std::size_t p = 0; p < partials.size(); ++p) {
                    const auto& part = partials[p];
                    double pdt = dt * part.ratio;
                    if (pdt >= 0.5) continue;  // above Nyquist it would only alias
                    double amp = part.amplitude;
                    if (part.decay > 0) amp *= std::exp(-t / part.decay);
                    s += amp * Oscillate(v.wave, partialPhase[p], pdt, v.duty);
                    // The phase is summed step by step instead of being computed from t, so a
                    // frequency changed by slide or vibrato bends the wave without a jump. Each
                    // partial needs its own sum because ratios need not be whole numbers.
                    partialPhase[p] += pdt;
                    partialPhase[p] -= std::floor(partialPhase[p]);
                }
            }
            if (v.lowpass > 0) {
                double cutoff = v.lowpass;
                // The cutoff glides by ratio over the held time: from 4000 to 1000 Hz it is at
                // 2000 halfway, and it stays at the target during the release.
                if (v.lowpassTo > 0) cutoff *= std::pow(v.lowpassTo / v.lowpass, std::min(t / std::max(gate, 1e-3), 1.0));
                double a = 1.0 - std::exp(-kTwoPi * std::min(cutoff, sr * 0.45) / sr);
                // Two one-pole stages in series give a steeper slope than one.
                lp1 += a * (s - lp1);
                lp2 += a * (lp1 - lp2);
                s = lp2;
            }
            if (v.highpass > 0) {
                double a = 1.0 - std::exp(-kTwoPi * v.highpass / sr);
                // hp follows the low part of the signal, and subtracting it leaves the high part.
                hp += a * (s - hp);
                s -= hp;
            }
            double amp = Envelope(v, t, gate) * note.volume;
            // The factor moves between 1 - depth and 1, so a depth of 0.4 swings the volume
            // between 0.6 and 1.
            if (v.tremoloDepth > 0) amp *= 1.0 - v.tremoloDepth * (0.5 + 0.5 * std::sin(kTwoPi * v.tremoloRate * t));
            std::size_t at = startFrame + i;
            if (at < buffer.size()) buffer[at] += static_cast<float>(s * amp);
        }
    }
}

// A recipe lasts at most two minutes; a voice may ring on this long past its end.
constexpr double kMaxSeconds = 120;
constexpr double kMaxTailSeconds = 10;

// Used both by Parse to limit a voice and by Render to size its buffer; the two must go on using
// the same figure. Release and echo are added unscaled because they are already in seconds.
double VoiceEndSeconds(const Synth::Voice& v, double secondsPerUnit)
{
    double end = 0;
    for (auto& n : v.notes) end = std::max(end, (n.start + n.duration) * secondsPerUnit + v.release);
    return end + EchoTail(v);
}

} // namespace

// Returns 0 for text that is not a pitch. A leading digit means a frequency in Hz; otherwise a
// letter, optional sharps or flats and an octave from 0 to 9 are needed.
double Synth::PitchFromName(const std::string& name)
{
    if (name.empty()) return 0;
    if (std::isdigit(static_cast<unsigned char>(name[0]))) {
        char* end = nullptr;
        double hz = std::strtod(name.c_str(), &end);
        return *end == '\0' && hz > 0 ? hz : 0;
    }
    static const int semis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return 0;
    int semitone = semis[letter - 'A'];
    std::size_t i = 1;
    while (i < name.size() && (name[i] == '#' || name[i] == 'b')) semitone += name[i++] == '#' ? 1 : -1;
    if (i >= name.size()) return 0;
    char* end = nullptr;
    long octave = std::strtol(name.c_str() + i, &end, 10);
    if (*end != '\0' || octave < 0 || octave > 9) return 0;
    // "A4" gives 5 * 12 + 9 = 69, the reference note of 440 Hz. "Cb4" gives 60 - 1 = 59, the same
    // note as "B3".
    int midi = static_cast<int>((octave + 1) * 12 + semitone);
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A given length wins even when voices ring past it. Without one, the clip lasts until the last
// release and echo have ended.
double Synth::Recipe::DurationSeconds() const
{
    const double spu = SecondsPerUnit();
    if (length > 0) return length * spu;
    double end = 0;
    for (auto& v : voices) end = std::max(end, VoiceEndSeconds(v, spu));
    return end;
}

std::optional<Synth::Recipe> Synth::Parse(const std::string& text, const std::string& name, std::string* error)
{
    try {
        json root = json::parse(text, nullptr, true, /*ignore_comments=*/true);
        CheckKeys(root, {"about", "channels", "tempo", "length", "loop", "gain", "seed", "voices"}, "recipe");
        Recipe recipe;
        recipe.name = name;
        recipe.channels = static_cast<int>(Number(root, "channels", 1));
        if (recipe.channels != 1 && recipe.channels != 2) throw ParseError("\"channels\" is 1 or 2");
        recipe.tempo = Number(root, "tempo", 0);
        recipe.length = Number(root, "length", 0);
        recipe.loop = root.value("loop", false);
        recipe.gain = Number(root, "gain", 1);
        recipe.seed = static_cast<std::uint32_t>(Number(root, "seed", 1));
        if (recipe.tempo < 0 || recipe.length < 0) throw ParseError("negative tempo or length");
        // The length is the point where Render folds the tails back onto the start; a length
        // worked out from the voices would already include those tails.
        if (recipe.loop && recipe.length <= 0) throw ParseError("a looping recipe needs a \"length\"");
        auto voices = root.find("voices");
        if (voices == root.end() || !voices->is_array() || voices->empty()) throw ParseError("\"voices\" is a non-empty list");
        int index = 0;
        for (auto& v : *voices) recipe.voices.push_back(ParseVoice(v, index++));
        double seconds = recipe.DurationSeconds();
        // DurationSeconds needs the finished voices, so this check comes after they are parsed. It
        // also refuses a recipe whose voices have no notes and which gives no length.
        if (!std::isfinite(seconds) || seconds <= 0 || seconds > kMaxSeconds)
            throw ParseError("length must be between 0 and 120 seconds");
        // Each voice is rendered to its own end before the mix is cut to the length, so
        // no note may reach far past it: that would allocate for the note's end.
        const double spu = recipe.SecondsPerUnit();
        for (std::size_t i = 0; i < recipe.voices.size(); ++i) {
            const double end = VoiceEndSeconds(recipe.voices[i], spu);
            if (!std::isfinite(end) || end > seconds + kMaxTailSeconds)
                throw ParseError("voice " + std::to_string(i) + " ends " + std::to_string(end) +
                                 " s in, past the recipe's length of " + std::to_string(seconds) + " s");
        }
        return recipe;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

// Expects a recipe that meets the limits Parse enforces, since the buffer sizes are computed from
// its times without further checks.
AudioClip Synth::Render(const Recipe& recipe)
{
    const double spu = recipe.SecondsPerUnit();
    const std::size_t outFrames = static_cast<std::size_t>(std::llround(recipe.DurationSeconds() * kSampleRate));
    const int channels = recipe.channels;
    std::vector<float> mix(outFrames * static_cast<std::size_t>(channels), 0.0f);

    for (std::size_t vi = 0; vi < recipe.voices.size(); ++vi) {
        const Voice& v = recipe.voices[vi];
        // The two extra frames cover the rounding of a note's start and the additional frame
        // RenderNote draws.
        std::size_t frames = static_cast<std::size_t>(VoiceEndSeconds(v, spu) * kSampleRate) + 2;
        std::vector<float> buffer(frames, 0.0f);
        // Seeding from the recipe and the voice's index gives each voice its own noise and the
        // same noise on every render.
        Rng rng{recipe.seed * 2654435761u + static_cast<std::uint32_t>(vi) * 40503u + 1u};
        if (rng.state == 0) rng.state = 1;
        for (const Note& note : v.notes) RenderNote(v, note, spu, rng, buffer);
        if (v.echoDelay > 0 && v.echoFeedback > 0) {
            std::size_t d = static_cast<std::size_t>(v.echoDelay * kSampleRate);
            // Works in place and forwards, so buffer[i - d] already holds earlier echoes: feedback
            // 0.5 yields repeats at 0.5, 0.25, 0.125. A delay shorter than one frame makes d zero
            // and is skipped, as a sample would otherwise be added to itself.
            for (std::size_t i = d; d > 0 && i < buffer.size(); ++i)
                buffer[i] += static_cast<float>(v.echoFeedback) * buffer[i - d];
        }
        // Equal-power pan; mono clips ignore it.
        double angle = (v.pan + 1.0) * kTwoPi / 8.0;
        // The root of 2 makes the centre neutral: pan 0 gives an angle of 45 degrees and a gain of
        // 1 on both sides, while pan -1 gives about 1.41 on the left and 0 on the right.
        float gains[2] = {static_cast<float>(std::cos(angle) * std::sqrt(2.0) * v.volume),
                          static_cast<float>(std::sin(angle) * std::sqrt(2.0) * v.volume)};
        if (channels == 1) gains[0] = static_cast<float>(v.volume);
        // The outFrames test keeps the modulo below from dividing by zero.
        for (std::size_t i = 0; i < buffer.size() && outFrames > 0; ++i) {
            std::size_t at = i;
            if (at >= outFrames) {
                // A loop's tails fold onto its start; a one-shot with a fixed length is cut.
                if (!recipe.loop) break;
                at %= outFrames;
            }
            for (int c = 0; c < channels; ++c) mix[at * channels + c] += buffer[i] * gains[c];
        }
    }

    // The recipe's gain is applied before the peak is measured, so the limit below acts on the
    // final loudness.
    float peak = 0;
    for (float& s : mix) {
        s *= static_cast<float>(recipe.gain);
        peak = std::max(peak, std::abs(s));
    }
    // Soft safety: a recipe that sums too loud is scaled down instead of clipping.
    const float limit = 0.97f;
    // Quiet recipes are not raised. A peak of 1.94 gives a scale of 0.5, applied to the whole clip
    // so that the balance of the voices stays.
    float scale = peak > limit ? limit / peak : 1.0f;
    // Loops are left out because their end must join their start, and a clip without a fixed
    // length already ends with its own releases. The loop runs backwards from the last frame,
    // which is multiplied by 0.
    if (!recipe.loop && recipe.length > 0) {
        // Cut one-shots end with a short fade so they do not click.
        std::size_t fade = std::min<std::size_t>(outFrames, kSampleRate / 200);
        for (std::size_t i = 0; i < fade; ++i)
            for (int c = 0; c < channels; ++c)
                mix[(outFrames - 1 - i) * channels + c] *= static_cast<float>(i) / static_cast<float>(fade);
    }

    AudioClip clip;
    clip.name = recipe.name;
    clip.sampleRate = kSampleRate;
    clip.channels = channels;
    clip.loop = recipe.loop;
    // Taken from the rounded frame count, so it matches the samples actually stored.
    clip.durationSeconds = static_cast<double>(outFrames) / kSampleRate;
    clip.samples.resize(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) {
        long value = std::lround(mix[i] * scale * 32767.0f);
        clip.samples[i] = static_cast<std::int16_t>(std::clamp(value, -32768L, 32767L));
    }
    return clip;
}

} // namespace engine
