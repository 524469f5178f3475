#pragma once
// A throw-away PostgreSQL cluster in a temporary folder (initdb, pg_ctl), on 127.0.0.1
// and a free port, run as "nobody" when the tests run as root. Databases are made per
// test with NewDatabase. Where PostgreSQL is not installed the tests skip, except in CI
// (CI=true), where they fail: scripts/setup installs it there.
#include "server/PostgresConnection.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include "tests/FreePort.h"

class PostgresCluster {
public:
    static std::string FindBinDir()
    {
        std::string best;
        std::error_code ec;
        for (auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ec)) {
            auto bin = entry.path() / "bin";
            if (std::filesystem::exists(bin / "initdb") && bin.string() > best) best = bin.string();
        }
        return best;
    }

    // Empty when it started; otherwise why not.
    std::string Start()
    {
        std::string bin = FindBinDir();
        if (bin.empty()) return "PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb)";
        char pattern[] = "/tmp/tillmart-pg-XXXXXX";
        if (!mkdtemp(pattern)) return "mkdtemp failed";
        dir_ = pattern;
        std::string as;
        if (geteuid() == 0) {
            // PostgreSQL refuses to run as root.
            if (std::system(("chown nobody '" + dir_ + "'").c_str()) != 0) return "chown nobody failed";
            as = "runuser -u nobody -- ";
        }
        port_ = FreeLoopbackPort();
        std::string initdb = "cd '" + dir_ + "' && " + as + "'" + bin + "/initdb' -D '" + dir_ +
                             "/data' -U postgres --auth=trust -E UTF8 --no-sync >'" + dir_ + "/initdb.log' 2>&1";
        if (std::system(initdb.c_str()) != 0) return "initdb failed; see " + dir_ + "/initdb.log";
        std::string start = "cd '" + dir_ + "' && " + as + "'" + bin + "/pg_ctl' -D '" + dir_ + "/data' -l '" + dir_ +
                            "/server.log' -w -t 30 -o \"-p " + std::to_string(port_) + " -k '" + dir_ +
                            "' -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=300\" start >/dev/null 2>&1";
        if (std::system(start.c_str()) != 0) return "pg_ctl start failed; see " + dir_ + "/server.log";
        stop_ = "cd '" + dir_ + "' && " + as + "'" + bin + "/pg_ctl' -D '" + dir_ + "/data' -m fast -w stop >/dev/null 2>&1";
        return {};
    }
    ~PostgresCluster()
    {
        if (!stop_.empty()) [[maybe_unused]] int rc = std::system(stop_.c_str());
        if (!dir_.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(dir_, ec);
        }
    }

    std::string Url(const std::string& database) const
    {
        return "postgresql://postgres@127.0.0.1:" + std::to_string(port_) + "/" + database;
    }
    // A new empty database; returns its URL.
    std::string NewDatabase()
    {
        std::string name = "t" + std::to_string(++databases_);
        server::PostgresConnection admin(Url("postgres"));
        admin.ExecScript("CREATE DATABASE " + name);
        return Url(name);
    }

    static bool InCi()
    {
        const char* ci = std::getenv("CI");
        return ci && std::string(ci) == "true";
    }

private:
    std::string dir_;
    std::string stop_;
    int port_ = 0;
    int databases_ = 0;
};
