/*
 * Checks the path from a JSON recipe to finished sound. Synth::Parse turns the text into a recipe
 * or an error message, Synth::Render turns the recipe into an AudioClip, and Rms measures loudness
 * in chosen time windows, so the tests need no stored reference audio. Some tests stop at the
 * parsed recipe and read its note starts, which are in beats, while the rendered clip is measured
 * in seconds. The SynthContent tests work on the real recipes below TILLMART_DATA_DIR instead of
 * inline text, so a change to that data can fail them without any change to the code.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/AudioClip.h"
#include "engine/Resources.h"
#include "engine/Synth.h"

using namespace engine;

namespace {

// A failed parse is recorded with EXPECT and yields an empty clip, because gtest's ASSERT macros
// cannot be used in a function that returns a value. The calling test therefore keeps running
// after the failure and must cope with a clip that has no samples.
AudioClip RenderText(const std::string& json)
{
    std::string error;
    auto recipe = Synth::Parse(json, "test", &error);
    EXPECT_TRUE(recipe.has_value()) << error;
    return recipe ? Synth::Render(*recipe) : AudioClip{};
}

// Gives the root mean square of one channel between two times in seconds, with full scale as 1.
// The end is clamped to the clip, so a window may reach past it, and an empty window gives 0
// instead of dividing by zero.
double Rms(const AudioClip& clip, double from, double to, int channel = 0)
{
    std::size_t a = static_cast<std::size_t>(from * clip.sampleRate);
    std::size_t b = std::min(clip.Frames(), static_cast<std::size_t>(to * clip.sampleRate));
    double sum = 0;
    for (std::size_t i = a; i < b; ++i) {
        // Samples are interleaved, so frame i of a channel sits at i * channels + channel.
        // Dividing by 32768 maps the 16-bit range onto -1 to just below 1.
        double s = clip.samples[i * clip.channels + channel] / 32768.0;
        sum += s * s;
    }
    return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0;
}

} // namespace

TEST(Synth, PitchNames)
{
    struct Case { const char* name; double hz; };
    // An expected 0 means the text is refused. Names follow equal temperament around A4 = 440: C4
    // is nine semitones lower, 440 * 2^(-9/12) = 261.6256, and C#5 and Db5 are the same key. A
    // bare number is taken as hertz, but trailing characters spoil both forms, as in "A4x" and
    // "12abc".
    const Case cases[] = {
        {"A4", 440.0}, {"A5", 880.0}, {"C4", 261.6256}, {"C#5", 554.3653}, {"Db5", 554.3653},
        {"Eb3", 155.5635}, {"B0", 30.8677}, {"330", 330.0}, {"27.5", 27.5},
        {"", 0}, {"H4", 0}, {"C", 0}, {"C10", 0}, {"A4x", 0}, {"12abc", 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(Synth::PitchFromName(c.name), c.hz, 1e-3) << c.name;
}

TEST(Synth, SameRecipeSameSamplesAndSeedMatters)
{
    // The voices mix plain noise, pitched and filtered noise, and a sliding saw with vibrato, so
    // state left over from an earlier render in one of these paths would show up as a difference
    // between two runs.
    const std::string noisy = R"({"seed": 7, "voices": [
        {"wave": "noise", "notes": [{"start": 0, "dur": 0.1}]},
        {"wave": "noise", "pitch": 500, "lowpass": 2000, "notes": [{"start": 0.05, "dur": 0.1}]},
        {"wave": "saw", "pitch": "A3", "to": "A4", "vibrato": [5, 0.3], "notes": [{"start": 0, "dur": 0.2}]}]})";
    AudioClip a = RenderText(noisy);
    AudioClip b = RenderText(noisy);
    // Without this check two failed renders would compare equal as empty vectors and the test
    // would pass on silence.
    ASSERT_FALSE(a.samples.empty());
    EXPECT_EQ(a.samples, b.samples);

    std::string reseeded = noisy;
    // The 9 is the length of the text "seed": 7 with its quotes and space. It has to change along
    // with the search text, or the replacement damages the JSON.
    reseeded.replace(reseeded.find("\"seed\": 7"), 9, "\"seed\": 8");
    EXPECT_NE(RenderText(reseeded).samples, a.samples);
}

TEST(Synth, EnvelopeShapesTheNoteInTime)
{
    // Note from 0.1 s to 0.3 s, 0.01 s attack, sustain 0.5 after a 0.02 s decay, 0.1 s release.
    AudioClip clip = RenderText(R"({"voices": [{"wave": "square", "pitch": 200, "adsr": [0.01, 0.02, 0.5, 0.1],
        "notes": [{"start": 0.1, "dur": 0.2}]}]})");
    // The release is added after the note's own duration: 0.1 + 0.2 + 0.1 = 0.4 s, or 17640 frames
    // at 44100 Hz, with one frame allowed for rounding.
    EXPECT_NEAR(clip.Duration(), 0.4, 1.0 / 44100);
    EXPECT_NEAR(static_cast<double>(clip.Frames()), 0.4 * 44100, 1.0);
    EXPECT_EQ(Rms(clip, 0, 0.099), 0.0);                       // silent before the note
    // Attack and decay are over at 0.1 + 0.01 + 0.02 = 0.13 s, so the window holds only the
    // sustain. The RMS of a square wave equals its level, hence 0.5.
    EXPECT_NEAR(Rms(clip, 0.15, 0.29), 0.5, 0.03);             // a square at half level
    EXPECT_LT(Rms(clip, 0.37, 0.4), Rms(clip, 0.3, 0.33) / 4);  // released towards zero
    EXPECT_LT(std::abs(clip.samples.back()), 200);
}

TEST(Synth, TempoSequencesAndChords)
{
    // 120 bpm: one beat is 0.5 s. A rest of 2 beats, then a chord of two sines for 1 beat.
    std::string error;
    // The space splits this into a rest "-" and a separate token "/2", which has a length but no
    // pitch.
    auto recipe = Synth::Parse(R"({"tempo": 120, "voices": [{"gate": 1, "release": 0.01,
        "seq": "- /2 | A4+E5*0.5 C5/0.5>C6"}]})", "t", &error);
    ASSERT_FALSE(recipe) << "a bare '/2' is not a pitch";

    // Here "-/2" is one token, a rest of two beats. "+" joins the pitches of a chord, "*" sets the
    // volume, "/" the length in beats and ">" the pitch to slide to; the bar "|" adds no note and
    // takes no time.
    recipe = Synth::Parse(R"({"tempo": 120, "voices": [{"gate": 1, "release": 0.01,
        "seq": "-/2 | A4+E5*0.5 C5/0.5>C6"}]})", "t", &error);
    ASSERT_TRUE(recipe) << error;
    const auto& notes = recipe->voices[0].notes;
    // The rest moves the position forward but leaves no note behind, so the chord is notes[0] and
    // starts at beat 2.
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_DOUBLE_EQ(notes[0].start, 2);
    EXPECT_EQ(notes[0].pitches.size(), 2u);
    EXPECT_DOUBLE_EQ(notes[0].volume, 0.5);
    EXPECT_DOUBLE_EQ(notes[1].start, 3);
    EXPECT_DOUBLE_EQ(notes[1].duration, 0.5);
    EXPECT_NEAR(notes[1].slideTo, Synth::PitchFromName("C6"), 1e-9);
    // The last note ends at beat 3 + 0.5 = 3.5. At 0.5 s per beat that is 1.75 s, and the release,
    // which is given in seconds and not in beats, brings it to 1.76 s.
    EXPECT_NEAR(recipe->DurationSeconds(), 3.5 * 0.5 + 0.01, 1e-9);

    AudioClip clip = Synth::Render(*recipe);
    // Beat 2 falls at 1.0 s, so the first window ends just before the chord and the second lies
    // inside its 1.0 to 1.5 s.
    EXPECT_EQ(Rms(clip, 0, 0.99), 0.0);
    EXPECT_GT(Rms(clip, 1.05, 1.45), 0.1);
}

TEST(Synth, RepeatPlacesPassesBackToBack)
{
    // One pass lasts 0.5 + 1.5 = 2 beats, because the closing rest counts towards its length.
    // Starting at beat 1, the passes begin at 1, 3 and 5.
    auto recipe = Synth::Parse(R"({"tempo": 60, "voices": [{"repeat": 3, "at": 1, "seq": "C4/0.5 -/1.5"}]})", "t");
    ASSERT_TRUE(recipe);
    ASSERT_EQ(recipe->voices[0].notes.size(), 3u);
    EXPECT_DOUBLE_EQ(recipe->voices[0].notes[1].start, 3);
    EXPECT_DOUBLE_EQ(recipe->voices[0].notes[2].start, 5);
}

TEST(Synth, LoopFoldsTailsOntoItsStart)
{
    // The note rings past the loop end: the tail must come back at the start.
    AudioClip clip = RenderText(R"({"loop": true, "length": 0.5, "voices": [{"wave": "sine", "pitch": 300,
        "adsr": [0.001, 0.01, 1, 0.2], "notes": [{"start": 0.3, "dur": 0.2}]}]})");
    // The loop keeps exactly 0.5 * 44100 = 22050 frames even though the release runs to 0.7 s. The
    // 0.2 s beyond the end are added to the first 0.2 s.
    EXPECT_EQ(clip.Frames(), 22050u);
    EXPECT_TRUE(clip.loop);
    EXPECT_GT(Rms(clip, 0, 0.1), 0.1);
    // The folded tail ends at 0.2 s and the note starts at 0.3 s, so the gap between them must be
    // exactly silent.
    EXPECT_EQ(Rms(clip, 0.21, 0.29), 0.0);
}

TEST(Synth, StereoPanAndLoudSumsDoNotClip)
{
    // Two voices at volume 3 on the same side sum far above full scale, which forces the render to
    // hold the peak down. Panned fully left, they must also leave channel 1 practically empty.
    AudioClip clip = RenderText(R"({"channels": 2, "voices": [
        {"wave": "square", "pitch": 100, "volume": 3, "pan": -1, "notes": [{"start": 0, "dur": 0.2}]},
        {"wave": "square", "pitch": 150, "volume": 3, "pan": -1, "notes": [{"start": 0, "dur": 0.2}]}]})");
    ASSERT_EQ(clip.channels, 2);
    EXPECT_GT(Rms(clip, 0, 0.2, 0), 0.3);
    EXPECT_LT(Rms(clip, 0, 0.2, 1), 1e-4);
    EXPECT_LT(clip.Peak(), 32767);
}

TEST(Synth, BrokenRecipesAreRefusedWithAReason)
{
    // The reason is a piece of text that the error must contain, usually the offending key or
    // value, so that the author of a recipe can find the mistake. A refusal with an unrelated
    // message fails the case.
    struct Case { const char* json; const char* reason; };
    const Case cases[] = {
        {"not json", "parse"},
        {R"({"voices": []})", "voices"},
        {R"({"voices": [{"wave": "organ", "notes": [{"dur": 1}]}]})", "organ"},
        {R"({"voices": [{"wvae": "sine", "notes": [{"dur": 1}]}]})", "wvae"},
        {R"({"voices": [{"notes": [{"pitch": "Q9", "dur": 1}]}]})", "Q9"},
        {R"({"loop": true, "voices": [{"notes": [{"dur": 1}]}]})", "length"},
        {R"({"channels": 3, "voices": [{"notes": [{"dur": 1}]}]})", "channels"},
        {R"({"voices": [{"seq": "C4/abc"}]})", "C4/abc"},
        {R"({"voices": [{"notes": [{"dur": 500}]}]})", "seconds"},
        // A note far beyond a fixed length would make the render allocate for its end.
        {R"({"length": 1, "voices": [{"notes": [{"start": 1e15, "dur": 1}]}]})", "past the recipe's length"},
        {R"({"length": 1, "voices": [{"notes": [{"dur": 1e300}]}]})", "past the recipe's length"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that a message from the previous case cannot satisfy this
        // one.
        std::string error;
        EXPECT_FALSE(Synth::Parse(c.json, "bad", &error)) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " -> " << error;
    }
}

TEST(Synth, WavImageHasTheRightHeader)
{
    AudioClip clip = RenderText(R"({"channels": 2, "voices": [{"notes": [{"pitch": "A4", "dur": 0.01}]}]})");
    std::vector<std::uint8_t> wav = clip.ToWav();
    // A 44-byte header is followed by two bytes for each sample; clip.samples already counts both
    // channels. The ASSERT also guards the fixed byte positions read below.
    ASSERT_EQ(wav.size(), 44 + clip.samples.size() * 2);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(wav[22], 2);                                   // channels
    // The rate is stored with its low byte first: 44100 is 68 + 172 * 256. The fourth byte is not
    // read, as it is 0 for such a small number.
    EXPECT_EQ(wav[24] | (wav[25] << 8) | (wav[26] << 16), 44100);
}

// Every shipped recipe renders to sound of a sane length, and every clip the game
// names has one.
TEST(SynthContent, EveryRecipeRendersSound)
{
    namespace fs = std::filesystem;
    int count = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(TILLMART_DATA_DIR) / "Audio")) {
        if (entry.path().extension() != ".json") continue;
        ++count;
        const std::string name = entry.path().stem().string();
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto recipe = Synth::Parse(text.str(), name, &error);
        // An ASSERT here ends the whole test at the first recipe that does not parse, so later
        // recipes go unchecked until it is repaired. The sound checks below are EXPECTs and carry
        // on to the next recipe.
        ASSERT_TRUE(recipe) << name << ": " << error;
        AudioClip clip = Synth::Render(*recipe);
        SCOPED_TRACE(name);
        EXPECT_GE(clip.Duration(), 0.03);
        // A looping clip may last up to a minute and a one-shot only 6 s, so a long one-shot
        // recipe needs its loop flag or a higher limit here.
        EXPECT_LE(clip.Duration(), recipe->loop ? 60.0 : 6.0);
        EXPECT_GT(clip.Peak(), 32767 / 10);
        EXPECT_GT(Rms(clip, 0, clip.Duration()), 0.01);
        // Recipes are mixed to leave headroom; the limiter is only a safety net.
        EXPECT_LT(clip.Peak(), static_cast<int>(0.96 * 32767));
    }
    // Guards against a pass over an empty or half-filled folder. The 28 matches the number of
    // names listed in the next test, though files outside that list count as well.
    EXPECT_GE(count, 28);
}

TEST(SynthContent, EveryClipTheGameNamesHasARecipe)
{
    // The names are looked up exactly as spelled, spaces and brackets included. A clip added to
    // the game has to be added here by hand to be covered.
    const char* names[] = {
        "Click 1", "Canh bao button", "Het gio", "Thang", "Thua", "May moc chay", "Lo vi Song", "Bang chuyen",
        "Chon sp", "Kim cuong roi xuong", "Chat hang", "Cuoc dat", "Ga keu", "Lon keu", "Bo keu", "Ca boi",
        "Chim keu", "Cho sua", "Con vat keu bg", "Tieng gio", "Chuong gio", "Sao tien bay",
        "Noi chuyen (Phong the)", "Quay xo so", "Danh hieu moi", "Nhac menu", "Nhac nen 1", "Nhac nen 2",
    };
    // Must come before the first Load, which is given only a bare name and finds its recipe
    // through this folder.
    Resources::SetDataFolder(TILLMART_DATA_DIR);
    for (const char* name : names) {
        // Loading without PCM still has to supply the duration and the loop flag, which are what
        // this test reads.
        auto clip = AudioClip::Load(name, /*withPcm=*/false);
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->Duration(), 0) << name;
    }
    // The conveyor and the musics loop; the musics are real tunes, not jingles.
    for (const char* name : {"Bang chuyen", "Nhac menu", "Nhac nen 1", "Nhac nen 2"})
        EXPECT_TRUE(AudioClip::Load(name, false)->loop) << name;
    for (const char* name : {"Nhac menu", "Nhac nen 1", "Nhac nen 2"})
        EXPECT_GE(AudioClip::Load(name, false)->Duration(), 15.0) << name;
}
