// The server's pieces that need no running server: parameter rules, the score table,
// the client address behind proxies, the schema's versions.
#include "server/AnswerCache.h"
#include "server/ClientAddress.h"
#include "server/ParamRules.h"
#include "server/RankingCache.h"
#include "server/Schema.h"
#include "server/ScoreBounds.h"
#include "server/SqliteConnection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

using server::ParamRules;

// Calls the server's rules and caches directly, without a server process. The parameter checks
// return a text that is empty when the value is accepted, so the tables pair each value with an
// expected bool. Bounds() supplies the small score table that the mission and score tests share.
// The ranking cache tests depend on call order: Lookup hands out a generation that Fill and
// FillName take back, and stamps show whether a ranking has changed. AnswerCache is tested with
// stamps made by hand.
server::ScoreBounds Bounds()
{
    std::string error;
    // Missions 1 and 2 have their own bounds and '*' covers the others, so mission 77 gets 5000.
    // The text after # is ignored.
    auto b = server::ScoreBounds::Parse("1 1000\n2 2000 # note\n* 5000\n", &error);
    EXPECT_TRUE(b) << error;
    return *b;
}

TEST(ServerRules, TextsAndIds)
{
    struct Case {
        std::string value;
        bool ok;
    };
    // Quotes and SQL punctuation are accepted as plain text. Refused are control characters
    // (newline, DEL, U+0085), broken UTF-8 (a stray byte, a cut sequence, an overlong form, a
    // surrogate) and 129 bytes against the limit of 128.
    const std::vector<Case> texts = {
        {"Nguyễn Thị Mai", true}, {"Zoë", true}, {"", true}, {"中文", true}, {"O'Brien; --", true},
        {"a\nb", false}, {"\x7f", false}, {"\xff", false}, {"\xc3", false}, {"\xc0\xaf", false},
        {"\xed\xa0\x80", false}, {"\xc2\x85", false}, {std::string(129, 'a'), false},
    };
    for (const auto& c : texts) EXPECT_EQ(ParamRules::CheckText("name", c.value, 128).empty(), c.ok) << c.value;
    // Unlike a text, an id must not be empty. The dash and comma are refused in it, and so are 65
    // characters.
    const std::vector<Case> ids = {
        {"100001", true}, {"abc_DEF", true}, {"", false}, {"1-2", false}, {"1,2", false}, {"1'", false},
        {std::string(65, '1'), false},
    };
    for (const auto& c : ids) EXPECT_EQ(ParamRules::CheckId("fb_id", c.value).empty(), c.ok) << c.value;
    std::vector<std::string> list;
    // Empty entries and repeats are dropped, not refused, and the order of first appearance is
    // kept.
    EXPECT_TRUE(ParamRules::CheckIdList("fb_ids", "1,2,,2,3,", &list).empty());
    EXPECT_EQ(list, (std::vector<std::string>{"1", "2", "3"}));
}

TEST(ServerRules, MissionData)
{
    auto bounds = Bounds();
    std::vector<server::MissionEntry> out;
    // Commas separate entries, and a trailing one is allowed; dashes separate the four fields. The
    // second field is the score, and 1000 is exactly mission 1's bound, so the bound itself is
    // accepted.
    EXPECT_TRUE(ParamRules::CheckMissionData("1-1000-3-1,2-0-0-1,", bounds, &out).empty());
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].score, 1000);
    // out still holds two entries here, so accepting an empty text must also clear it.
    EXPECT_TRUE(ParamRules::CheckMissionData("", bounds, &out).empty());
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(ParamRules::CheckMissionData("50-5000-0-0", bounds, &out).empty()) << "the '*' bound";
    // The first two are one over their bounds. Then come mission 0, a third field of 4 where 3
    // passes, a fourth of 2, a doubled dash, three and five fields, and numbers with a letter, hex
    // or a leading space.
    for (std::string bad : {"1-1001-3-1", "50-5001-0-0", "0-0-0-1", "1-0-4-1", "1-0-0-2", "1--1-0-1", "1-0-0",
                            "1-0-0-1-1", "a-0-0-1", "1-0x1-0-1", " 1-0-0-1"})
        EXPECT_FALSE(ParamRules::CheckMissionData(bad, bounds, &out).empty()) << bad;
}

TEST(ServerRules, ScoreTable)
{
    auto b = Bounds();
    EXPECT_EQ(b.Bound(1), 1000);
    EXPECT_EQ(b.Bound(2), 2000);
    EXPECT_EQ(b.Bound(77), 5000);
    std::string error;
    // The first table lacks the '*' line. The others have it, so each is refused for its first
    // line alone: mission 0 or 101, a mission that is no number, a negative bound, a third column.
    for (std::string bad : {"1 100\n", "0 10\n* 1\n", "101 10\n* 1\n", "x 10\n* 1\n", "1 -1\n* 1\n", "1 2 3\n* 1\n"})
        EXPECT_FALSE(server::ScoreBounds::Parse(bad, &error)) << bad;
    auto shipped = server::ScoreBounds::Load(std::string(TILLMART_DATA_DIR) + "/Server/ScoreBounds.txt", &error);
    ASSERT_TRUE(shipped) << error;
    EXPECT_GT(shipped->Bound(1), 0);
}

TEST(ServerRules, ForwardedForIsBelievedOnlyFromTrustedProxies)
{
    server::ClientAddress address({"10.0.0.2", "10.0.0.3"});
    struct Case {
        std::string peer, forwarded, client;
    };
    const std::vector<Case> cases = {
        {"198.51.100.9", "203.0.113.1", "198.51.100.9"},
        {"10.0.0.2", "", "10.0.0.2"},
        {"10.0.0.2", "203.0.113.1", "203.0.113.1"},
        // A client's own header in front of the proxy's entry is not believed.
        {"10.0.0.2", "1.2.3.4, 203.0.113.1", "203.0.113.1"},
        {"10.0.0.2", "203.0.113.1, 10.0.0.3", "203.0.113.1"},
        {"10.0.0.2", "10.0.0.3", "10.0.0.2"},
    };
    for (const auto& c : cases) EXPECT_EQ(address.Of(c.peer, c.forwarded), c.client) << c.peer << " / " << c.forwarded;
}

TEST(ServerRules, SchemaIsCreatedOnceAndVersioned)
{
    auto path = std::filesystem::temp_directory_path() / ("tillmart-schema-" + std::to_string(getpid()) + ".db");
    {
        server::SqliteConnection conn(path.string());
        server::Schema::Migrate(conn);
        EXPECT_EQ(server::Schema::Current(conn), server::Schema::Latest());
        // This row is the marker: it must still be there after the second Migrate on the same
        // file.
        conn.Exec("INSERT INTO players (fb_id) VALUES ($1)", {std::string("1")});
    }
    {
        server::SqliteConnection conn(path.string());
        server::Schema::Migrate(conn);
        EXPECT_EQ(conn.Exec("SELECT count(*) FROM players")[0][0], "1");
        EXPECT_EQ(conn.Exec("PRAGMA journal_mode")[0][0], "wal");
        EXPECT_EQ(conn.Exec("PRAGMA synchronous")[0][0], "2");
    }
    // In WAL mode SQLite keeps two more files beside the database. Both connections are closed by
    // now, and remove does not throw for a file that is already gone.
    for (auto suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
}

} // namespace

namespace {

TEST(ServerRules, RankingCacheMergesUpwardsAndDropsReadsFromBeforeADisable)
{
    server::RankingCache cache;
    std::vector<server::RankingCache::Known> known;
    // A write before any read leaves a partial entry: readers still ask the database.
    cache.Raise(1, "a", {500, 1});
    // Lookup returns the ids that still have to be read from the database.
    EXPECT_EQ(cache.Lookup(1, {"a", "b"}, &known), (std::vector<std::string>{"a", "b"}));
    unsigned long generation = 0;
    cache.Lookup(1, {"a", "b"}, &known, &generation);
    // The database held a better score from before; b has no row.
    cache.Fill(1, {{"a", {900, 2}}}, {"b"}, generation);
    known.clear();
    // Both ids are now complete. The cache also remembers that b has no row, so b is answered with
    // an empty score and not asked for again.
    EXPECT_TRUE(cache.Lookup(1, {"a", "b"}, &known).empty());
    ASSERT_EQ(known.size(), 2u);
    EXPECT_EQ(known[0].score->score, 900);
    EXPECT_FALSE(known[1].score);
    // Score and stars are merged separately, each keeping its higher value: {900, 2} raised with
    // {700, 3} becomes 900 and 3.
    cache.Raise(1, "a", {700, 3});
    known.clear();
    cache.Lookup(1, {"a"}, &known);
    EXPECT_EQ(known[0].score->score, 900);
    EXPECT_EQ(known[0].score->stars, 3);

    // A read that began before the cache was disabled must not fill it afterwards.
    known.clear();
    cache.Lookup(2, {"c"}, &known, &generation);
    cache.Disable();
    cache.Enable();
    cache.Fill(2, {{"c", {10, 1}}}, {}, generation);
    EXPECT_EQ(cache.Lookup(2, {"c"}, &known), (std::vector<std::string>{"c"}));
    // Names have the same guard: the old generation makes this a no-op.
    cache.FillName("c", "stale", generation);
    EXPECT_FALSE(cache.Name("c"));
}

} // namespace

namespace {

// A kept answer is only as good as its stamp: every change a ranking could show must move
// it, and nothing that leaves rankings as they were should (or answers would never be reused).
TEST(ServerRules, RankingStampMovesWithEveryChangeARankingShows)
{
    server::RankingCache cache;
    unsigned long generation = 0;
    std::vector<server::RankingCache::Known> known;
    cache.Lookup(1, {"a", "b"}, &known, &generation);
    cache.Fill(1, {{"a", {100, 1}}}, {"b"}, generation);
    struct Case {
        const char* what;
        std::function<void()> change;
        bool movesMission1, movesMission2;
    };
    // The rows share one cache and build on each other. Mission 1's score for a goes from 100 to
    // 200; the read of 150 changes nothing, and the read of 300 moves the stamp. A written name
    // belongs to no single mission, so it moves both stamps.
    const std::vector<Case> cases = {
        {"a score raised on mission 1", [&] { cache.Raise(1, "a", {200, 1}); }, true, false},
        {"a score on mission 2", [&] { cache.Raise(2, "a", {50, 1}); }, false, true},
        {"a read completing unknown ids", [&] {
             cache.Lookup(1, {"c"}, &known, &generation);
             cache.Fill(1, {{"c", {10, 1}}}, {}, generation);
         }, false, false},
        {"a read that finds nothing new", [&] { cache.Fill(1, {{"a", {150, 1}}}, {}, generation); }, false, false},
        {"a read that knows better than the cache", [&] { cache.Fill(1, {{"a", {300, 2}}}, {}, generation); },
         true, false},
        {"a name read for the first time", [&] { cache.FillName("a", "Ann", generation); }, false, false},
        {"a name written", [&] { cache.SetName("a", "Anne"); }, true, true},
    };
    for (const auto& c : cases) {
        auto before1 = cache.StampOf(1), before2 = cache.StampOf(2);
        ASSERT_TRUE(before1 && before2);
        c.change();
        EXPECT_EQ(!(*cache.StampOf(1) == *before1), c.movesMission1) << c.what;
        EXPECT_EQ(!(*cache.StampOf(2) == *before2), c.movesMission2) << c.what;
    }
    auto before = *cache.StampOf(1);
    cache.Disable();
    EXPECT_FALSE(cache.StampOf(1)) << "no answers are kept while the cache does not hear every write";
    cache.Enable();
    ASSERT_TRUE(cache.StampOf(1));
    // Writes may have been missed while the cache was disabled, so a stamp from before must not
    // match again.
    EXPECT_FALSE(*cache.StampOf(1) == before);
}

TEST(ServerRules, AnswerCacheAnswersOnlyAtTheStampItWasBuiltAt)
{
    server::AnswerCache answers;
    server::RankingCache::Stamp at{1, 7}, later{1, 8};
    auto list = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"1", "2"});
    std::string body;
    server::AnswerCache::Ids ids;
    EXPECT_FALSE(answers.Find("k", at, &body, &ids));
    EXPECT_FALSE(ids);
    answers.Store("k", at, "{\"data\":[]}", list);
    ASSERT_TRUE(answers.Find("k", at, &body, &ids));
    EXPECT_EQ(body, "{\"data\":[]}");
    // A stale answer is not given, but its checked list is.
    EXPECT_FALSE(answers.Find("k", later, &body, &ids));
    // Compares pointers: the stored list itself comes back, not a copy.
    EXPECT_EQ(ids, list);
    EXPECT_FALSE(answers.Find("other", at, &body, &ids));
    // ids still held the list from the previous call, so an unknown key must reset it.
    EXPECT_FALSE(ids);
    answers.Store("k", later, "{\"data\":[1]}", list);
    // A key keeps one answer, so storing at the later stamp replaced the earlier one.
    EXPECT_FALSE(answers.Find("k", at, &body, &ids));
    ASSERT_TRUE(answers.Find("k", later, &body, &ids));
    EXPECT_EQ(body, "{\"data\":[1]}");

    // Bounded: past its size it starts again rather than growing.
    const std::string big(server::AnswerCache::kMaxBytes / 4, 'x');
    // Ten bodies of a quarter of the limit come to two and a half times kMaxBytes, so the cache
    // must drop entries on the way, yet still hold the newest.
    for (int i = 0; i < 10; ++i) answers.Store("big" + std::to_string(i), at, big, list);
    EXPECT_LE(answers.Bytes(), server::AnswerCache::kMaxBytes);
    EXPECT_TRUE(answers.Find("big9", at, &body, &ids));
}

} // namespace
