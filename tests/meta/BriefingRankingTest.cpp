// The briefing's friends' ranking against a leaderboard of the test's own: the best three
// rows, and a failed request asked again exactly once.
#include "engine/HttpClient.h"
#include "meta/DialogMission.h"
#include "meta/MissionControl.h"
#include "social/DFB.h"
#include "social/DHS.h"
#include "tests/meta/SocialMetaFixture.h"

#include <chrono>
#include <functional>
#include <thread>

namespace {

// Points DHS at the fake server, logs in as user 42 and sets the friend list the ranking is asked
// for. The host name and the list are static, so TearDown clears them before the base fixture
// goes.
class BriefingRankingTest : public SocialMetaFixture {
protected:
    void SetUp() override
    {
        SocialMetaFixture::SetUp();
        AnswerLoginAsAnn();
        DHS::SetHostName(fake.Url("/"));
        LogIn("42");
        MissionControl::IdUserFriends = "7,8,9,10,42";
    }
    void TearDown() override
    {
        DHS::hostName.clear();
        MissionControl::IdUserFriends.clear();
        SocialMetaFixture::TearDown();
    }
};

TEST_F(BriefingRankingTest, TheBestThreeRowsShowNameAndMoney)
{
    // Four rows come back for three places, already sorted by score. Cy's score is a string where
    // the others are numbers, and both forms must be read.
    fake.Answer("/get_score_mission.php", R"({"data":[{"name":"Bo","score":1234567,"fb_id":"7"},
        {"name":"Ann","score":900,"fb_id":"42"},{"name":"Cy","score":"55","fb_id":"8"},{"name":"Di","score":1,"fb_id":"9"}]})");
    OpenBriefing(3);
    Settle(10);
    ASSERT_EQ(fake.Targets("/get_score_mission.php").size(), 1u);
    // The friend list goes out whole and in its own order, the player's id included, with each
    // comma escaped as %2C.
    EXPECT_EQ(fake.Targets("/get_score_mission.php")[0], "/get_score_mission.php?mission=3&fb_ids=7%2C8%2C9%2C10%2C42");
    EXPECT_FALSE(Active("DialogMission/DialogLeft/ButtonLogin"));
    EXPECT_EQ(Text("DialogMission/DialogLeft/ItemRank1/Name"), "Bo");
    EXPECT_EQ(Text("DialogMission/DialogLeft/ItemRank1/Money"), "1,234,567");
    EXPECT_EQ(Text("DialogMission/DialogLeft/ItemRank3/Money"), "55");
    for (int i = 1; i <= 3; i++) EXPECT_TRUE(Active("DialogMission/DialogLeft/ItemRank" + std::to_string(i))) << i;
}

TEST_F(BriefingRankingTest, AFailedRankingIsAskedAgainOnce)
{
    // The fake gives the same 503 to every request, so the retry fails too; a count of 2 shows
    // that it is not followed by another.
    fake.Answer("/get_score_mission.php", R"({"error":"down"})", 503);
    OpenBriefing(3);
    Settle(10);
    EXPECT_EQ(fake.Targets("/get_score_mission.php").size(), 2u) << "one retry, then nothing";
    EXPECT_FALSE(Active("DialogMission/DialogLeft/ItemRank1"));
}

} // namespace
