// The shell side of the repository: `make play` without a display and `scripts/setup`
// on a machine where it cannot install anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>

#include "tests/app/AppRun.h"

namespace {

namespace fs = std::filesystem;

const std::string kSource = std::string(TILLMART_TEST_DIR) + "/..";

class ShellScriptsTest : public AppRun {
protected:
    int Shell(const std::string& command)
    {
        const std::string full = "cd '" + dir.string() + "' && (" + command + ") >out.txt 2>err.txt";
        const int status = std::system(full.c_str());
        out = ReadAll(dir / "out.txt");
        err = ReadAll(dir / "err.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void Stub(const fs::path& folder, const std::string& name, const std::string& body)
    {
        const fs::path path = folder / name;
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    }
};

TEST_F(ShellScriptsTest, PlayWithoutADisplaySaysHowInOneLineAndEndsWell)
{
    if (std::system("command -v make >/dev/null 2>&1") != 0) GTEST_SKIP() << "no make";
    // -o setup: the packages are not this test's business.
    ASSERT_EQ(Shell("env -u DISPLAY -u WAYLAND_DISPLAY make -s -o setup -C '" + kSource + "' play"), 0) << out << err;
    EXPECT_NE(out.find("No display found"), std::string::npos) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_EQ(err.find("Error"), std::string::npos) << err;
}

TEST_F(ShellScriptsTest, SetupWithoutRootOrSudoNamesTheCommandToRunAsRoot)
{
    // A machine where every package is missing, the user is not root and there is no sudo.
    const fs::path bin = dir / "bin";
    fs::create_directories(bin);
    Stub(bin, "id", "echo 1000");
    Stub(bin, "dpkg-query", "exit 1");
    Stub(bin, "apt-get", "echo apt-get ran >&2; exit 100");
    ASSERT_EQ(Shell("command -v grep"), 0);
    fs::create_symlink(out.substr(0, out.find('\n')), bin / "grep");

    EXPECT_EQ(Shell("PATH='" + bin.string() + "' '" + kSource + "/scripts/setup'"), 1);
    const std::string said = out + err;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("as root"), std::string::npos) << said;
    EXPECT_NE(said.find("apt-get install"), std::string::npos) << said;
    EXPECT_NE(said.find("libsdl2-dev"), std::string::npos) << said;
    EXPECT_EQ(said.find("not found"), std::string::npos) << said;
    EXPECT_EQ(said.find("apt-get ran"), std::string::npos) << said;
}

} // namespace
