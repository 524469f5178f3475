// The leaderboard client and the social-network wrapper against a small server of the
// test's own on 127.0.0.1, standing in for both the leaderboard and the sandbox.
#include "tests/core/TempProfile.h"

#include "engine/FileSystem.h"
#include "engine/HttpClient.h"
#include "social/DFB.h"
#include "social/DHS.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <sys/stat.h>
#include <thread>

using engine::HttpResponse;

namespace {

std::string PngBytes()
{
    // Signature, an IHDR of 1 × 1 and an IEND: enough for the cache's check.
    std::string b = "\x89PNG\r\n\x1a\n";
    // The length is passed because the literal contains zero bytes, where a plain C string would
    // end.
    b += std::string("\0\0\0\x0dIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0", 21);
    b += std::string("\0\0\0\0", 4);
    b += std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12);
    return b;
}

// One local server plays the login, the profile, the pictures and the leaderboard. Its handlers
// run on server threads, while the client only moves on when the test runs frames, so a test
// starts a call and then waits with FramesUntil until its callback has set a flag. Logging in as
// "42" gives the token "tok-42", by which later requests can be recognised.
class SocialClientTest : public TempProfile {
protected:
    void SetUp() override
    {
        TempProfile::SetUp();
        FreshEngine(1);
        server.set_keep_alive_max_count(1);
        server.set_logger([this](const httplib::Request& req, const httplib::Response&) {
            std::lock_guard<std::mutex> lock(mutex);
            seen.push_back({req.path, req.target, req.get_header_value("Authorization")});
        });
        server.Get("/sandbox/login", [](const httplib::Request& req, httplib::Response& res) {
            const std::string id = req.get_param_value("user_id");
            // The one user the sandbox refuses, for the test of a failed login.
            if (id == "nobody") {
                res.status = 404;
                res.set_content(R"({"error":{"message":"no sandbox user"}})", "application/json");
                return;
            }
            res.set_content(R"({"access_token":"tok-)" + id + R"(","token_type":"bearer"})", "application/json");
        });
        server.Get("/v2.2/me", [this](const httplib::Request& req, httplib::Response& res) {
            // Set by a test to make the token look expired from the next profile request on.
            if (sessionEnded) {
                res.status = 401;
                res.set_content(R"({"error":"a valid access token is required"})", "application/json");
                return;
            }
            // The token's user, whatever the login asked for.
            const std::string auth = req.get_header_value("Authorization");
            // Cutting off "Bearer tok-" leaves the user: "Bearer tok-42" gives "42". The alias
            // gives 1007 instead, so a client that kept the login name as its id would be caught.
            const std::string id = auth == "Bearer tok-alias" ? "1007" : auth.substr(std::string("Bearer tok-").size());
            res.set_content(R"({"id":")" + id + R"(","name":"Ann Lee","locale":"en_US","last_name":"Lee"})",
                            "application/json");
        });
        // The "/+" accepts more than one slash, since the client asks for "/v2.2//1007/picture".
        // The answer is only a JSON with the picture's address, so loading an avatar takes two
        // requests.
        server.Get("/v2\\.2/+([A-Za-z0-9]+)/picture", [this](const httplib::Request& req, httplib::Response& res) {
            res.set_content(R"({"data":{"url":")" + Url("/pic/" + std::string(req.matches[1]) + ".png") + R"("}})",
                            "application/json");
        });
        server.Get("/pic/([A-Za-z0-9]+)\\.png", [](const httplib::Request& req, httplib::Response& res) {
            // Sent with status 200, so the client has to tell from the bytes that this is no
            // picture.
            if (std::string(req.matches[1]) == "broken")
                res.set_content("<html>not a picture</html>", "text/html");
            else
                res.set_content(PngBytes(), "image/png");
        });
        server.Get("/v2.2/me/apprequests", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"request":"77","to":["2"]})", "application/json");
        });
        server.Get(R"(/[a-z_]+\.php)", [this](const httplib::Request& req, httplib::Response& res) {
            // Mission 99 is held back until a test sets release. The wait gives up the mutex, so
            // other requests can still be logged meanwhile, and the limit of 10 seconds keeps a
            // failed test from hanging.
            if (req.path == "/get_score_mission.php" && req.get_param_value("mission") == "99") {
                std::unique_lock<std::mutex> lock(mutex);
                released.wait_for(lock, std::chrono::seconds(10), [this] { return release; });
            }
            res.set_content(R"({"data":[]})", "application/json");
        });
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

        // Url() needs the port, so the clients are configured after the bind, and FBInit runs
        // after Configure has given it its address and directory.
        DHS::SetHostName(Url("/"));
        DHS::skippedRequests = 0;
        DFB::Configure(Url("/"), dir, "");
        DFB::FBInit();
        // Kept so that TearDown can put it back: the picker is static and would otherwise stay
        // null for later tests.
        savedPicker = DFB::showUserPicker;
        DFB::showUserPicker = nullptr;
    }
    void TearDown() override
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            // A handler still holding mission 99 must be let go before the server stops, or the
            // join below would wait for its time limit.
            release = true;
        }
        released.notify_all();
        engine::World::Get().Clear();
        engine::HttpClient::Shared().Poll();
        server.stop();
        thread.join();
        DHS::hostName.clear();
        DFB::Configure("", "", "");
        DFB::FBLogout();
        DFB::showUserPicker = savedPicker;
        TempProfile::TearDown();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    // Frames as the application runs them, each of dt unscaled seconds.
    static bool FramesUntil(const std::function<bool()>& done, float dt = 1.f / 60.f, double seconds = 5)
    {
        // The deadline is in real time, while dt is the game time of each frame: at 0.1 s a frame,
        // 5 s of game time pass in 50 short frames. With a condition that stays false this simply
        // runs frames for the given time.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            engine::Time::Advance(dt);
            engine::HttpClient::Shared().Poll();
            engine::World::Get().Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // done() is called once more here, which matters for conditions that count their calls.
        return done();
    }
    void LogIn(const std::string& id)
    {
        DFB::loginUser = id;
        DFB::FBLogin();
        // UserId is filled from the profile, so this waits for both the login and the profile
        // request. A failed ASSERT leaves this function only, not the test that called it.
        ASSERT_TRUE(FramesUntil([] { return !DFB::UserId.empty(); }));
    }
    struct Seen {
        std::string path, target, authorization;
    };
    std::vector<Seen> Requests()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return seen;
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    DFB::UserPicker savedPicker;
    std::atomic<bool> sessionEnded{false};
    // Guards seen and release, which the server's threads and the test both use.
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    std::vector<Seen> seen;
};

TEST_F(SocialClientTest, EveryServerRequestCarriesItsQueryAndTheToken)
{
    LogIn("42");
    struct Case {
        std::function<void(DHS::WebCallback)> send;
        std::string target;
    };
    // Query values are percent-encoded byte by byte in UTF-8: a space becomes %20, a comma %2C and
    // "ê" the two bytes %C3%AA. The "gift" passed to PostMeInfoUpdate does not show up in its
    // target, which ends in tag=update1.
    const std::vector<Case> cases = {
        {[](auto ok) { DHS::PostMeInfo("42", "Ann Lê Thị", "vi_VN", "Lê", ok); },
         "/add_user.php?fb_id=42&name=Ann%20L%C3%AA%20Th%E1%BB%8B&locate=vi_VN&last_name=L%C3%AA"},
        {[](auto ok) { DHS::PostMeInfoUpdate("42", "17", "1-1-0-0,2-1-0-0", "gift", ok); },
         "/add_user.php?fb_id=42&diamond=17&achievement=1-1-0-0%2C2-1-0-0&tag=update1"},
        {[](auto ok) { DHS::PostMeInfoMissionUpdate("42", "1-900-2-1,2-0-0-1", ok); },
         "/add_user.php?fb_id=42&mission_data=1-900-2-1%2C2-0-0-1&tag=update2"},
        {[](auto ok) { DHS::GetRankingMission(7, "42,43", ok); }, "/get_score_mission.php?mission=7&fb_ids=42%2C43"},
        {[](auto ok) { DHS::PostMeCurrentMission(8, ok); }, "/post_current_mission.php?mission=8&fb_id=42"},
        {[](auto ok) { DHS::GetAllCurrentMission("42,43", ok); }, "/get_current_mission.php?fb_ids=42%2C43"},
        {[](auto ok) { DHS::GetMeInfo("42", ok); }, "/get_user_info.php?fb_id=42"},
    };
    for (const Case& c : cases) {
        // The login's requests are already in the list, so the growth is checked: exactly one
        // request for each call.
        const size_t before = Requests().size();
        bool answered = false;
        c.send([&](const HttpResponse&) { answered = true; });
        ASSERT_TRUE(FramesUntil([&] { return answered; })) << c.target;
        const std::vector<Seen> after = Requests();
        ASSERT_EQ(after.size(), before + 1) << c.target;
        EXPECT_EQ(after.back().target, c.target);
        EXPECT_EQ(after.back().authorization, "Bearer tok-42") << c.target;
    }
}

TEST_F(SocialClientTest, NothingIsSentWithoutServerOrLogin)
{
    int calls = 0;
    auto count = [&](const HttpResponse&) { ++calls; };
    // The same counter serves as success and as failure callback, so a skipped request reported as
    // failed would be noticed too.
    DHS::GetMeInfo("42", count, count);
    DHS::PostMeCurrentMission(3, count, count);
    LogIn("42");
    const size_t loginRequests = Requests().size();
    // The first two calls lacked a login, this one lacks the server: together they make the 3
    // skipped requests.
    DHS::hostName.clear();
    DHS::GetAllCurrentMission("42", count, count);
    FramesUntil([] { return false; }, 1.f / 60.f, 0.2);
    EXPECT_EQ(calls, 0) << "no request, no callback";
    EXPECT_EQ(DHS::skippedRequests, 3);
    EXPECT_EQ(Requests().size(), loginRequests);
}

TEST_F(SocialClientTest, ALateAnswerIsAFailureInFrameTime)
{
    LogIn("42");
    int ok = 0, failed = 0;
    std::string error;
    // The server holds the answer for mission 99, so the timeout has to come first.
    DHS::GetRankingMission(99, "42", [&](const HttpResponse&) { ++ok; },
                           [&](const HttpResponse& r) { ++failed; error = r.error; });
    // No frames, no time: a paused game does not time out.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    engine::HttpClient::Shared().Poll();
    EXPECT_EQ(failed, 0);
    int frames = 0;
    // The count ends two above the number of frames run, as done() is called before each frame,
    // once to end the loop and once for the return value: 50 frames give 52. The bounds leave room
    // for rounding when 0.1 is added up.
    ASSERT_TRUE(FramesUntil([&] { return ++frames, failed > 0; }, 0.1f));
    EXPECT_GE(frames, 50) << "5 s of frames at 0.1 s";
    EXPECT_LE(frames, 53);
    EXPECT_EQ(error, "Timeout");
    {
        std::lock_guard<std::mutex> lock(mutex);
        release = true;
    }
    released.notify_all();
    // Gives the released answer time to arrive, so that a wrong second callback would be counted.
    FramesUntil([] { return false; }, 0.1f, 0.3);
    EXPECT_EQ(ok, 0) << "the late answer reaches nobody";
}

TEST_F(SocialClientTest, AnswersAreReadByMemberAndMissionsOutsideTheMapDropped)
{
    // Of nine rows three stay: "12" as text, 7 as a number and 100 at the upper end. Dropped are
    // 0, 101, -3, the fraction 4.5, the text "9x" and the row without an fb_id.
    const std::vector<DHS::CurrentMissionRow> rows = DHS::ParseCurrentMissions(
        R"({"data":[{"fb_id":"1","mission":"12","name":"A"},{"fb_id":"2","mission":7,"name":"B"},
                    {"fb_id":"3","mission":0},{"fb_id":"4","mission":101},{"fb_id":"5","mission":"9x"},
                    {"fb_id":"6","mission":-3},{"fb_id":"7","mission":4.5},{"mission":5},{"fb_id":"8","mission":100}]})");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].fb_id, "1");
    EXPECT_EQ(rows[0].mission, 12);
    EXPECT_EQ(rows[1].mission, 7);
    EXPECT_EQ(rows[1].name, "B");
    EXPECT_EQ(rows[2].mission, 100);

    // The members come in a different order here, so reading them by position would fail.
    const auto ranking = DHS::ParseRanking(R"({"data":[{"name":"A","score":1500,"fb_id":"1"},{"name":"B","fb_id":"2"}]})");
    ASSERT_EQ(ranking.size(), 2u);
    EXPECT_EQ(ranking[0].score, 1500);
    EXPECT_EQ(ranking[1].score, 0) << "a missing member means nothing";

    const auto me = DHS::ParseMeInfo(R"({"data":[{"diamond":31,"achievement":"1-2-3-0,","mission_data":"1-900-2-1"}]})");
    ASSERT_TRUE(me);
    EXPECT_EQ(me->diamond, 31);
    EXPECT_EQ(me->mission_data, "1-900-2-1");
    // Text that is not JSON, or has no array with a first row under "data", must give no result
    // rather than one filled with zeros.
    for (const char* bad : {"", "[]", R"({"data":[]})", R"({"data":{}})", "not json"})
        EXPECT_FALSE(DHS::ParseMeInfo(bad)) << bad;
}

TEST_F(SocialClientTest, LoginTakesTheProfileIdAndKeepsTheTokenPrivate)
{
    LogIn("alias");
    EXPECT_EQ(DFB::UserId, "1007") << "the id comes from the profile, not from the login";
    EXPECT_EQ(DFB::UserName, "Ann Lee");
    EXPECT_EQ(engine::PlayerPrefs::GetString(DataCache::FB_ID), "1007");
    struct stat st {};
    ASSERT_EQ(stat((dir + "/" + DFB::tokenFileName).c_str(), &st), 0);
    // The mask keeps the permission bits alone; 0600 lets the owner read and write and gives
    // nobody else access.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(DFB::AccessToken(), "tok-alias");
    EXPECT_TRUE(DFB::IsLoggedIn());

    DFB::FBLogout();
    EXPECT_EQ(DFB::UserId, "");
    EXPECT_FALSE(DFB::IsLoggedIn());
    EXPECT_EQ(DFB::AccessToken(), "");
    // The host name is still set, so it is the missing login that stops this request.
    DHS::PostMeCurrentMission(5);
    EXPECT_EQ(DHS::skippedRequests, 1) << "no upload after a logout";
}

TEST_F(SocialClientTest, ARestartTakesTheIdFromTheProfileAndAnEndedSessionLogsOut)
{
    LogIn("alias");
    // A stored id that is not the token's owner: the profile wins.
    engine::PlayerPrefs::SetString(DataCache::FB_ID, "999");
    // Clears the id in memory as a new start would, leaving the stored id and the token for FBInit
    // to pick up.
    DFB::UserId.clear();
    DFB::FBInit();
    EXPECT_EQ(DFB::UserId, "999") << "the stored id until the profile answers";
    ASSERT_TRUE(FramesUntil([] { return DFB::UserId == "1007"; }));

    // The profile request of the next FBInit gets a 401, which must end the session and clear the
    // id and the token as well.
    sessionEnded = true;
    DFB::FBInit();
    ASSERT_TRUE(FramesUntil([] { return !DFB::IsLoggedIn(); }));
    EXPECT_EQ(DFB::UserId, "");
    EXPECT_EQ(DFB::AccessToken(), "");
}

TEST_F(SocialClientTest, AFailedLoginLeavesTheIdentity)
{
    bool answered = false;
    std::string body;
    DFB::loginUser = "nobody";
    // A refused login still calls back, with is_logged_in false, so a caller waiting for the
    // answer is not left hanging.
    DFB::FBLogin([&](const HttpResponse& r) { answered = true, body = r.body; });
    ASSERT_TRUE(FramesUntil([&] { return answered; }));
    EXPECT_EQ(body, R"({"is_logged_in":false})");
    EXPECT_EQ(DFB::UserId, "");
    EXPECT_EQ(DFB::UserName, "Me");
    // A profile without an id is refused as a whole: the name "x" must not replace "Me".
    for (const char* text : {"", "[]", R"({"name":"x"})", "nope"}) EXPECT_FALSE(DFB::TakeProfile(text)) << text;
    EXPECT_EQ(DFB::UserName, "Me");

    // Offline: answered at once, nothing waits on the network.
    DFB::Configure("", dir, "42");
    answered = false;
    DFB::FBLogin([&](const HttpResponse& r) { answered = true, body = r.body; });
    EXPECT_TRUE(answered);
    EXPECT_EQ(body, R"({"is_logged_in":false})");
}

TEST_F(SocialClientTest, OnlyADecodedPictureIsCachedUnderAPlainId)
{
    LogIn("42");
    int done = 0;
    std::string got;
    // Builds a callback for each id. The id is captured by value because the callback runs after
    // this lambda has returned; the counters are captured by reference and live as long as the
    // test.
    auto save = [&](const std::string& id) {
        return [&, id](const std::string& bytes) {
            DFB::SaveAvatar(id, bytes);
            got = bytes;
            ++done;
        };
    };
    DFB::FBLoadAndSaveAvatar("1007", save("1007"), 128, 128);
    ASSERT_TRUE(FramesUntil([&] { return done == 1; }));
    EXPECT_TRUE(DFB::HasCachedAvatar("1007"));
    // The file is named .jpg whatever the format: the PNG bytes are stored unchanged.
    EXPECT_EQ(*engine::FileSystem::ReadFile(dir + "/cacheavatar/1007.jpg"), PngBytes());

    DFB::FBLoadAndSaveAvatar("broken", save("broken"), 128, 128);
    // The callback runs for the broken picture too; it is SaveAvatar that refuses the bytes.
    ASSERT_TRUE(FramesUntil([&] { return done == 2; }));
    EXPECT_FALSE(DFB::HasCachedAvatar("broken")) << "a page that is not a picture is never cached";

    const size_t before = Requests().size();
    for (const char* id : {"../x", "a/b", "", "Me.", "%2e%2e"}) {
        DFB::FBLoadAndSaveAvatar(id, save(id), 128, 128);
        // The bytes are a valid picture here, so the refusal can only come from the id, which
        // would otherwise become part of a file name.
        EXPECT_FALSE(DFB::SaveAvatar(id, PngBytes())) << id;
    }
    FramesUntil([] { return false; }, 1.f / 60.f, 0.2);
    EXPECT_EQ(Requests().size(), before) << "ids that are not plain never reach a path";
    bool pictureQueryHasTwoSlashes = false;
    // rfind from position 0 tests for a prefix. The double slash is part of the address the client
    // is expected to send.
    for (const Seen& s : Requests()) pictureQueryHasTwoSlashes |= s.target.rfind("/v2.2//1007/picture?g&width=128&height=128&redirect=false", 0) == 0;
    EXPECT_TRUE(pictureQueryHasTwoSlashes);
}

TEST_F(SocialClientTest, LifeRequestsCarryTheirTextsAndData)
{
    LogIn("42");
    std::string body;
    DFB::FBSendLife({"2", "3"}, [&](const HttpResponse& r) { body = r.body; });
    ASSERT_TRUE(FramesUntil([&] { return !body.empty(); }));
    EXPECT_NE(body.find("\"request\""), std::string::npos);
    // The app request is the latest one logged, so its target is at the back. The two ids travel
    // as one value, with the comma encoded as %2C.
    const std::string target = Requests().back().target;
    EXPECT_NE(target.find("to=2%2C3"), std::string::npos) << target;
    EXPECT_NE(target.find("data=SendLife"), std::string::npos) << target;
    EXPECT_NE(target.find("action_type=send"), std::string::npos) << target;

    const size_t before = Requests().size();
    DFB::FBDeleteRequest("");
    FramesUntil([] { return false; }, 1.f / 60.f, 0.1);
    EXPECT_EQ(Requests().size(), before) << "an empty request id sends nothing";
}

} // namespace
