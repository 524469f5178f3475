#pragma once
// tillmart-server's command line.
#include <optional>
#include <string>
#include <vector>

namespace server {

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8080;  // 0: any free port (printed at start)
    std::string db = "sqlite:tillmart-server.db";
    bool socialSandbox = false;
    std::string socialUrl;  // empty with the sandbox: this process itself
    std::string sandboxUsers;
    std::string scoreBounds;
    int threads = 128;
    int pool = 16;
    int writeLimit = 30;
    int addressLimit = 600;
    int limitWindow = 120;
    std::vector<std::string> trustedProxies;
    int tokenLifetime = 7200;
    int tokenCache = 60;
    int keepAliveMax = 1000;
    int keepAliveTimeout = 5;

    // nullopt with a message in error (the usage when asked for with --help).
    static std::optional<ServerOptions> Parse(int argc, char** argv, std::string* error);
    static std::string Usage();
};

} // namespace server
