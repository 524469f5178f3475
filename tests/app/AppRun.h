#pragma once
// Runs the real executable headless in a temporary folder of its own (scripts write their
// files there) with a profile of its own, and keeps what it printed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>

inline std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class AppRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/tillmart-run-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Returns the exit code.
    int Run(const std::string& args)
    {
        const std::string command = "cd '" + dir.string() + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
                                    TILLMART_BIN + "' --headless --seed 7 --profile '" + (dir / profile).string() +
                                    "' " + args + " >out.txt 2>err.txt";
        const int status = std::system(command.c_str());
        out = ReadAll(dir / "out.txt");
        err = ReadAll(dir / "err.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static std::string Script(const std::string& name) { return std::string(TILLMART_TEST_DIR) + "/scripts/" + name; }
    int RunScript(const std::string& name) { return Run("--script '" + Script(name) + "'"); }

    std::filesystem::path dir;
    // The profile folder under `dir`: a second one is a second device.
    std::string profile = "profile";
    std::string out, err;
};
