// The game against the real tillmart-server with its social sandbox: only when the build
// has the server (or TILLMART_SERVER_BIN names one); otherwise skipped.
#include "tests/app/AppRun.h"
#include "tests/FreePort.h"

#include "engine/PlayerPrefs.h"
#include "social/DHS.h"
#include "social/DataCache.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Picks the server to run: the environment variable wins over the path built in, and a variable
// set to nothing counts as unset. An empty result means neither names a server, on which SetUp
// skips the test.
std::string ServerBinary()
{
    if (const char* env = std::getenv("TILLMART_SERVER_BIN"); env && *env) return env;
#ifdef TILLMART_SERVER_BIN
    return TILLMART_SERVER_BIN;
#else
    return "";
#endif
}

// Gives each test a server process of its own, with database and log in the test's folder. SetUp
// forks it, waits until it answers and picks a sandbox user; TearDown stops it. The tests reach it
// in two ways: through the game started by Run, and directly over HTTP to see what the server
// holds.
class SocialServerEndToEndTest : public AppRun {
protected:
    void SetUp() override
    {
        AppRun::SetUp();
        binary = ServerBinary();
        if (binary.empty() || access(binary.c_str(), X_OK) != 0) GTEST_SKIP() << "no tillmart-server in this build";
        port = FreeLoopbackPort();
        server = fork();
        ASSERT_GE(server, 0);
        if (server == 0) {
            const std::string listen = "127.0.0.1:" + std::to_string(port);
            const std::string db = "sqlite:" + (dir / "server.sqlite").string();
            const std::string log = (dir / "server.log").string();
            freopen(log.c_str(), "w", stdout);
            freopen(log.c_str(), "a", stderr);
            execl(binary.c_str(), binary.c_str(), "--listen", listen.c_str(), "--db", db.c_str(), "--social-sandbox",
                  static_cast<char*>(nullptr));
            // Reached only when execl failed, as it does not return on success. _exit leaves
            // without running the exit handlers or flushing the stdio buffers copied from the
            // parent, which exit would do a second time.
            _exit(127);
        }
        httplib::Client client("127.0.0.1", port);
        // Any HTTP answer ends the wait, since a result is false only when no response came. The
        // pauses add up to at most 200 x 25 ms = 5 seconds; the request after the loop then
        // decides whether the server is up.
        for (int i = 0; i < 200 && !client.Get("/sandbox/users"); i++)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        auto users = client.Get("/sandbox/users");
        ASSERT_TRUE(users) << "the server did not come up";
        const nlohmann::json answer = nlohmann::json::parse(users->body, nullptr, false);
        // The first user marked as playing is taken; a missing field counts as not playing. With
        // no such user the id stays empty and the assertion below stops the test before its body.
        for (const auto& u : answer.value("data", nlohmann::json::array()))
            if (u.value("plays", false)) {
                user = u.value("id", "");
                break;
            }
        ASSERT_FALSE(user.empty()) << "the sandbox has no user who plays";
    }
    void TearDown() override
    {
        // The pid is still -1 when SetUp skipped before the fork, and also when fork failed. kill
        // with -1 would signal every process this user may signal, so only a real child is
        // stopped. waitpid then reaps it before the base TearDown runs.
        if (server > 0) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
        }
        AppRun::TearDown();
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

    std::string binary;
    int port = 0;
    pid_t server = -1;
    std::string user;
};

TEST_F(SocialServerEndToEndTest, TheMapLogsInAndThePlayerReachesTheLeaderboard)
{
    ASSERT_EQ(Run("--server " + Base() + " --social sandbox=" + Base() + " --social-user " + user + " --script '" +
                  Script("social_sandbox.txt") + "'"),
              0)
        << err;
    const nlohmann::json dump = nlohmann::json::parse(ReadAll(dir / "dump.json"), nullptr, false);
    EXPECT_EQ(dump["social"]["userId"], user);

    // The token the game saved at login lets the test ask the server itself, so the check does not
    // rest on what the game shows.
    std::ifstream tokenFile(dir / "profile" / "social_token");
    std::string token;
    std::getline(tokenFile, token);
    ASSERT_FALSE(token.empty());
    httplib::Client client("127.0.0.1", port);
    auto listed = client.Get("/get_current_mission.php?fb_ids=" + user, {{"Authorization", "Bearer " + token}});
    ASSERT_TRUE(listed);
    // The quotes are part of the search, so 100001 is not found inside a longer id such as
    // 1000012.
    EXPECT_NE(listed->body.find("\"" + user + "\""), std::string::npos) << listed->body;
}

TEST_F(SocialServerEndToEndTest, WithoutAUserNamedThePickerChoosesOne)
{
    ASSERT_EQ(Run("--server " + Base() + " --social sandbox=" + Base() + " --script '" + Script("social_picker.txt") + "'"),
              0)
        << err;
}

// One device's progress: the results it has won (mission -> score, stars); the next mission
// is open and is where the player stands.
struct Device {
    std::string profile;
    std::map<int, std::pair<long long, int>> won;
    // The map is sorted by mission, so its last key is the highest one won, whatever gaps lie
    // below: B with 1 to 3 stands at 4, a device with no wins at 1.
    int Current() const { return won.empty() ? 1 : won.rbegin()->first + 1; }
    // Writes all 100 missions as mission-score-stars-open, each closed by a comma. Unwon missions
    // get zeros, and those up to Current() are open: B gives
    // 1-400-1-1,2-2500-3-1,3-1200-2-1,4-0-0-1,5-0-0-0, and so on.
    std::string MissionTable() const
    {
        std::string text;
        for (int m = 1; m <= 100; m++) {
            auto it = won.find(m);
            const long long score = it == won.end() ? 0 : it->second.first;
            const int stars = it == won.end() ? 0 : it->second.second;
            text += std::to_string(m) + "-" + std::to_string(score) + "-" + std::to_string(stars) + "-" +
                    (m <= Current() ? "1" : "0") + ",";
        }
        return text;
    }
};

// The map of a device opens, logs in (or is still logged in) and syncs; `day` keeps the
// daily gift coming on every start.
std::string SyncScript(const Device& d, bool firstLogin, const std::string& day, bool seed)
{
    std::string s = "scene Menu 5\n";
    // Seeding happens in the menu, before Play opens the map that logs in and syncs. For B the
    // second value is Me-User-4.
    if (seed) {
        s += "prefs set Mission_data_key \"" + d.MissionTable() + "\"\n";
        s += "prefs set Current_mission_data_key \"Me-User-" + std::to_string(d.Current()) + "\"\n";
    }
    s += "set gift.today \"" + day + "\"\nset gift.special.showGift true\nwait 1\ntap \"UI Root/Play\"\n"
         "scene Mission 5\nwait 1\ntap \"DialogDailyGift/Main/Close\"\nwait 1\n";
    if (firstLogin) s += "tap \"UI Root/Login\"\n";
    s += "wait 8\nsettle\nexpect social.loggedIn == true\n";
    return s;
}

std::vector<MissionDataSave> MissionsOf(const std::filesystem::path& profile)
{
    // PlayerPrefs is one store shared by the whole process, so whatever is open is closed first,
    // and this save is closed again before the next device is read. The check is an EXPECT because
    // the fatal ASSERT form only compiles in functions returning void.
    engine::PlayerPrefs::Close();
    EXPECT_TRUE(engine::PlayerPrefs::Open(profile.string()));
    const std::string text = engine::PlayerPrefs::GetString(DataCache::Mission_data_key, "");
    engine::PlayerPrefs::Close();
    return DataCache::ParseMissionTable(text);
}

TEST_F(SocialServerEndToEndTest, TwoDevicesOfOnePlayerEndWithTheBestOfBoth)
{
    // A has played 1-5; B only 1-3 but did better at 2.
    const Device a{"A", {{1, {1000, 3}}, {2, {800, 1}}, {3, {1200, 3}}, {4, {900, 2}}, {5, {1500, 3}}}};
    const Device b{"B", {{1, {400, 1}}, {2, {2500, 3}}, {3, {1200, 2}}}};
    int step = 0;
    auto sync = [&](const Device& d, bool first, const std::string& day) {
        const std::filesystem::path script = dir / ("sync" + std::to_string(++step) + ".txt");
        // The first sync both logs in and seeds. A later one must not seed again, or it would
        // overwrite the merged table the test is about to check.
        std::ofstream(script) << SyncScript(d, first, day, first);
        profile = d.profile;
        return Run("--server " + Base() + " --social sandbox=" + Base() + " --social-user " + user + " --script '" +
                   script.string() + "'");
    };
    // B first: the server learns its mission 2; then A, further on; then B again.
    ASSERT_EQ(sync(b, true, "2026-12-24"), 0) << err;
    ASSERT_EQ(sync(a, true, "2026-12-24"), 0) << err;
    // Only on this second start can B receive missions 4 and 5, because A had not yet synced when
    // B first did. The later day brings the daily gift that the script closes.
    ASSERT_EQ(sync(b, false, "2026-12-25"), 0) << err;
    ASSERT_EQ(sync(a, false, "2026-12-25"), 0) << err;

    std::map<int, std::pair<long long, int>> best = a.won;
    // Score and stars are merged separately, each taking its larger value. Mission 2 becomes 2500
    // and 3 stars from B; mission 3 keeps 1200 and takes A's 3 stars over B's 2.
    for (const auto& [m, r] : b.won)
        best[m] = {std::max(best[m].first, r.first), std::max(best[m].second, r.second)};

    std::ifstream tokenFile(dir / "A" / "social_token");
    std::string token;
    std::getline(tokenFile, token);
    httplib::Client client("127.0.0.1", port);
    auto info = client.Get("/get_user_info.php?fb_id=" + user, {{"Authorization", "Bearer " + token}});
    ASSERT_TRUE(info);
    const std::optional<DHS::MeInfo> me = DHS::ParseMeInfo(info->body);
    ASSERT_TRUE(me) << info->body;
    // This map hides the fixture's pid of the same name within the test; TearDown still uses the
    // pid.
    std::map<int, MissionDataSave> server;
    // The added comma closes the last entry, matching the form MissionTable writes.
    for (const MissionDataSave& e : DataCache::ParseMissionTable(me->mission_data + ",")) server[e.Mission] = e;

    for (const auto& [m, r] : best) {
        SCOPED_TRACE("mission " + std::to_string(m));
        EXPECT_EQ(server[m].Score, r.first);
        EXPECT_EQ(server[m].Star, r.second);
    }
    for (const Device* d : {&a, &b}) {
        SCOPED_TRACE("device " + d->profile);
        const std::vector<MissionDataSave> table = MissionsOf(dir / d->profile);
        ASSERT_EQ(table.size(), 100u);
        for (const auto& [m, r] : best) {
            SCOPED_TRACE("mission " + std::to_string(m));
            EXPECT_EQ(table[m - 1].Score, r.first);
            EXPECT_EQ(table[m - 1].Star, r.second);
        }
        // Winning 5 opens 6. B was seeded open only up to 4, so its missions 5 and 6 can be open
        // only through the sync.
        for (int m = 1; m <= 6; m++) EXPECT_EQ(table[m - 1].Open, 1) << "mission " << m;
    }
}

// The map of one player, logged in, with `hearts` hearts and no heart coming by the clock;
// `then` is what the player does there.
std::string MapScript(int hearts, bool firstLogin, const std::string& day, const std::string& then)
{
    std::string s = "scene Menu 5\nset gift.today \"" + day +
                    "\"\nset gift.special.showGift true\nwait 1\ntap \"UI Root/Play\"\n"
                    "scene Mission 5\nwait 1\ntap \"DialogDailyGift/Main/Close\"\nwait 1\n";
    if (firstLogin) s += "tap \"UI Root/Login\"\n";
    s += "wait 8\nsettle\nexpect social.loggedIn == true\n";
    // The hearts are set after the login has settled, so the player's steps start from this exact
    // number; the far-off timer keeps the clock from adding one while they run.
    s += "set map.timeAddHeart 2000000000\nset player.heart " + std::to_string(hearts) + "\nframes 2\n";
    return s + then;
}

TEST_F(SocialServerEndToEndTest, ALifeAskedForIsGivenAndAcceptedBetweenTwoPlayers)
{
    const std::string asker = "100001", giver = "100002";  // friends who both play
    int step = 0;
    auto play = [&](const std::string& who, const std::string& script) {
        const std::filesystem::path file = dir / ("play" + std::to_string(++step) + ".txt");
        std::ofstream(file) << script;
        profile = "profile" + who;
        return Run("--server " + Base() + " --social sandbox=" + Base() + " --social-user " + who + " --script '" +
                   file.string() + "'");
    };
    // The requests waiting for `who` at the social network, as "from:data".
    auto waiting = [&](const std::string& who) {
        std::ifstream tokenFile(dir / ("profile" + who) / "social_token");
        std::string token;
        std::getline(tokenFile, token);
        httplib::Client client("127.0.0.1", port);
        // A multiset, because the same sender may have two equal requests waiting and both must
        // count.
        std::multiset<std::string> found;
        auto answer = client.Get("/v2.2/me/apprequests?fields=id,from,data", {{"Authorization", "Bearer " + token}});
        if (!answer) return found;
        const nlohmann::json body = nlohmann::json::parse(answer->body, nullptr, false);
        // A missing field becomes an empty string, so an odd request shows up in the comparison
        // instead of being dropped. An ask from the asker reads 100001:AskLife.
        for (const auto& r : body.value("data", nlohmann::json::array()))
            found.insert(r.value("from", nlohmann::json::object()).value("id", "") + ":" + r.value("data", ""));
        return found;
    };
    // The friend has played here before: logged in already. The back key closes the
    // friends dialog.
    ASSERT_EQ(play(giver, MapScript(5, true, "2026-12-24",
                                    "tap \"UI Root/ButtonHelpFriend\"\nwait 1\nsettle\nwait 1\n"
                                    "expect map.selectFriendOpen == true\nkey Escape\nwait 1\n"
                                    "expect map.selectFriendOpen == false\n")),
              0)
        << err << out;
    // Short of hearts, the asker asks every friend through the refill dialog.
    ASSERT_EQ(play(asker, MapScript(4, true, "2026-12-24",
                                    "tap \"UI Root/Heart/Plus\"\nwait 1\ntap \"DialogRefill/Main/AskFriend\"\nwait 1\n"
                                    "settle\nwait 1\nexpect map.selectFriendRows == 5\n"
                                    "tap \"DialogSelectFriend/Main/SendAskLife\"\nwait 1\nsettle\n"
                                    "expect map.selectFriendOpen == false\n")),
              0)
        << err << out;
    EXPECT_EQ(waiting(giver), std::multiset<std::string>{asker + ":AskLife"});
    // The friend, hearts full, accepts the ask (which gives the asker a life) and gives
    // every friend a life from the map; the hearts stay at 5.
    ASSERT_EQ(play(giver, MapScript(5, false, "2026-12-25",
                                    "tap \"UI Root/ButtonShowMessage\"\nwait 1\nsettle\n"
                                    "tap \"DialogMessage/Main/TabRequestOff\"\nwait 1\n"
                                    "tap \"DialogMessage/Main/AcceptAll\"\nwait 1\nsettle\nwait 1\n"
                                    "expect player.heart == 5\n"
                                    "tap \"DialogMessage/Main/Close\"\nwait 1\n"
                                    "tap \"UI Root/ButtonHelpFriend\"\nwait 1\nsettle\nwait 1\n"
                                    "tap \"DialogSelectFriend/Main/SendLife\"\nwait 1\nsettle\n"
                                    "expect map.selectFriendOpen == false\nexpect player.heart == 5\n")),
              0)
        << err << out;
    // One life answers the ask and the other comes from the gift to every friend. The outer
    // parentheses keep the macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(waiting(asker), (std::multiset<std::string>{giver + ":SendLife", giver + ":SendLife"}));
    // Two lives wait for the asker; with 4 hearts accepting both makes 5, not 6.
    ASSERT_EQ(play(asker, MapScript(4, false, "2026-12-25",
                                    "expect player.heart == 4\n"
                                    "tap \"UI Root/ButtonShowMessage\"\nwait 1\nsettle\n"
                                    "tap \"DialogMessage/Main/AcceptAll\"\nwait 1\nsettle\nwait 1\n"
                                    "expect player.heart == 5\n")),
              0)
        << err << out;

    // Everything asked and given was accepted: nothing is left on the network.
    EXPECT_TRUE(waiting(asker).empty());
    EXPECT_TRUE(waiting(giver).empty());
}

} // namespace
