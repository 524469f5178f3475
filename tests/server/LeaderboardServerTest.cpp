// The leaderboard endpoints against a real server, on SQLite and on PostgreSQL.
#include "tests/server/ServerBackend.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <thread>

namespace {

using nlohmann::json;

// Sandbox users (data/Server/SandboxUsers.json): Mai (100001) is friends with Đức
// (100002) and Emily (100007); James (100008) is not her friend.
const std::string kMai = "100001", kDuc = "100002", kEmily = "100007", kJames = "100008";

// Without an answer this gives a null value, and text that is not JSON gives a discarded value
// instead of an exception from the parser.
json Body(const httplib::Result& res)
{
    return res ? json::parse(res->body, nullptr, false) : json();
}

// Reads a player's stored row back with that player's own token; another user's token is answered
// with 403. The result is a list: empty when nothing is stored for the id, otherwise with the row
// at [0], so callers check for emptiness or size where a row may be missing. A wrong status is
// reported, but the test continues.
json Info(const ServerProcess& s, const std::string& token, const std::string& id)
{
    auto res = s.Get("/get_user_info.php?fb_id=" + id, token);
    EXPECT_TRUE(res && res->status == 200) << (res ? res->body : "no answer");
    return Body(res)["data"];
}

// For requests that must succeed. The assertions leave only this helper, so after a failure the
// test still runs on and later checks may fail as a consequence.
void Ok(const httplib::Result& res)
{
    ASSERT_TRUE(res) << "no answer";
    ASSERT_EQ(res->status, 200) << res->body;
}

TEST_P(ServerBackend, WritesAndReadsInTheFormsTheGameUses)
{
    auto& s = Start();
    // Each player writes with a token of their own, since a write for another fb_id is refused.
    std::string mai = s.Login(kMai), duc = s.Login(kDuc), james = s.Login(kJames);
    ASSERT_FALSE(mai.empty());
    Ok(s.Get("/add_user.php?fb_id=100001&name=Nguy%E1%BB%85n%20Th%E1%BB%8B%20Mai&locate=vi_VN&last_name=Nguy%E1%BB%85n",
             mai));
    // The tag goes with the fields sent: update1 with diamond and achievement, update2 with
    // mission_data. %2C is the comma between records, and the stored text read back below has it
    // decoded.
    Ok(s.Get("/add_user.php?fb_id=100001&diamond=42&achievement=1-0-3-0%2C2-1-12-1&tag=update1", mai));
    Ok(s.Get("/add_user.php?fb_id=100001&mission_data=1-900-2-1%2C2-1500-3-1%2C3-0-0-1&tag=update2", mai));
    Ok(s.Get("/post_current_mission.php?mission=3&fb_id=100001", mai));
    Ok(s.Get("/add_user.php?fb_id=100002&name=Tr%E1%BA%A7n%20V%C4%83n%20%C4%90%E1%BB%A9c&locate=vi_VN&last_name=T",
             duc));
    Ok(s.Get("/add_user.php?fb_id=100002&mission_data=1-1200-3-1&tag=update2", duc));
    Ok(s.Get("/post_current_mission.php?mission=2&fb_id=100002", duc));
    // James gets the highest score of the three, so if he leaked into Mai's ranking he would stand
    // first and could not be missed.
    Ok(s.Get("/add_user.php?fb_id=100008&mission_data=1-5000-3-1&tag=update2", james));
    Ok(s.Get("/post_current_mission.php?mission=9&fb_id=100008", james));

    auto info = Info(s, mai, kMai);
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0]["diamond"], 42);
    EXPECT_EQ(info[0]["achievement"], "1-0-3-0,2-1-12-1");
    EXPECT_EQ(info[0]["mission_data"], "1-900-2-1,2-1500-3-1,3-0-0-1");
    EXPECT_EQ(info[0]["name"], "Nguyễn Thị Mai");

    // James is not Mai's friend: asking for him shows nothing of his.
    auto ranking = Body(s.Get("/get_score_mission.php?mission=1&fb_ids=100002%2C100008%2C100001", mai));
    ASSERT_EQ(ranking["data"].size(), 2u) << ranking.dump();
    // The order is by score, highest first: Đức's 1200 comes before Mai's 900. The name returns as
    // the UTF-8 text that was sent percent-encoded.
    EXPECT_EQ(ranking["data"][0], json({{"fb_id", kDuc}, {"name", "Trần Văn Đức"}, {"score", 1200}}));
    EXPECT_EQ(ranking["data"][1]["fb_id"], kMai);
    EXPECT_EQ(ranking["data"][1]["score"], 900);

    // The list ends in a comma, as %2C, and the empty id after it must not cause an error or an
    // extra row.
    auto current = Body(s.Get("/get_current_mission.php?fb_ids=100002%2C100008%2C100001%2C", mai));
    ASSERT_EQ(current["data"].size(), 2u) << current.dump();
    for (auto& row : current["data"]) {
        EXPECT_TRUE(row["mission"].is_number());
        // Mai posted mission 3 and Đức 2. The rows are matched by fb_id because no order is
        // expected here. James's 9 must not appear.
        EXPECT_EQ(row["mission"], row["fb_id"] == kMai ? 3 : 2);
    }

    // A player the server has never seen gets an empty list, and the rows outlive a restart.
    std::string emily = s.Login(kEmily);
    EXPECT_TRUE(Info(s, emily, kEmily).empty());
    // The exit code must be 0, so the server has to shut down in an orderly way before it is
    // started again on the same data.
    EXPECT_EQ(s.Stop(), 0);
    auto& again = Start();
    // The token from before the restart is used again, so it has to be accepted by the new process
    // as well.
    EXPECT_EQ(Info(again, mai, kMai)[0]["mission_data"], "1-900-2-1,2-1500-3-1,3-0-0-1");
}

TEST_P(ServerBackend, RefusesRequestsWithoutTheSendersValidToken)
{
    // The lifetime is short so that expiry can be tested by waiting. Everything up to the first
    // Info below must therefore finish within 2 s of the logins; slow cases added there would turn
    // the expected 403 into 401.
    auto& s = Start({"--token-lifetime", "2", "--token-cache", "0"});
    std::string mai = s.Login(kMai), duc = s.Login(kDuc);
    struct Case {
        const char* what;
        httplib::Headers headers;
        std::string path;
        int status;
    };
    const std::string write = "/add_user.php?fb_id=100001&mission_data=1-900-2-1&tag=update2";
    // 401 is for a missing, malformed or unknown token, 403 for a valid one that belongs to
    // someone else. "token with spaces" starts with Mai's real token, so a server that stopped
    // reading at the space would wrongly let it through.
    const std::vector<Case> cases = {
        {"no header", {}, write, 401},
        {"not bearer", {{"Authorization", "Basic " + mai}}, write, 401},
        {"unknown token", {{"Authorization", "Bearer 0123456789abcdef"}}, write, 401},
        {"token with spaces", {{"Authorization", "Bearer " + mai + " x"}}, write, 401},
        {"another user's token", {{"Authorization", "Bearer " + duc}}, write, 403},
        {"another user's restore", {{"Authorization", "Bearer " + duc}}, "/get_user_info.php?fb_id=100001", 403},
        {"another user's current mission", {{"Authorization", "Bearer " + duc}},
         "/post_current_mission.php?mission=50&fb_id=100001", 403},
        {"read without token", {}, "/get_score_mission.php?mission=1&fb_ids=100001", 401},
    };
    for (const auto& c : cases) {
        // The token argument is empty, so the credentials are those in the case's own headers.
        auto res = s.Get(c.path, "", c.headers);
        ASSERT_TRUE(res) << c.what;
        EXPECT_EQ(res->status, c.status) << c.what << ": " << res->body;
        EXPECT_TRUE(Body(res)["error"]["message"].is_string()) << c.what;
    }
    // Mai has no row yet, so any refused write that got through would show up as one.
    EXPECT_TRUE(Info(s, mai, kMai).empty()) << "a refused write stored something";

    // 2.6 s outlasts the 2 s lifetime with some margin.
    std::this_thread::sleep_for(std::chrono::milliseconds(2600));
    auto expired = s.Get(write, mai);
    ASSERT_TRUE(expired);
    EXPECT_EQ(expired->status, 401) << "an expired token was accepted";
    // Reading needs a fresh login because the old token has expired. The empty list shows that the
    // expired write stored nothing either.
    EXPECT_TRUE(Info(s, s.Login(kMai), kMai).empty());
}

TEST_P(ServerBackend, HostileParametersAre400AndChangeNothing)
{
    auto& s = Start();
    std::string mai = s.Login(kMai);
    Ok(s.Get("/add_user.php?fb_id=100001&name=Mai&locate=vi_VN&last_name=N", mai));
    Ok(s.Get("/add_user.php?fb_id=100001&mission_data=1-900-2-1&tag=update2", mai));
    Ok(s.Get("/post_current_mission.php?mission=4&fb_id=100001", mai));
    // Taken after valid writes, so there is a real row that the bad requests could damage.
    auto before = Info(s, mai, kMai);

    std::string huge(5000, '1');
    std::string many;
    // Each of the 300 ids is well formed by itself; it is the length of the list that has to be
    // refused.
    for (int i = 0; i < 300; ++i) many += std::to_string(200000 + i) + "%2C";
    // Most cases spoil one thing in an otherwise valid request, so the refusal can be traced to
    // it. Missions 0 and 101 lie just outside the range. In a mission_data record such as
    // 1-900-3-1, a third field of 4 or a last field of 2 is too high, and a record with three
    // fields is too short. "2-100-1-1,x" begins with a good record, which must not be stored when
    // the second one fails. The last path is refused for its length, with 414 instead of 400.
    const std::vector<std::pair<std::string, int>> cases = {
        {"/add_user.php?fb_id=100001%27%20OR%20%271%27%3D%271&mission_data=1-900-3-1&tag=update2", 400},
        {"/get_user_info.php?fb_id=1%3B%20DROP%20TABLE%20players", 400},
        {"/get_score_mission.php?mission=1%20OR%201%3D1&fb_ids=100001", 400},
        {"/get_score_mission.php?mission=1&fb_ids=100001%27--", 400},
        {"/get_score_mission.php?mission=1&fb_ids=" + many, 400},
        {"/get_score_mission.php?mission=0&fb_ids=100001", 400},
        {"/get_score_mission.php?mission=101&fb_ids=100001", 400},
        {"/get_score_mission.php?fb_ids=100001", 400},
        {"/post_current_mission.php?mission=-1&fb_id=100001", 400},
        {"/post_current_mission.php?mission=99999999999999999999&fb_id=100001", 400},
        {"/post_current_mission.php?mission=7&mission=8&fb_id=100001", 400},
        {"/add_user.php?fb_id=100001&mission_data=1-900-4-1&tag=update2", 400},
        {"/add_user.php?fb_id=100001&mission_data=1-999999999999-3-1&tag=update2", 400},
        {"/add_user.php?fb_id=100001&mission_data=101-0-0-1&tag=update2", 400},
        {"/add_user.php?fb_id=100001&mission_data=1-900-3-2&tag=update2", 400},
        {"/add_user.php?fb_id=100001&mission_data=1-900-3&tag=update2", 400},
        {"/add_user.php?fb_id=100001&mission_data=2-100-1-1%2Cx&tag=update2", 400},
        {"/add_user.php?fb_id=100001&mission_data=" + huge + "&tag=update2", 400},
        {"/add_user.php?fb_id=100001&diamond=-5&achievement=1-0-0-0&tag=update1", 400},
        {"/add_user.php?fb_id=100001&diamond=12&achievement=1%27%3BDROP&tag=update1", 400},
        {"/add_user.php?fb_id=100001&diamond=12&achievement=1-0-0-0&tag=update3", 400},
        {"/add_user.php?fb_id=100001&name=%FF%FE&locate=vi&last_name=x", 400},
        {"/add_user.php?fb_id=100001&name=a%0Ab&locate=vi&last_name=x", 400},
        {"/add_user.php?fb_id=100001&name=" + std::string(300, 'a') + "&locate=vi&last_name=x", 400},
        {"/add_user.php?fb_id=" + std::string(100, '1') + "&name=x", 400},
        {"/add_user.php?name=x", 400},
        {"/get_user_info.php?fb_id=%00", 400},
        {"/get_user_info.php?fb_id=" + std::string(9000, 'a'), 414},
    };
    for (const auto& [path, status] : cases) {
        auto res = s.Get(path, mai);
        // Paths are cut in the messages because some run to thousands of characters.
        ASSERT_TRUE(res) << path.substr(0, 120);
        EXPECT_EQ(res->status, status) << path.substr(0, 120) << ": " << res->body.substr(0, 200);
        // Only the 400 answers are required to carry the JSON error; the 414 is checked by status
        // alone.
        if (res->status == 400) {
            EXPECT_TRUE(Body(res)["error"]["message"].is_string()) << path.substr(0, 120);
        }
    }
    // The whole row is compared, so a request that was refused but partly stored is noticed as
    // well.
    EXPECT_EQ(Info(s, mai, kMai), before);
    // SQL in a name is only a name.
    Ok(s.Get("/add_user.php?fb_id=100001&name=x%27%29%3B%20DROP%20TABLE%20scores%3B--&locate=vi&last_name=N", mai));
    auto after = Info(s, mai, kMai);
    EXPECT_EQ(after[0]["name"], "x'); DROP TABLE scores;--");
    // The scores are still there, so the DROP TABLE in the name was stored as text and not run.
    EXPECT_EQ(after[0]["mission_data"], before[0]["mission_data"]);
    EXPECT_TRUE(s.Running());
}

TEST_P(ServerBackend, ScoresStarsOpenMissionsAndCurrentMissionNeverGoDown)
{
    auto& s = Start();
    std::string mai = s.Login(kMai);
    Ok(s.Get("/add_user.php?fb_id=100001&mission_data=1-900-2-1%2C2-300-1-1&tag=update2", mai));
    Ok(s.Get("/post_current_mission.php?mission=5&fb_id=100001", mai));
    // A device that lost its progress sends lower values; the best ones stay.
    Ok(s.Get("/add_user.php?fb_id=100001&mission_data=1-500-1-0%2C2-800-0-0%2C3-100-1-1&tag=update2", mai));
    Ok(s.Get("/post_current_mission.php?mission=3&fb_id=100001", mai));
    auto info = Info(s, mai, kMai);
    // Each field keeps its own maximum. Mission 2 had 300-1-1 and receives 800-0-0, which gives
    // 800-1-1: the new score with the old star and open flag. Mission 1 keeps all its values, and
    // mission 3 is new, so it is stored as sent.
    EXPECT_EQ(info[0]["mission_data"], "1-900-2-1,2-800-1-1,3-100-1-1");
    auto current = Body(s.Get("/get_current_mission.php?fb_ids=100001", mai));
    // The later post of 3 does not replace 5.
    EXPECT_EQ(current["data"][0]["mission"], 5);

    // A friend's ranking follows every later write, also once it has been read.
    std::string duc = s.Login(kDuc);
    // Sends the request anew on each call, so the same read can be compared before and after the
    // writes.
    auto ranking = [&] { return Body(s.Get("/get_score_mission.php?mission=2&fb_ids=100001%2C100002", duc))["data"]; };
    // Đức has no score for mission 2 yet and is left out rather than listed with 0. Mai's name is
    // empty because she has only sent progress so far.
    EXPECT_EQ(ranking(), json::array({{{"fb_id", kMai}, {"name", ""}, {"score", 800}}}));
    Ok(s.Get("/add_user.php?fb_id=100002&mission_data=2-700-1-1&tag=update2", duc));
    Ok(s.Get("/add_user.php?fb_id=100001&mission_data=2-950-2-1&tag=update2", mai));
    Ok(s.Get("/add_user.php?fb_id=100001&name=Mai&locate=vi_VN&last_name=N", mai));
    auto later = ranking();
    ASSERT_EQ(later.size(), 2u) << later.dump();
    // The score and the name came from two separate writes, and both must be in the next read.
    EXPECT_EQ(later[0], json({{"fb_id", kMai}, {"name", "Mai"}, {"score", 950}}));
    EXPECT_EQ(later[1]["score"], 700);
}

// The same read repeated (as the game does at every briefing) must show each write at once,
// whether it raises a score, adds a row or renames; a refused write changes nothing.
TEST_P(ServerBackend, ARepeatedRankingReadShowsEachWriteAtOnce)
{
    // Mai's first four writes use up the limit, so her fifth is refused. Đức's single write counts
    // against his own limit.
    auto& s = Start({"--write-limit", "4"});
    std::string mai = s.Login(kMai), duc = s.Login(kDuc);
    const std::string read = "/get_score_mission.php?mission=4&fb_ids=100001%2C100002";
    // One write with its sender, the status expected for it, and the full ranking that both
    // players must see right after it.
    struct Step {
        std::string write, token;
        int status;
        json ranking;
    };
    // The steps build on each other and must keep their order. The write for mission 5 must leave
    // the mission 4 ranking as it was. The refused 800 would have lifted Mai above Đức's 500, so
    // storing it by mistake would change both the score and the order.
    const std::vector<Step> steps = {
        {"/add_user.php?fb_id=100001&mission_data=4-300-1-1&tag=update2", mai, 200,
         json::parse(R"([{"fb_id":"100001","name":"","score":300}])")},
        {"/add_user.php?fb_id=100001&mission_data=4-350-1-1&tag=update2", mai, 200,
         json::parse(R"([{"fb_id":"100001","name":"","score":350}])")},
        {"/add_user.php?fb_id=100002&mission_data=4-500-2-1&tag=update2", duc, 200,
         json::parse(R"([{"fb_id":"100002","name":"","score":500},{"fb_id":"100001","name":"","score":350}])")},
        {"/add_user.php?fb_id=100001&mission_data=5-900-2-1&tag=update2", mai, 200,
         json::parse(R"([{"fb_id":"100002","name":"","score":500},{"fb_id":"100001","name":"","score":350}])")},
        {"/add_user.php?fb_id=100001&name=Mai&locate=vi_VN&last_name=N", mai, 200,
         json::parse(R"([{"fb_id":"100002","name":"","score":500},{"fb_id":"100001","name":"Mai","score":350}])")},
        {"/add_user.php?fb_id=100001&mission_data=4-800-1-1&tag=update2", mai, 429,
         json::parse(R"([{"fb_id":"100002","name":"","score":500},{"fb_id":"100001","name":"Mai","score":350}])")},
    };
    // Reading before the first write makes sure that an empty answer is not kept and served again
    // after step one.
    EXPECT_EQ(Body(s.Get(read, duc))["data"], json::array());
    for (const auto& step : steps) {
        auto res = s.Get(step.write, step.token);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, step.status) << step.write;
        // Both players read after each step, so an answer that is up to date for one and stale for
        // the other is caught.
        for (const auto* token : {&duc, &mai}) EXPECT_EQ(Body(s.Get(read, *token))["data"], step.ranking) << step.write;
    }
}

TEST_P(ServerBackend, WriteLimitsAnswer429WithRetryAfter)
{
    auto& s = Start({"--write-limit", "3", "--address-limit", "4", "--trusted-proxy", "127.0.0.1"});
    std::string mai = s.Login(kMai), duc = s.Login(kDuc), emily = s.Login(kEmily);
    const httplib::Headers fromA = {{"X-Forwarded-For", "203.0.113.7"}};
    for (int m = 1; m <= 3; ++m)
        Ok(s.Get("/post_current_mission.php?mission=" + std::to_string(m) + "&fb_id=100001", mai, fromA));
    // Mai's fourth write exceeds her own limit of 3.
    auto limited = s.Get("/post_current_mission.php?mission=9&fb_id=100001", mai, fromA);
    ASSERT_TRUE(limited);
    EXPECT_EQ(limited->status, 429);
    // stoi throws on an empty value, so a missing Retry-After fails the test too.
    EXPECT_GT(std::stoi(limited->get_header_value("Retry-After")), 0);
    // The refused write asked for mission 9; 3 is the last one accepted.
    EXPECT_EQ(Body(s.Get("/get_current_mission.php?fb_ids=100001", mai))["data"][0]["mission"], 3);

    // The address counts every user behind it (3 writes of Mai, 1 of Duc); another address
    // is counted apart.
    Ok(s.Get("/post_current_mission.php?mission=2&fb_id=100002", duc, fromA));
    // Emily has not written before, so only the address limit can refuse her here.
    auto crowded = s.Get("/post_current_mission.php?mission=2&fb_id=100007", emily, fromA);
    ASSERT_TRUE(crowded);
    EXPECT_EQ(crowded->status, 429);
    Ok(s.Get("/post_current_mission.php?mission=2&fb_id=100007", emily, {{"X-Forwarded-For", "198.51.100.1"}}));
}

TEST_P(ServerBackend, ConcurrentWritesAreAllAnsweredAndAllStored)
{
    // The test makes 8 x 25 = 200 writes from one address, so both limits are set far above that.
    auto& s = Start({"--write-limit", "100000", "--address-limit", "100000"});
    const std::vector<std::string> users = {kMai, kDuc, kEmily, kJames, "100003", "100004", "100011", "100012"};
    std::vector<std::string> tokens;
    // All logins are done before the threads start, which then only read the users and tokens.
    for (auto& u : users) tokens.push_back(s.Login(u));
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    // t is captured by value because the loop changes it while the threads run. The rest is
    // captured by reference and stays alive until the joins below. The server object is shared, so
    // its Get must work when called from several threads at once.
    for (size_t t = 0; t < users.size(); ++t)
        threads.emplace_back([&, t] {
            for (int m = 1; m <= 25; ++m) {
                // Mission m gets the score m * 10, so m = 3 sends "3-30-1-1".
                auto res = s.Get("/add_user.php?fb_id=" + users[t] + "&mission_data=" + std::to_string(m) + "-" +
                                     std::to_string(m * 10) + "-1-1&tag=update2",
                                 tokens[t]);
                // Failures are counted in an atomic and checked after the joins, so one bad answer
                // does not end a thread's remaining writes.
                if (!res || res->status != 200) ++failures;
            }
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(failures.load(), 0);
    for (size_t t = 0; t < users.size(); ++t) {
        auto data = Info(s, tokens[t], users[t])[0]["mission_data"].get<std::string>();
        // 25 records are separated by 24 commas, hence the + 1. A smaller number means that a
        // write answered with 200 was lost.
        EXPECT_EQ(std::count(data.begin(), data.end(), ',') + 1, 25) << users[t];
    }
}

// Runs each TEST_P above once on either store, so both have to give the same answers.
INSTANTIATE_TEST_SUITE_P(Store, ServerBackend, ::testing::Values("sqlite", "postgres"), BackendName);

} // namespace
