// --record writes a run as a script; replayed headless with the same seed it ends in the
// same state, frame times included.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "app/InputRecorder.h"

#include "tests/app/AppRun.h"

namespace {

TEST(InputRecorderTest, NumbersReadBackAsTheSameFloat)
{
    // Frame times and pointer positions are floats; the replay reads them with strtof.
    for (float value : {1.f / 60.f, 0.0307679139f, 0.000931950985f, 600.619873f, 1279.99988f, 0.f, 1e-7f, 0.25f}) {
        const std::string text = InputRecorder::Number(value);
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
    }
}

class RecordReplayTest : public AppRun {
protected:
    // Runs the binary with exactly these options (AppRun's Run always adds --headless).
    int RunRaw(const std::string& args)
    {
        const std::string command = "cd '" + dir.string() + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
                                    TILLMART_BIN + "' " + args + " >out.txt 2>err.txt";
        const int status = std::system(command.c_str());
        out = ReadAll(dir / "out.txt");
        err = ReadAll(dir / "err.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    // Replays the recording in a fresh profile and returns its dump.
    std::string Replay(const std::string& recording, const std::string& extra = "")
    {
        Write("replay.txt", ReadAll(dir / recording) + "dump replayed.json\n");
        EXPECT_EQ(RunRaw("--headless --seed 11 " + extra + " --profile replay-profile --script replay.txt"), 0)
            << err;
        return ReadAll(dir / "replayed.json");
    }

    // A player's session: the menu's Play, a back key, the window losing focus, a drag.
    const std::string session = "scene Menu\n"
                                "wait 1\n"
                                "tap \"UI Root/Play\"\n"
                                "scene Mission 5\n"
                                "wait 0.3\n"
                                "key Escape\n"
                                "wait 0.2\n"
                                "pause\n"
                                "frames 3\n"
                                "resume\n"
                                "drag 600 300 700 400 0.2\n"
                                "wait 0.3\n"
                                "dump recorded.json\n";
};

TEST_F(RecordReplayTest, AWindowedSessionReplaysHeadlessToTheSameState)
{
    Write("session.txt", session);
    // In a window the frames last as long as they really took; the replay must use those.
    int code = RunRaw("--seed 11 --profile rec-profile --script session.txt --record rec.txt");
    if (code == 1 && err.find("cannot start the window") != std::string::npos) {
        // No window here at all: the recorder takes the scripted input of a headless run.
        code = RunRaw("--headless --dt 0.02 --seed 11 --profile rec-profile --script session.txt --record rec.txt");
    }
    ASSERT_EQ(code, 0) << err;
    const std::string recording = ReadAll(dir / "rec.txt");
    EXPECT_EQ(recording.rfind("# tillmart recording, seed 11\n", 0), 0u) << recording.substr(0, 200);
    for (const char* line : {"\ndt ", "\ndown ", "\nmove ", "\nup ", "\npress \"Escape\"\n", "\npause\n", "\nresume\n",
                             "\nframes "})
        EXPECT_NE(recording.find(line), std::string::npos) << "no \"" << line + 1 << "\" in the recording";

    const std::string recorded = ReadAll(dir / "recorded.json");
    ASSERT_NE(recorded.find("\"Mission\""), std::string::npos);
    EXPECT_EQ(Replay("rec.txt"), recorded);
}

TEST_F(RecordReplayTest, TheRecordedFrameTimeWinsOverTheReplaysOwn)
{
    Write("session.txt", session);
    ASSERT_EQ(RunRaw("--headless --dt 0.03 --seed 11 --profile rec-profile --script session.txt --record rec.txt"), 0)
        << err;
    EXPECT_EQ(Replay("rec.txt", "--dt 0.01"), ReadAll(dir / "recorded.json"));
}

TEST_F(RecordReplayTest, AMissionStartIsWrittenWhereItHappened)
{
    Write("session.txt", "wait 1\ndump recorded.json\n");
    ASSERT_EQ(RunRaw("--headless --seed 11 --mission 1 --profile rec-profile --script session.txt --record rec.txt"),
              0)
        << err;
    const std::string recording = ReadAll(dir / "rec.txt");
    EXPECT_NE(recording.find("\nmission 1\n"), std::string::npos) << recording.substr(0, 400);
    EXPECT_EQ(Replay("rec.txt"), ReadAll(dir / "recorded.json"));
}

TEST_F(RecordReplayTest, AFileThatCannotBeWrittenStopsTheStart)
{
    EXPECT_EQ(RunRaw("--headless --seed 11 --profile p --record no-such-folder/rec.txt"), 2);
    EXPECT_NE(err.find("cannot write the recording"), std::string::npos) << err;
}

} // namespace
