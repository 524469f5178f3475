// The development social network served by tillmart-server --social-sandbox.
#include "server/SqliteConnection.h"
#include "tests/server/ServerBackend.h"

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Drives a spawned server over HTTP and compares its statuses and JSON answers with expected
// sandbox users, requests and tokens. Each parameterised test calls Start() for a server on the
// fixture's store, then Login to turn a user id into the bearer token that later Gets carry. The
// plain TEST at the end builds its own ServerProcess without the sandbox, and reads the SQLite
// file only after that process has stopped.
class SandboxServerTest : public ServerBackend {};

// A request without an answer gives null, and text that is not JSON gives a discarded value,
// because the false turns parse exceptions off. The status is not looked at.
json Body(const httplib::Result& res) { return res ? json::parse(res->body, nullptr, false) : json(); }

// Keeps the server's order, so comparisons check order as well as membership. The list is const,
// so "data" must be present: operator[] cannot add it here.
std::vector<std::string> Ids(const json& list)
{
    std::vector<std::string> ids;
    for (auto& e : list["data"]) ids.push_back(e["id"]);
    return ids;
}

TEST_P(SandboxServerTest, ProfileFriendsAndPictures)
{
    auto& s = Start();
    auto users = Body(s.Get("/sandbox/users"));
    ASSERT_EQ(users["data"].size(), 12u);
    std::string mai = s.Login("100001");
    ASSERT_FALSE(mai.empty());
    // Login turns any status but 200 into an empty token.
    EXPECT_TRUE(s.Login("999").empty());

    auto me = Body(s.Get("/v2.2/me", mai));
    // Compares the whole object, so an extra field fails as well as a missing one.
    EXPECT_EQ(me, json({{"id", "100001"}, {"name", "Nguyễn Thị Mai"}, {"first_name", "Mai"},
                        {"last_name", "Nguyễn"}, {"locale", "vi_VN"}}));
    auto friends = Body(s.Get("/v2.2/me/friends?fields=id,name,picture&limit=100", mai));
    EXPECT_EQ(Ids(friends), (std::vector<std::string>{"100002", "100003", "100004", "100007", "100011"}));
    EXPECT_TRUE(friends["data"][0]["picture"]["data"]["url"].is_string());
    EXPECT_FALSE(Body(s.Get("/v2.2/me/friends?fields=id,name", mai))["data"][0].contains("picture"));
    EXPECT_EQ(Body(s.Get("/v2.2/me/friends?fields=id,name&limit=2", mai))["data"].size(), 2u);
    auto invitable = Body(s.Get("/v2.2/me/invitable_friends?fields=id,name,picture&limit=150", mai));
    // None of these ids is among the five friends above.
    EXPECT_EQ(Ids(invitable), (std::vector<std::string>{"100005", "100006", "100009"}));

    // The game's picture path: two slashes after the version, redirect=false.
    auto picture = Body(s.Get("/v2.2//100002/picture?g&width=128&height=128&redirect=false", mai));
    std::string url = picture["data"]["url"];
    // The URL must be absolute and on this server, because the next line cuts off that prefix to
    // get the path that Get expects.
    ASSERT_EQ(url.rfind(s.url() + "/", 0), 0u) << url;
    auto png = s.Get(url.substr(s.url().size()));
    ASSERT_TRUE(png && png->status == 200);
    EXPECT_EQ(png->get_header_value("Content-Type"), "image/png");
    EXPECT_EQ(png->body.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // A missing token gives 401 even for an existing user; with a token, an unknown user gives
    // 404.
    EXPECT_EQ(s.Get("/v2.2//100002/picture?redirect=false")->status, 401);
    EXPECT_EQ(s.Get("/v2.2//424242/picture?redirect=false", mai)->status, 404);
    EXPECT_EQ(s.Get("/v2.2/me")->status, 401);
}

TEST_P(SandboxServerTest, LifeRequestsGoToFriendsAndOnlyTheRecipientDeletesThem)
{
    auto& s = Start();
    std::string mai = s.Login("100001"), duc = s.Login("100002"), yen = s.Login("100003");
    // method=post in the query makes this GET a send. One request names two recipients, and each
    // gets a copy: at the end Duc's is deleted while Yen's remains.
    auto sent = Body(s.Get("/v2.2/me/apprequests?method=post&to=100002,100003&message=Here%27s%20a%20life.%20Use%20it%20well"
                           "&data=SendLife&title=Send%20a%20life%20to%20friend&action_type=send",
                           mai));
    ASSERT_TRUE(sent.contains("request")) << sent.dump();
    EXPECT_EQ(sent["to"], json({"100002", "100003"}));
    s.Get("/v2.2/me/apprequests?method=post&to=100001&message=Help%20me%20a%20life&data=AskLife&action_type=askfor", duc);

    auto inbox = Body(s.Get("/v2.2/me/apprequests?fields=id,from,message,data&limit=30", duc));
    ASSERT_EQ(inbox["data"].size(), 1u);
    EXPECT_EQ(inbox["data"][0]["from"], json({{"id", "100001"}, {"name", "Nguyễn Thị Mai"}}));
    EXPECT_EQ(inbox["data"][0]["data"], "SendLife");
    std::string id = inbox["data"][0]["id"];
    // data comes back although fields names only id.
    EXPECT_EQ(Body(s.Get("/v2.2/me/apprequests?fields=id", mai))["data"][0]["data"], "AskLife");

    struct Case {
        const char* what;
        std::string path;
        std::string token;
        int status;
    };
    // The rows run in order against one server. The refused deletes come before the recipient's
    // own, so the request must survive them, and repeating the successful delete then gives 404.
    const std::vector<Case> cases = {
        {"not a friend", "/v2.2/me/apprequests?method=post&to=100008&data=SendLife", mai, 403},
        {"no recipients", "/v2.2/me/apprequests?method=post&to=&data=SendLife", mai, 400},
        {"bad recipient", "/v2.2/me/apprequests?method=post&to=1%27--&data=SendLife", mai, 400},
        {"sender deletes", "/v2.2/" + id + "?method=delete", mai, 404},
        {"other user deletes", "/v2.2/" + id + "?method=delete", yen, 404},
        {"without method", "/v2.2/" + id, duc, 400},
        {"recipient deletes", "/v2.2/" + id + "?method=delete", duc, 200},
        {"deleted twice", "/v2.2/" + id + "?method=delete", duc, 404},
    };
    for (const auto& c : cases) {
        auto res = s.Get(c.path, c.token);
        ASSERT_TRUE(res) << c.what;
        EXPECT_EQ(res->status, c.status) << c.what << ": " << res->body;
    }
    EXPECT_TRUE(Body(s.Get("/v2.2/me/apprequests?fields=id", duc))["data"].empty());
    EXPECT_EQ(Body(s.Get("/v2.2/me/apprequests?fields=id", yen))["data"].size(), 1u);
}

TEST_P(SandboxServerTest, TokenCheckAnswersForValidTokensOnly)
{
    auto& s = Start();
    std::string mai = s.Login("100001");
    auto ok = Body(s.Get("/sandbox/token_check", mai));
    EXPECT_EQ(ok["is_valid"], true);
    EXPECT_EQ(ok["user_id"], "100001");
    EXPECT_GT(ok["expires_at"].get<long long>(), 0);
    EXPECT_EQ(s.Get("/sandbox/token_check", "feedface")->status, 401);
    EXPECT_EQ(s.Get("/sandbox/token_check")->status, 401);
}

// With only "sqlite" listed, SetUp takes its SQLite branch and starts no PostgreSQL cluster.
INSTANTIATE_TEST_SUITE_P(Store, SandboxServerTest, ::testing::Values("sqlite"), BackendName);

} // namespace

namespace {

TEST(ServerWithoutSocialNetwork, AnswersTokenedRequests503AndStoresNothing)
{
    char pattern[] = "/tmp/tillmart-server-XXXXXX";
    // mkdtemp writes the final name into pattern, so the array must be writable and is copied to
    // dir only afterwards.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::string dir = pattern;
    {
        // Port 1 on loopback: nobody answers there.
        ServerProcess s({"--db", "sqlite:" + dir + "/db", "--social-url", "http://127.0.0.1:1"}, dir + "/server");
        ASSERT_GT(s.port(), 0) << s.error();
        // A score update with a token that the server cannot get checked: it must answer 503 and
        // write nothing.
        auto res = s.Get("/add_user.php?fb_id=100001&mission_data=1-900-2-1&tag=update2", "0123456789abcdef");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 503);
        // Without a token there is nothing to ask the social network, so the answer is 401 and not
        // 503.
        EXPECT_EQ(s.Get("/add_user.php?fb_id=100001&mission_data=1-900-2-1&tag=update2")->status, 401);
        // Stop gives 128 plus the signal number if the signal killed the server, so 0 means it
        // exited by itself.
        EXPECT_EQ(s.Stop(), 0);
    }
    server::SqliteConnection conn(dir + "/db");
    EXPECT_EQ(conn.Exec("SELECT count(*) FROM scores")[0][0], "0");
    std::filesystem::remove_all(dir);
}

} // namespace
