// The game against the real tillmart-server with its social sandbox: only when the build
// has the server (or TILLMART_SERVER_BIN names one); otherwise skipped.
#include "tests/app/AppRun.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

std::string ServerBinary()
{
    if (const char* env = std::getenv("TILLMART_SERVER_BIN"); env && *env) return env;
#ifdef TILLMART_SERVER_BIN
    return TILLMART_SERVER_BIN;
#else
    return "";
#endif
}

int FreePort()
{
    int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}

class SocialServerEndToEndTest : public AppRun {
protected:
    void SetUp() override
    {
        AppRun::SetUp();
        binary = ServerBinary();
        if (binary.empty() || access(binary.c_str(), X_OK) != 0) GTEST_SKIP() << "no tillmart-server in this build";
        port = FreePort();
        server = fork();
        ASSERT_GE(server, 0);
        if (server == 0) {
            const std::string listen = "127.0.0.1:" + std::to_string(port);
            const std::string db = "sqlite:" + (dir / "server.sqlite").string();
            const std::string log = (dir / "server.log").string();
            freopen(log.c_str(), "w", stdout);
            freopen(log.c_str(), "a", stderr);
            execl(binary.c_str(), binary.c_str(), "--listen", listen.c_str(), "--db", db.c_str(), "--social-sandbox",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        httplib::Client client("127.0.0.1", port);
        for (int i = 0; i < 200 && !client.Get("/sandbox/users"); i++)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        auto users = client.Get("/sandbox/users");
        ASSERT_TRUE(users) << "the server did not come up";
        const nlohmann::json answer = nlohmann::json::parse(users->body, nullptr, false);
        for (const auto& u : answer.value("data", nlohmann::json::array()))
            if (u.value("plays", false)) {
                user = u.value("id", "");
                break;
            }
        ASSERT_FALSE(user.empty()) << "the sandbox has no user who plays";
    }
    void TearDown() override
    {
        if (server > 0) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
        }
        AppRun::TearDown();
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

    std::string binary;
    int port = 0;
    pid_t server = -1;
    std::string user;
};

TEST_F(SocialServerEndToEndTest, TheMapLogsInAndThePlayerReachesTheLeaderboard)
{
    ASSERT_EQ(Run("--server " + Base() + " --social sandbox=" + Base() + " --social-user " + user + " --script '" +
                  Script("social_sandbox.txt") + "'"),
              0)
        << err;
    const nlohmann::json dump = nlohmann::json::parse(ReadAll(dir / "dump.json"), nullptr, false);
    EXPECT_EQ(dump["social"]["userId"], user);

    std::ifstream tokenFile(dir / "profile" / "social_token");
    std::string token;
    std::getline(tokenFile, token);
    ASSERT_FALSE(token.empty());
    httplib::Client client("127.0.0.1", port);
    auto listed = client.Get("/get_current_mission.php?fb_ids=" + user, {{"Authorization", "Bearer " + token}});
    ASSERT_TRUE(listed);
    EXPECT_NE(listed->body.find("\"" + user + "\""), std::string::npos) << listed->body;
}

TEST_F(SocialServerEndToEndTest, WithoutAUserNamedThePickerChoosesOne)
{
    ASSERT_EQ(Run("--server " + Base() + " --social sandbox=" + Base() + " --script '" + Script("social_picker.txt") + "'"),
              0)
        << err;
}

} // namespace
