// What the player keeps from one run to the next, seen from outside: the real executable
// killed in the middle of a mission, restarted with switches, languages and stores that
// are odd, and its settings store read back.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "tests/app/AppRun.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

class ProgressScenarioTest : public AppRun {
protected:
    // Starts the executable on the script and kills it with SIGKILL once the script has
    // written `mark`; returns false when the mark never came.
    bool RunUntilMarkThenKill(const std::string& script, const std::string& mark)
    {
        const pid_t pid = fork();
        if (pid < 0) return false;
        if (pid == 0) {
            if (chdir(dir.c_str()) != 0) _exit(126);
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            const std::string profile = (dir / "profile").string();
            const std::string path = Script(script);
            if (!freopen("out.txt", "w", stdout) || !freopen("err.txt", "w", stderr)) _exit(126);
            execl(TILLMART_BIN, TILLMART_BIN, "--headless", "--seed", "7", "--profile", profile.c_str(), "--script",
                  path.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        bool marked = false;
        for (int i = 0; i < 1200 && !marked; ++i) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                err = ReadAll(dir / "err.txt");
                return false;  // ended on its own: the script failed before the mark
            }
            marked = fs::exists(dir / mark);
            if (!marked) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        err = ReadAll(dir / "err.txt");
        return marked && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
    Json Dump(const std::string& name) { return Json::parse(ReadAll(dir / name), nullptr, false); }
};

TEST_F(ProgressScenarioTest, AKillInTheMiddleOfAMissionKeepsTheHeartSpentAndTheCounterFed)
{
    ASSERT_TRUE(RunUntilMarkThenKill("killed_in_mission.txt", "marked.json")) << err;
    const Json marked = Dump("marked.json");
    ASSERT_TRUE(marked.is_object());
    const int fed = marked["achievement"]["table"][20]["Value"].get<int>();

    ASSERT_EQ(RunScript("after_kill.txt"), 0) << err;
    const Json after = Dump("after_kill.json");
    ASSERT_TRUE(after.is_object());
    EXPECT_EQ(after["player"]["heart"], 4) << "the heart spent on the mission came back";
    // The killed run went on playing after the mark, so it may have counted more days.
    EXPECT_GE(fed, 1);
    EXPECT_GE(after["achievement"]["table"][20]["Value"].get<int>(), fed) << "the new-day counter lost its feed";
    EXPECT_EQ(after["player"]["guidedLevels"], Json::array({true}));
}

} // namespace
