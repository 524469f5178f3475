/*
 * Reads the command line into a ServerOptions whose defaults stand for whatever is not given.
 * Parse walks the arguments once; two small lambdas fetch an option's value and move the index
 * past it, and the first error ends the walk. Rules that join several options are checked after
 * the loop, so the options may come in any order.
 */
#include "server/ServerOptions.h"

#include <charconv>

namespace server {

namespace {

// The whole text must be a number within min and max, both included: "80" can pass, while "80x",
// "+80" and an empty text fail. out is written on success only, so a default survives a failed
// parse.
bool ToInt(const std::string& text, int min, int max, int* out) {
    int v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size() || v < min || v > max) return false;
    *out = v;
    return true;
}

} // namespace

std::string ServerOptions::Usage() {
    return "usage: tillmart-server [--listen HOST:PORT] [--db sqlite:PATH | --db postgresql://...]\n"
           "         [--social-sandbox] [--social-url URL] [--sandbox-users FILE] [--score-bounds FILE]\n"
           "         [--threads N] [--pool N] [--write-limit N] [--address-limit N] [--limit-window S]\n"
           "         [--trusted-proxy ADDR]... [--token-lifetime S] [--token-cache S]\n"
           "         [--keep-alive-max N] [--keep-alive-timeout S]\n";
}

// error must not be null: it is written without a check, and also carries the usage for --help.
std::optional<ServerOptions> ServerOptions::Parse(int argc, char** argv, std::string* error) {
    ServerOptions o;
    // Both defaults are built from a compile-time directory and are in place before the loop, so
    // --sandbox-users and --score-bounds can replace them.
    o.sandboxUsers = std::string(TILLMART_DATA_DIR) + "/Server/SandboxUsers.json";
    o.scoreBounds = std::string(TILLMART_DATA_DIR) + "/Server/ScoreBounds.txt";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument whatever it looks like, so "--db --pool" makes "--pool" the
        // database.
        auto value = [&](std::string* out) {
            if (i + 1 >= argc) {
                *error = arg + " needs a value\n" + Usage();
                return false;
            }
            *out = argv[++i];
            return true;
        };
        // On a missing value the message from value() stands; the range message is for text that
        // is there but wrong.
        auto number = [&](int min, int max, int* out) {
            std::string text;
            if (!value(&text)) return false;
            if (!ToInt(text, min, max, out)) {
                *error = arg + " takes a number from " + std::to_string(min) + " to " + std::to_string(max);
                return false;
            }
            return true;
        };
        std::string text;
        bool ok = true;
        if (arg == "--help" || arg == "-h") {
            *error = Usage();
            return std::nullopt;
        } else if (arg == "--listen") {
            ok = value(&text);
            // The last colon splits host from port, so a host may hold colons: "::1:8080" gives
            // "::1" and 8080.
            auto colon = text.rfind(':');
            if (ok && (colon == std::string::npos || !ToInt(text.substr(colon + 1), 0, 65535, &o.port))) {
                *error = "--listen takes HOST:PORT";
                return std::nullopt;
            }
            if (ok) o.host = text.substr(0, colon);
        } else if (arg == "--db") {
            ok = value(&o.db);
        } else if (arg == "--social-sandbox") {
            o.socialSandbox = true;
        } else if (arg == "--social-url") {
            ok = value(&o.socialUrl);
        } else if (arg == "--sandbox-users") {
            ok = value(&o.sandboxUsers);
        } else if (arg == "--score-bounds") {
            ok = value(&o.scoreBounds);
        } else if (arg == "--threads") {
            ok = number(1, 4096, &o.threads);
        } else if (arg == "--pool") {
            ok = number(1, 1024, &o.pool);
        } else if (arg == "--write-limit") {
            ok = number(1, 100000000, &o.writeLimit);
        } else if (arg == "--address-limit") {
            ok = number(1, 100000000, &o.addressLimit);
        } else if (arg == "--limit-window") {
            ok = number(1, 86400, &o.limitWindow);
        } else if (arg == "--trusted-proxy") {
            ok = value(&text);
            // Repeating the option adds a proxy; an option with a single value keeps the last one
            // given.
            if (ok) o.trustedProxies.push_back(text);
        } else if (arg == "--token-lifetime") {
            ok = number(1, 30 * 86400, &o.tokenLifetime);
        } else if (arg == "--token-cache") {
            ok = number(0, 86400, &o.tokenCache);
        } else if (arg == "--keep-alive-max") {
            ok = number(1, 1000000, &o.keepAliveMax);
        } else if (arg == "--keep-alive-timeout") {
            ok = number(1, 3600, &o.keepAliveTimeout);
        } else {
            *error = "unknown option " + arg + "\n" + Usage();
            return std::nullopt;
        }
        if (!ok) return std::nullopt;
    }
    if (!o.socialSandbox && o.socialUrl.empty()) {
        *error = "without --social-sandbox, --social-url names the social network that checks tokens";
        return std::nullopt;
    }
    if (o.socialUrl.rfind("http://", 0) != 0 && !o.socialUrl.empty()) {
        *error = "--social-url must be an http:// address";
        return std::nullopt;
    }
    return o;
}

} // namespace server
