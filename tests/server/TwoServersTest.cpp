// Several server processes on one PostgreSQL database, as behind a proxy.
#include "tests/server/ServerBackend.h"

#include <nlohmann/json.hpp>

#include <thread>

namespace {

class TwoServersTest : public ServerBackend {};

TEST_P(TwoServersTest, AWriteThroughOneIsReadThroughTheOtherAndLimitsAreShared)
{
    auto& a = Start({"--write-limit", "6"});
    auto& b = Start({"--write-limit", "6"});
    ASSERT_TRUE(a.Running() && b.Running());
    std::string mai = a.Login("100001");
    auto res = a.Get("/add_user.php?fb_id=100001&mission_data=1-900-2-1%2C2-400-1-1&tag=update2", mai);
    ASSERT_TRUE(res && res->status == 200);
    ASSERT_EQ(b.Get("/post_current_mission.php?mission=3&fb_id=100001", mai)->status, 200);
    auto info = nlohmann::json::parse(b.Get("/get_user_info.php?fb_id=100001", mai)->body);
    EXPECT_EQ(info["data"][0]["mission_data"], "1-900-2-1,2-400-1-1");
    auto current = nlohmann::json::parse(a.Get("/get_current_mission.php?fb_ids=100001", mai)->body);
    EXPECT_EQ(current["data"][0]["mission"], 3);

    // Rankings are kept in memory by each process and follow the other's writes as soon
    // as the database tells of them (at commit; allow a moment for the message to land).
    std::string duc = b.Login("100002");
    auto ranking = [&](ServerProcess& s) {
        return nlohmann::json::parse(s.Get("/get_score_mission.php?mission=1&fb_ids=100001%2C100002", duc)->body)["data"];
    };
    ASSERT_EQ(ranking(b).size(), 1u);
    ASSERT_EQ(a.Get("/add_user.php?fb_id=100001&mission_data=1-1900-3-1&tag=update2", mai)->status, 200);
    ASSERT_EQ(a.Get("/add_user.php?fb_id=100001&name=Mai%20B&locate=vi&last_name=B", mai)->status, 200);
    nlohmann::json seen;
    for (int i = 0; i < 100; ++i) {
        seen = ranking(b);
        if (seen.size() == 1 && seen[0]["score"] == 1900 && seen[0]["name"] == "Mai B") break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(seen, nlohmann::json::parse(R"([{"fb_id":"100001","name":"Mai B","score":1900}])"));
    // Both processes count against the same counters: writes 5 and 6 pass, the 7th does not.
    EXPECT_EQ(a.Get("/post_current_mission.php?mission=4&fb_id=100001", mai)->status, 200);
    EXPECT_EQ(b.Get("/post_current_mission.php?mission=5&fb_id=100001", mai)->status, 200);
    EXPECT_EQ(a.Get("/post_current_mission.php?mission=6&fb_id=100001", mai)->status, 429);
    EXPECT_EQ(b.Get("/post_current_mission.php?mission=6&fb_id=100001", mai)->status, 429);
}

INSTANTIATE_TEST_SUITE_P(Store, TwoServersTest, ::testing::Values("postgres"), BackendName);

} // namespace
