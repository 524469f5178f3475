#pragma once
// Server tests run against each store: a SQLite file in a temporary folder, or a
// database on a throw-away PostgreSQL cluster. Start() runs a tillmart-server with the
// social sandbox on that store.
#include "tests/server/PostgresCluster.h"
#include "tests/server/ServerProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class ServerBackend : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/tillmart-server-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        if (GetParam() == "sqlite") {
            db = "sqlite:" + (dir / "leaderboard.db").string();
            return;
        }
        cluster = std::make_unique<PostgresCluster>();
        std::string problem = cluster->Start();
        if (!problem.empty()) {
            if (PostgresCluster::InCi()) FAIL() << problem;
            GTEST_SKIP() << problem << " (scripts/setup installs it)";
        }
        db = cluster->NewDatabase();
    }
    void TearDown() override
    {
        servers.clear();
        cluster.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // A server on this test's store; the test fails when it does not come up.
    ServerProcess& Start(std::vector<std::string> extra = {})
    {
        std::vector<std::string> args = {"--db", db, "--social-sandbox", "--threads", "16", "--pool", "4"};
        args.insert(args.end(), extra.begin(), extra.end());
        auto log = (dir / ("server" + std::to_string(servers.size()))).string();
        servers.push_back(std::make_unique<ServerProcess>(args, log));
        EXPECT_GT(servers.back()->port(), 0) << servers.back()->error();
        return *servers.back();
    }

    std::filesystem::path dir;
    std::string db;
    std::unique_ptr<PostgresCluster> cluster;
    std::vector<std::unique_ptr<ServerProcess>> servers;
};

inline std::string BackendName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }
