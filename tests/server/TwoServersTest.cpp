// Several server processes on one PostgreSQL database, as behind a proxy.
#include "tests/server/ServerBackend.h"

#include <nlohmann/json.hpp>

namespace {

class TwoServersTest : public ServerBackend {};

TEST_P(TwoServersTest, AWriteThroughOneIsReadThroughTheOtherAndLimitsAreShared)
{
    auto& a = Start({"--write-limit", "4"});
    auto& b = Start({"--write-limit", "4"});
    ASSERT_TRUE(a.Running() && b.Running());
    std::string mai = a.Login("100001");
    auto res = a.Get("/add_user.php?fb_id=100001&mission_data=1-900-2-1%2C2-400-1-1&tag=update2", mai);
    ASSERT_TRUE(res && res->status == 200);
    ASSERT_EQ(b.Get("/post_current_mission.php?mission=3&fb_id=100001", mai)->status, 200);
    auto info = nlohmann::json::parse(b.Get("/get_user_info.php?fb_id=100001", mai)->body);
    EXPECT_EQ(info["data"][0]["mission_data"], "1-900-2-1,2-400-1-1");
    auto current = nlohmann::json::parse(a.Get("/get_current_mission.php?fb_ids=100001", mai)->body);
    EXPECT_EQ(current["data"][0]["mission"], 3);
    // Both processes count against the same counters: writes 3 and 4 pass, the 5th does not.
    EXPECT_EQ(a.Get("/post_current_mission.php?mission=4&fb_id=100001", mai)->status, 200);
    EXPECT_EQ(b.Get("/post_current_mission.php?mission=5&fb_id=100001", mai)->status, 200);
    EXPECT_EQ(a.Get("/post_current_mission.php?mission=6&fb_id=100001", mai)->status, 429);
    EXPECT_EQ(b.Get("/post_current_mission.php?mission=6&fb_id=100001", mai)->status, 429);
}

INSTANTIATE_TEST_SUITE_P(Store, TwoServersTest, ::testing::Values("postgres"), BackendName);

} // namespace
