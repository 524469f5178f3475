#include "engine/DesktopBrowser.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace engine {

namespace {
// Openers that have finished are collected on the next call, so none is left a zombie.
std::vector<pid_t>& Running()
{
    static std::vector<pid_t> running;
    return running;
}
} // namespace

bool DesktopBrowser::Open(const std::string& url)
{
    std::vector<pid_t>& running = Running();
    for (auto it = running.begin(); it != running.end();)
        it = waitpid(*it, nullptr, WNOHANG) != 0 ? running.erase(it) : it + 1;

    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    running.push_back(pid);
    return true;
}

} // namespace engine
