/*
 * Drives the audio player through switches, scene loads and stored preferences, and reads the
 * result from the live audio sources and the log of played clips. The fixture resets the world,
 * clock, scenes, audio and static switches around each test; Player makes the player object, and
 * Frame steps time and world together. Playing instances are looked up by object names that carry
 * the clip name, such as "MusicLoopInstance(Nhac menu)". The switches and preferences outlive a
 * player, so a test that needs a fresh one clears the world before calling Player again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CommonObjectScript.h"
#include "core/VariableSystem.h"
#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "presentation/AudioControl.h"
#include "presentation/AudioMenuScript.h"
#include "social/DataCache.h"
#include "tests/core/TempProfile.h"

using engine::Object;

namespace {

class AudioControlTest : public TempProfile {
protected:
    void SetUp() override
    {
        TempProfile::SetUp();
        engine::World::Get().Clear();
        engine::Time::Reset();
        engine::SceneManager::Reset();
        engine::Resources::SetDataFolder(TILLMART_DATA_DIR);
        engine::Audio::Init(true);
        // The tests count plays from zero and read the last log entry, so nothing from an earlier
        // test may remain in the log.
        engine::Audio::ClearPlayedLog();
        AudioControl::soundEnable = true;
        AudioControl::musicEnable = true;
        CommonObjectScript::isLeavedFarm = false;
        // Both scenes build nothing, so whatever is found after loading one of them was carried
        // over from before.
        engine::SceneManager::Register("AudioTestA", [] {});
        engine::SceneManager::Register("AudioTestB", [] {});
        engine::SceneManager::LoadSceneNow("AudioTestA");
    }
    void TearDown() override
    {
        // A player stores its data when the world is cleared, so this has to come before the
        // temporary profile is taken down.
        engine::World::Get().Clear();
        engine::Audio::Shutdown();
        engine::Time::Reset();
        AudioControl::soundEnable = true;
        AudioControl::musicEnable = true;
        TempProfile::TearDown();
    }
    static void Frame()
    {
        engine::Time::Advance(1.f / 60);
        engine::World::Get().Frame();
    }
    static AudioControl* Player()
    {
        Object* o = AudioControl::CreatePlayer();
        return o->GetComponent<AudioControl>();
    }
    // Gives null both for an absent object and for one without a source. Since the name is
    // searched anew on each call, it finds the current instance after a replacement.
    static engine::AudioSource* SourceOf(const std::string& objectName)
    {
        Object* o = Object::Find(objectName);
        return o ? o->GetComponent<engine::AudioSource>() : nullptr;
    }
};

TEST_F(AudioControlTest, PlayerIsNamedTaggedPersistentAndKnowsEveryGameClip)
{
    AudioControl* audio = Player();
    EXPECT_EQ(audio->gameObject().tag(), "AudioControl");
    EXPECT_TRUE(audio->gameObject().isPersistent());
    EXPECT_EQ(AudioControl::Instance(), audio);
    for (const std::string& name : AudioControl::GameClipNames()) {
        EXPECT_EQ(audio->dictAudio.count(name), 1u) << name;
        EXPECT_NE(engine::Audio::GetClip(name), nullptr) << "no recipe for " << name;
    }
}

TEST_F(AudioControlTest, SoundSwitchGatesOneShotsAndHoldsInstancesSilentUntilResumed)
{
    AudioControl* audio = Player();
    AudioControl::StopAllSound();
    EXPECT_FALSE(AudioControl::soundEnable);
    // The default given to GetInt is the opposite of the expected value, so a key that was not
    // written fails the check. The same is done for the other switch checks in this test.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("sound_enable", 1), 0);

    audio->PlaySound("Click 1");
    AudioControl::DPlaySound("Click 1");
    EXPECT_EQ(engine::Audio::PlayCount("Click 1"), 0);

    // The arguments after the clip name are loop, hold across scenes, and volume. The instance is
    // created even though sound is off, because resuming needs something to start.
    audio->PlaySoundInstance("Bang chuyen", true, false, 0.2f);
    engine::AudioSource* belt = SourceOf("SoundLoopInstance(Bang chuyen)");
    ASSERT_NE(belt, nullptr);
    EXPECT_EQ(belt->gameObject().tag(), "SoundPlaying");
    EXPECT_FALSE(belt->isPlaying()) << "a new instance stays silent while sound is off";

    // Music is a switch of its own.
    audio->PlayMusicInstance("Nhac menu", true, false, 1.f);
    EXPECT_TRUE(SourceOf("MusicLoopInstance(Nhac menu)")->isPlaying());

    AudioControl::ResumeAllSound();
    EXPECT_TRUE(AudioControl::soundEnable);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("sound_enable", 0), 1);
    EXPECT_TRUE(belt->isPlaying()) << "switching sound on starts the silent instances";
    // The belt is the last clip started, so the last log entry shows that a delayed start still
    // uses the volume and loop flag given at creation.
    EXPECT_FLOAT_EQ(engine::Audio::PlayedLog().back().volume, 0.2f);
    EXPECT_TRUE(engine::Audio::PlayedLog().back().loop);

    audio->PlaySound("Click 1");
    // The count is 1 and not 3: the two plays refused while sound was off are dropped, not saved
    // up for the resume.
    EXPECT_EQ(engine::Audio::PlayCount("Click 1"), 1);

    AudioControl::StopAllMusic();
    EXPECT_FALSE(SourceOf("MusicLoopInstance(Nhac menu)")->isPlaying());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("music_enable", 1), 0);
    EXPECT_TRUE(belt->isPlaying()) << "the music switch leaves sounds alone";
    // Music requested while music is off behaves like the belt above: the object exists but is
    // silent until the switch comes back on.
    audio->PlayMusicInstance("Nhac nen 2", true, false, 0.23f);
    EXPECT_FALSE(SourceOf("MusicLoopInstance(Nhac nen 2)")->isPlaying());
    AudioControl::ResumeAllMusic();
    EXPECT_TRUE(SourceOf("MusicLoopInstance(Nhac nen 2)")->isPlaying());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("music_enable", 0), 1);
}

TEST_F(AudioControlTest, RestartingAnInstanceKeepsOneAndHeldMusicOutlivesSceneLoads)
{
    AudioControl* audio = Player();
    audio->PlayMusicInstance("Nhac nen 1", true, true, 0.23f);
    // The voice number is taken now because the next call replaces the source that bears this
    // name, and the number is what still identifies the old sound.
    int firstVoice = SourceOf("MusicLoopInstance(Nhac nen 1)")->voice();
    audio->PlayMusicInstance("Nhac nen 1", true, true, 0.23f);
    EXPECT_FALSE(engine::Audio::IsPlaying(firstVoice)) << "the replaced instance is silenced at once";
    audio->PlaySoundInstance("May moc chay", false, false, 1.f);
    // The replaced object leaves the world with the frame, so instances are counted only after one
    // has run.
    Frame();
    EXPECT_EQ(Object::FindObjectsWithTag("MusicPlaying").size(), 1u);

    engine::AudioSource* music = SourceOf("MusicLoopInstance(Nhac nen 1)");
    ASSERT_NE(music, nullptr);
    EXPECT_FLOAT_EQ(music->volume, 0.23f);
    EXPECT_TRUE(music->loop);
    int voice = music->voice();

    engine::SceneManager::LoadSceneNow("AudioTestB");
    Frame();
    // The same pointer shows that the object itself was carried over, and the same voice still
    // playing shows that the music was not started afresh.
    EXPECT_EQ(SourceOf("MusicLoopInstance(Nhac nen 1)"), music) << "held music crosses scenes";
    EXPECT_TRUE(engine::Audio::IsPlaying(voice)) << "and keeps playing without a restart";
    EXPECT_EQ(Object::Find("SoundLoopInstance(May moc chay)"), nullptr) << "an unheld instance ends with its scene";
    EXPECT_EQ(AudioControl::Instance(), audio);

    AudioControl::StopMusic("Thua");  // not playing: nothing happens
    AudioControl::StopMusic("Nhac nen 1");
    // Stopping works in two steps: the voice is silent at once, while the object is gone after the
    // next frame.
    EXPECT_FALSE(engine::Audio::IsPlaying(voice));
    Frame();
    EXPECT_TRUE(Object::FindObjectsWithTag("MusicPlaying").empty());
}

TEST_F(AudioControlTest, SceneCarryingItsOwnPlayerLeavesOnePlayer)
{
    AudioControl* first = Player();
    // The scene calls CreatePlayer while the persistent player from before the load is still
    // alive, so for a moment there may be two.
    engine::SceneManager::Register("AudioTestWithPlayer", [] { AudioControl::CreatePlayer(); });
    engine::SceneManager::LoadSceneNow("AudioTestWithPlayer");
    Frame();
    std::vector<Object*> players = Object::FindObjectsWithTag("AudioControl");
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0], &first->gameObject());
    // One play call must count once, which also shows that the surviving player still works after
    // the surplus one has gone.
    first->PlaySound("Click 1");
    EXPECT_EQ(engine::Audio::PlayCount("Click 1"), 1);
}

TEST_F(AudioControlTest, UnknownClipPlaysNothingAndIsReported)
{
    AudioControl* audio = Player();
    // The error count is shared by the whole run, so the test compares against the count before
    // the call instead of against zero.
    int errors = engine::Log::Count(engine::Log::Level::Error);
    audio->PlaySound("No such clip");
    EXPECT_EQ(engine::Log::Count(engine::Log::Level::Error), errors + 1);
    EXPECT_TRUE(engine::Audio::PlayedLog().empty());
}

TEST_F(AudioControlTest, ReadsTheHeartClockAndSavesPlayerDataWhenTheRunEnds)
{
    engine::PlayerPrefs::SetString("time_add_heart", "1700000123");
    Player();
    EXPECT_EQ(AudioControl::time_add_heart, 1700000123);
    // Ends the first player, so that the next call to Player makes a new one that reads the
    // changed clock.
    engine::World::Get().Clear();

    engine::PlayerPrefs::SetString("time_add_heart", "soon");
    DataCache::GetAchievementCacheData();
    // The table is loaded before the entry is added, and the entry is read back after Restart and
    // a second load, so the value 3 has to come from what was stored.
    DataCache::AddAchievementCache(21, 3, 0);
    VariableSystem::heart = 2;
    Player();
    EXPECT_EQ(AudioControl::time_add_heart, 0) << "an unreadable clock reads as 0";
    engine::World::Get().Clear();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("heart", -1), 2);
    Restart();
    DataCache::GetAchievementCacheData();
    EXPECT_EQ(DataCache::AchievementEntry(21)->Value, 3) << "the achievement table was stored";
}

TEST_F(AudioControlTest, PlayerReturnsToOriginAfterTheFarmWasLeft)
{
    AudioControl* audio = Player();
    audio->transform().localPosition = {3, 4, 0};
    Frame();
    EXPECT_FLOAT_EQ(audio->transform().localPosition.x, 3) << "stays while nothing asks";
    CommonObjectScript::isLeavedFarm = true;
    Frame();
    EXPECT_FLOAT_EQ(audio->transform().localPosition.x, 0);
    EXPECT_FLOAT_EQ(audio->transform().localPosition.y, 0);
    // SetUp clears this flag but TearDown does not, so the test puts it back for whatever runs
    // next.
    CommonObjectScript::isLeavedFarm = false;
}

// Waits the given number of frames and then writes 1 through the pointer. The int must outlive the
// routine; the caller below keeps it on its stack until the routine is done.
engine::Routine CountFrames(int frames, int* done)
{
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
    *done = 1;
}

TEST_F(AudioControlTest, RoutinesOnThePlayerSurviveSceneChanges)
{
    Player();
    int done = 0;
    // The routine needs three frames, and only one runs before the scene load. It can finish only
    // if it is carried into the next scene, where four more frames leave room to spare.
    AudioControl::Instance()->StartCoroutine(CountFrames(3, &done));
    Frame();
    engine::SceneManager::LoadSceneNow("AudioTestB");
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(done, 1);
}

TEST_F(AudioControlTest, AudioMenuObjectIsKeptOnceAcrossScenes)
{
    // The same helper makes the first object by hand and the second from inside the scene, so both
    // are built alike and only their age tells them apart.
    auto makeMenuAudio = [] {
        Object* o = Object::Create("AudioMenu");
        o->AddComponent<AudioMenuScript>();
        return o;
    };
    Object* first = makeMenuAudio();
    engine::SceneManager::Register("AudioTestMenu", [makeMenuAudio] { makeMenuAudio(); });
    engine::SceneManager::LoadSceneNow("AudioTestMenu");
    Frame();
    std::vector<Object*> kept = Object::FindObjectsWithTag("AudioMenu");
    ASSERT_EQ(kept.size(), 1u);
    // The older object is the one that stays, so whatever it was playing is not cut off by the
    // newcomer.
    EXPECT_EQ(kept[0], first);
}

} // namespace

// Muted in one run, muted in the next: the player reads both switches when it is made.
TEST_F(AudioControlTest, StoredSwitchesAreReadWhenThePlayerIsCreated)
{
    struct Case {
        const char* what;
        int sound, music;  // -1: nothing stored
        bool soundOn, musicOn;
    };
    const Case cases[] = {
        {"nothing stored", -1, -1, true, true},
        {"both off", 0, 0, false, false},
        {"sound off", 0, 1, false, true},
        {"music off", 1, 0, true, false},
        {"only 1 means on", 2, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The player of the previous case has to be gone before the preferences are wiped,
        // otherwise it would still be there when Player is called.
        engine::World::Get().Clear();
        engine::PlayerPrefs::DeleteAll();
        if (c.sound >= 0) engine::PlayerPrefs::SetInt("sound_enable", c.sound);
        if (c.music >= 0) engine::PlayerPrefs::SetInt("music_enable", c.music);
        // The statics start at the opposite of what is expected, so a case passes only if creating
        // the player reads the stored values. In the last case sound starts on and the stored 2
        // must turn it off.
        AudioControl::soundEnable = !c.soundOn;
        AudioControl::musicEnable = !c.musicOn;
        AudioControl* audio = Player();
        EXPECT_EQ(AudioControl::soundEnable, c.soundOn);
        EXPECT_EQ(AudioControl::musicEnable, c.musicOn);
        audio->PlayMusicInstance("Nhac menu", true, false, 1.f);
        EXPECT_EQ(SourceOf("MusicLoopInstance(Nhac menu)")->isPlaying(), c.musicOn);
    }
    // Reading the switches again silences what plays against them.
    engine::World::Get().Clear();
    engine::PlayerPrefs::SetInt("music_enable", 1);
    Player()->PlayMusicInstance("Nhac nen 1", true, false, 1.f);
    EXPECT_TRUE(SourceOf("MusicLoopInstance(Nhac nen 1)")->isPlaying());
    // The preference is changed behind the player's back, without StopAllMusic, so the silence
    // below can only come from LoadSwitches applying what it read.
    engine::PlayerPrefs::SetInt("music_enable", 0);
    AudioControl::LoadSwitches();
    EXPECT_FALSE(SourceOf("MusicLoopInstance(Nhac nen 1)")->isPlaying());
}
