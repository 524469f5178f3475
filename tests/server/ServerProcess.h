#pragma once
// A real tillmart-server on 127.0.0.1 with a port of its own choosing, stopped (SIGTERM
// to its own pid) when the object goes.
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

class ServerProcess {
public:
    // Starts the server with args and waits until it says where it listens; port() is 0
    // when it did not come up (its stderr is in error()).
    ServerProcess(const std::vector<std::string>& args, const std::string& logPath) : logPath_(logPath)
    {
        std::vector<std::string> argv = {TILLMART_SERVER_BIN, "--listen", "127.0.0.1:0"};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> cargv;
        for (auto& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, (logPath + ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, (logPath + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawn(&pid_, cargv[0], &actions, nullptr, cargv.data(), environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        for (int i = 0; i < 200 && pid_ > 0 && port_ == 0; ++i) {
            std::ifstream out(logPath + ".out");
            std::string line;
            if (std::getline(out, line)) {
                auto at = line.find("127.0.0.1:");
                if (at != std::string::npos) port_ = std::atoi(line.c_str() + at + 10);
            }
            if (port_ == 0) {
                int status = 0;
                if (waitpid(pid_, &status, WNOHANG) == pid_) {
                    pid_ = 0;
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
            }
        }
    }
    ~ServerProcess() { Stop(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Exit status after SIGTERM (0 for a clean stop), -1 when it was not running.
    int Stop()
    {
        if (pid_ <= 0) return -1;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    bool Running() const
    {
        if (pid_ <= 0) return false;
        int status = 0;
        return waitpid(pid_, &status, WNOHANG) == 0;
    }
    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string error() const
    {
        std::ifstream in(logPath_ + ".err");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // A GET with an optional bearer token.
    httplib::Result Get(const std::string& pathAndQuery, const std::string& token = "",
                        httplib::Headers headers = {}) const
    {
        httplib::Client client("127.0.0.1", port_);
        client.set_read_timeout(10);
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        return client.Get(pathAndQuery.c_str(), headers);
    }
    // A sandbox token for a user, or empty.
    std::string Login(const std::string& userId) const
    {
        auto res = Get("/sandbox/login?user_id=" + userId);
        if (!res || res->status != 200) return {};
        auto body = nlohmann::json::parse(res->body, nullptr, false);
        return body.is_object() ? body.value("access_token", "") : "";
    }

private:
    std::string logPath_;
    pid_t pid_ = 0;
    int port_ = 0;
};
