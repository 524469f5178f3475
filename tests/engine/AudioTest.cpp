/*
 * Drives the static Audio interface and the AudioSource component built on it. The fixture starts
 * a test with the silent backend and an empty played log, so voices age when the test calls
 * Audio::Update or runs a World frame. Two tests call Init(false) under a changed SDL driver
 * variable, one to open the mixer and one to make the opening fail. Outcomes are read from voice
 * numbers, from PlayedLog and from log counts compared with a baseline taken inside the test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/Audio.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Sums three levels, so a before-and-after comparison notices an extra line whether it came as
// info, warning or error.
int LogLines()
{
    return Log::Count(Log::Level::Info) + Log::Count(Log::Level::Warning) + Log::Count(Log::Level::Error);
}

// Sets an environment variable for one test and puts the old value back.
class EnvOverride {
public:
    // Keeps the name pointer without copying the text, so the name must outlive this object; the
    // tests pass string literals.
    EnvOverride(const char* name, const char* value) : name_(name)
    {
        // The old value is copied into a string before setenv runs, because the pointer from
        // getenv may not survive a change to the environment.
        if (const char* old = std::getenv(name)) saved_ = old;
        setenv(name, value, 1);
    }
    ~EnvOverride()
    {
        // An empty optional means the variable did not exist, which is restored by unsetting it
        // rather than by storing an empty text.
        if (saved_) {
            setenv(name_, saved_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

// Gives a test silent audio, the data folder and a quiet log, then undoes the audio and the log
// setting afterwards.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::SetQuiet(true);
        // Frames here must not inherit the frame length an earlier suite left behind.
        Time::Reset();
        Resources::SetDataFolder(TILLMART_DATA_DIR);
        Audio::Init(true);
        // PlayedLog is checked by size and by index, so entries from an earlier test would shift
        // the expected positions.
        Audio::ClearPlayedLog();
    }
    void TearDown() override
    {
        // The world goes first, so AudioSource components end while Audio is still up to stop
        // their voices.
        World::Get().Clear();
        Audio::Shutdown();
        Log::SetQuiet(false);
    }
};

} // namespace

// Follows a one-shot and a loop through the silent backend, where a voice ends by the time handed
// to Update and not by a device.
TEST_F(AudioTest, SilentBackendRecordsPlaysAndEndsOneShotsOnTime)
{
    ASSERT_TRUE(Audio::IsSilent());
    const AudioClip* click = Audio::GetClip("Click 1");
    ASSERT_NE(click, nullptr);
    EXPECT_FALSE(click->HasPcm()) << "the silent backend needs only the length";

    int shot = Audio::Play("Click 1", false, 0.5f);
    int belt = Audio::Play("Bang chuyen", true, 0.2f);
    ASSERT_GE(shot, 0);
    ASSERT_GE(belt, 0);
    EXPECT_NE(shot, belt);

    auto log = Audio::PlayedLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].clip, "Click 1");
    EXPECT_FALSE(log[0].loop);
    EXPECT_FLOAT_EQ(log[0].volume, 0.5f);
    EXPECT_EQ(log[0].voice, shot);
    EXPECT_EQ(log[1].clip, "Bang chuyen");
    EXPECT_TRUE(log[1].loop);
    EXPECT_FLOAT_EQ(log[1].volume, 0.2f);

    EXPECT_TRUE(Audio::IsPlaying(shot));
    Audio::Update(click->Duration() / 2);
    EXPECT_TRUE(Audio::IsPlaying(shot));
    // With a clip of length D, the first update leaves the shot at D/2 and this one takes it to
    // 1.5 D, past its end.
    Audio::Update(click->Duration());
    EXPECT_FALSE(Audio::IsPlaying(shot));
    Audio::Update(60);
    EXPECT_TRUE(Audio::IsPlaying(belt)) << "loops run until stopped";

    Audio::SetVolume(shot, 1.0f);  // a finished voice is harmless
    Audio::Stop(belt);
    EXPECT_FALSE(Audio::IsPlaying(belt));
    // Stopping a voice that has already stopped must do no harm.
    Audio::Stop(belt);

    int a = Audio::Play("Nhac menu", true, 2.0f);
    // Uses the default arguments; the next line shows that the default volume is 1.
    int b = Audio::Play("Tieng gio");
    EXPECT_FLOAT_EQ(Audio::PlayedLog().back().volume, 1.0f);
    // Index 2 is the third play, after the click and the belt: the 2.0 asked for was recorded as
    // 1.0.
    EXPECT_FLOAT_EQ(Audio::PlayedLog()[2].volume, 1.0f) << "volume is clamped to 0..1";
    Audio::StopAll();
    EXPECT_FALSE(Audio::IsPlaying(a));
    EXPECT_FALSE(Audio::IsPlaying(b));
    // The count covers plays that were started, so it stays at 1 although the voice has ended.
    EXPECT_EQ(Audio::PlayCount("Click 1"), 1);
}

// Time is not advanced after the fixture's reset, so the frame has no length and the click must
// survive it.
TEST_F(AudioTest, WorldFramesAdvanceSilentVoices)
{
    int shot = Audio::Play("Click 1");
    ASSERT_GE(shot, 0);
    // The audio system runs each frame with unscaled time; a zero-length frame changes nothing.
    World::Get().Frame();
    EXPECT_TRUE(Audio::IsPlaying(shot));
}

TEST_F(AudioTest, MissingClipWarnsOnceAndReturnsMinusOne)
{
    const int warnings = Log::Count(Log::Level::Warning);
    EXPECT_EQ(Audio::Play("No such clip"), -1);
    EXPECT_EQ(Audio::Play("No such clip", true, 1.0f), -1);
    EXPECT_EQ(Audio::GetClip("No such clip"), nullptr);
    // Two plays and one GetClip missed the same name but added a single warning, so a miss is
    // reported once per name.
    EXPECT_EQ(Log::Count(Log::Level::Warning), warnings + 1);
    EXPECT_NE(Log::LastLine().find("No such clip"), std::string::npos);
    // Names never reach outside the data folder.
    EXPECT_EQ(Audio::Play("../Audio/Click 1"), -1);
    // The path is a different name, so it earns its own warning and brings the total to two.
    EXPECT_EQ(Log::Count(Log::Level::Warning), warnings + 2);
    // A play that returned -1 leaves no entry, and -1 may be passed on to IsPlaying without a
    // check.
    EXPECT_TRUE(Audio::PlayedLog().empty());
    EXPECT_FALSE(Audio::IsPlaying(-1));
}

TEST_F(AudioTest, PlayedLogKeepsTheMostRecent)
{
    // Ten more plays than the log holds push out the ten oldest. The last i is kPlayedLogSize + 9,
    // which is odd for an even size, and the check for "Click 1" at the back relies on that.
    for (std::size_t i = 0; i < Audio::kPlayedLogSize + 10; ++i) Audio::Play(i % 2 ? "Click 1" : "Chon sp");
    auto log = Audio::PlayedLog();
    ASSERT_EQ(log.size(), Audio::kPlayedLogSize);
    EXPECT_EQ(log.back().clip, "Click 1");
    // Later plays get higher voice numbers, so this shows the log runs from oldest to newest.
    EXPECT_LT(log.front().voice, log.back().voice);
}

TEST_F(AudioTest, DummyDriverOpensTheMixer)
{
    // Must be set before Init, since SDL looks at the variable when it opens the audio driver.
    EnvOverride driver("SDL_AUDIODRIVER", "dummy");
    const int lines = LogLines();
    Audio::Init(false);
    EXPECT_FALSE(Audio::IsSilent());
    // A successful open adds no log line.
    EXPECT_EQ(LogLines(), lines);
    const AudioClip* clip = Audio::GetClip("Chon sp");
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->HasPcm());
    int voice = Audio::Play("Chon sp", false, 0.7f);
    int loop = Audio::Play("Bang chuyen", true, 0.2f);
    ASSERT_GE(voice, 0);
    ASSERT_GE(loop, 0);
    EXPECT_TRUE(Audio::IsPlaying(loop));
    Audio::SetVolume(loop, 0.1f);
    Audio::Stop(loop);
    EXPECT_FALSE(Audio::IsPlaying(loop));
    EXPECT_EQ(Audio::PlayedLog().size(), 2u);
    // TearDown calls Shutdown again after this, so a second call has to be harmless.
    Audio::Shutdown();
    EXPECT_FALSE(Audio::IsInitialized());
}

// A driver name SDL does not know makes the open fail; Audio must then go on silently and still
// hand out working voices.
TEST_F(AudioTest, FailedOpenFallsBackToSilentWithOneLine)
{
    Audio::Shutdown();
    EnvOverride driver("SDL_AUDIODRIVER", "no_such_audio_driver");
    const int lines = LogLines();
    const int warnings = Log::Count(Log::Level::Warning);
    Audio::Init(false);
    EXPECT_TRUE(Audio::IsSilent());
    // One line in total and one warning in total: the failure is reported by that single warning.
    EXPECT_EQ(LogLines(), lines + 1);
    EXPECT_EQ(Log::Count(Log::Level::Warning), warnings + 1);
    int voice = Audio::Play("Click 1");
    EXPECT_GE(voice, 0);
    EXPECT_TRUE(Audio::IsPlaying(voice));
    EXPECT_EQ(LogLines(), lines + 1);
}

TEST_F(AudioTest, SourcePlaysAndStopsWithItsObject)
{
    Object* holder = Object::Create("Speaker");
    auto* source = holder->AddComponent<AudioSource>("Bang chuyen", true, 0.2f);
    source->Play();
    ASSERT_TRUE(source->isPlaying());
    EXPECT_TRUE(Audio::PlayedLog().back().loop);
    EXPECT_FLOAT_EQ(Audio::PlayedLog().back().volume, 0.2f);

    // The number is kept because Play replaces it, and the old voice must be shown to have ended.
    int first = source->voice();
    source->Play();  // restarting replaces the voice
    EXPECT_FALSE(Audio::IsPlaying(first));
    EXPECT_TRUE(source->isPlaying());

    source->PlayOneShot("Click 1", 0.5f);
    int shot = Audio::PlayedLog().back().voice;
    // The one-shot's volume is scaled by that of the source: 0.5 * 0.2 = 0.1.
    EXPECT_FLOAT_EQ(Audio::PlayedLog().back().volume, 0.1f);
    EXPECT_TRUE(Audio::IsPlaying(shot));

    int loop = source->voice();
    holder->SetActive(false);
    // Deactivating the holder silences the one-shot as well as the source's own loop.
    EXPECT_FALSE(Audio::IsPlaying(loop));
    EXPECT_FALSE(Audio::IsPlaying(shot));
    EXPECT_FALSE(source->isPlaying());

    holder->SetActive(true);
    source->Play();
    loop = source->voice();
    Object::Destroy(holder);
    // The voice is checked after a frame, which gives the destroy time to take effect.
    World::Get().Frame();
    EXPECT_FALSE(Audio::IsPlaying(loop));
}

TEST_F(AudioTest, PlayOnAwakeStartsWhenEnabled)
{
    Object* holder = Object::Create("Ambience");
    auto* source = holder->AddComponent<AudioSource>();
    source->clip = "Tieng gio";
    source->playOnAwake = true;
    // The component was added before its clip and flag were set, so the holder is switched off and
    // on to enable it again with both in place. The count of 1 shows that adding it played
    // nothing.
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(Audio::PlayCount("Tieng gio"), 1);
}
