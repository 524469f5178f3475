/*
 * Checks a key and value store that keeps its data in an SQLite file, with a new temporary folder
 * for each test. Values are set through the static PlayerPrefs calls, wait in memory until Flush,
 * Save or Close commits them, and are then read back after a reopen or counted through a second
 * SQLite connection. Further tests kill a writing child process, damage the file, plant odd rows
 * in it or block writing. The store and the log counters belong to the whole process, so the
 * fixture closes the store on both sides and tests compare counter differences, not totals.
 */
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using engine::Log;
using engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An earlier test may have left the store open on its own folder, and values held from
        // there would leak into this one.
        PlayerPrefs::Close();
        Log::SetQuiet(true);
        // mkdtemp writes the generated name over the X characters, so it needs a writable array
        // and not a string literal.
        char pattern[] = "/tmp/tillmart-prefs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        // Must be the name the store gives its file inside the folder, since several tests open,
        // damage or replace that file directly.
        dbPath = dir + "/prefs.sqlite";
    }
    void TearDown() override
    {
        PlayerPrefs::Close();
        Log::SetQuiet(false);
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not turn a passed test into a failed one.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void Reopen()
    {
        // Close commits what is pending, so the checks after a reopen show what the file kept. The
        // ASSERT leaves this helper only; the calling test goes on.
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(dir));
    }
    std::vector<std::string> DamagedFiles() const
    {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir)) {
            std::string name = entry.path().filename().string();
            // rfind with position 0 tests for a prefix. Companion files whose names contain -wal
            // are skipped, so one damaged store counts as one entry.
            if (name.rfind("prefs.sqlite.damaged-", 0) == 0 && name.find("-wal") == std::string::npos)
                found.push_back(entry.path().string());
        }
        return found;
    }
    // What another connection sees in the file right now.
    int RowsOnDisk() const
    {
        sqlite3* db = nullptr;
        // Stays -1 when the file cannot be opened or has no prefs table, which keeps that apart
        // from an empty table's 0. Opening read-only also means that counting never creates the
        // file.
        int rows = -1;
        if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM prefs", -1, &stmt, nullptr) == SQLITE_OK &&
                sqlite3_step(stmt) == SQLITE_ROW)
                rows = sqlite3_column_int(stmt, 0);
            sqlite3_finalize(stmt);
        }
        // SQLite wants the handle closed even after a failed open, and finalising a null statement
        // does nothing, so each path through here ends cleanly.
        sqlite3_close(db);
        return rows;
    }

    std::string dir;
    std::string dbPath;
};

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST_F(PlayerPrefsTest, ContentRoundTripsThroughTheFile)
{
    struct Case { std::string key; std::string value; };
    // The value with a NUL is built with its length of 3, as a plain literal would end after "a".
    // The 200000 characters outgrow a single database page, and the empty string is tried both as
    // a value and as a key.
    const std::vector<Case> cases = {
        {"plain", "English"},
        {"empty", ""},
        {"newlines", "line one\nline two\r\n"},
        {"quotes", "it's \"quoted\" `and` \\back\\slashed"},
        {"sql", "x'); DROP TABLE prefs; --"},
        {"vietnamese", "tặng bạn 1 tim. Chấp nhận và gửi lại"},
        {"chinese", "恭喜发财"},
        {"nul", std::string("a\0b", 3)},
        {"long", std::string(200000, 'z')},
        {"key with 'quote' and \"double\"", "v"},
        {"khóa tiếng Việt", "giá trị"},
        {"", "empty key"},
        {"Mission_data_key", "1-1200-3-1;2-0-0-1;"},
    };
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    for (const Case& c : cases) PlayerPrefs::SetString(c.key, c.value);
    const std::vector<int> ints = {0, -1, 1, INT_MAX, INT_MIN, 8};
    for (size_t i = 0; i < ints.size(); ++i) PlayerPrefs::SetInt("int" + std::to_string(i), ints[i]);
    PlayerPrefs::Flush();
    Reopen();
    for (const Case& c : cases) {
        EXPECT_TRUE(PlayerPrefs::HasKey(c.key)) << c.key;
        // The default differs from each stored value, so an empty string that was saved cannot be
        // mistaken for a missing key.
        EXPECT_EQ(PlayerPrefs::GetString(c.key, "default"), c.value) << c.key;
    }
    for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(PlayerPrefs::GetInt("int" + std::to_string(i), 42), ints[i]);
}

TEST_F(PlayerPrefsTest, KindsAndDefaultsFollowThePlatform)
{
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::GetInt("heart", 5), 5);
    EXPECT_EQ(PlayerPrefs::GetString("language", "English"), "English");
    // Reading with a default must not store that default.
    EXPECT_FALSE(PlayerPrefs::HasKey("heart"));

    PlayerPrefs::SetInt("diamond", 8);
    PlayerPrefs::SetString("time_add_heart", "0");
    // The conversion goes one way: a number read as text gives the default, while text that holds
    // a whole number does read as an int.
    EXPECT_EQ(PlayerPrefs::GetString("diamond", "none"), "none");
    // Text that is a whole number reads as one; the text itself is still there.
    EXPECT_EQ(PlayerPrefs::GetInt("time_add_heart", 7), 0);
    EXPECT_EQ(PlayerPrefs::GetString("time_add_heart"), "0");
    EXPECT_TRUE(PlayerPrefs::HasKey("diamond"));

    // Overwriting with the other kind replaces the value.
    PlayerPrefs::SetString("diamond", "eight");
    EXPECT_EQ(PlayerPrefs::GetInt("diamond", -1), -1);
    // Asks again after a reopen, because the kind has to be replaced in the file too and not just
    // in memory.
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("diamond"), "eight");
    EXPECT_EQ(PlayerPrefs::GetInt("diamond", -1), -1);
}

TEST_F(PlayerPrefsTest, WritesAreBufferedUntilFlushAndReadsSeeThem)
{
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    // Zero and not -1: Open has already created the table, before anything was written.
    EXPECT_EQ(RowsOnDisk(), 0);
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "x");
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("b"), "x");
    EXPECT_EQ(RowsOnDisk(), 0);
    PlayerPrefs::Flush();
    EXPECT_EQ(RowsOnDisk(), 2);

    PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    // A deletion waits like any other write, so the file still has both rows until Save.
    EXPECT_EQ(RowsOnDisk(), 2);
    PlayerPrefs::Save();
    EXPECT_EQ(RowsOnDisk(), 1);

    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("after", 3);  // a write after DeleteAll in the same frame survives
    PlayerPrefs::Flush();
    // The one row is "after". The DeleteAll takes "b" out and must not swallow the write that
    // followed it in the same batch.
    EXPECT_EQ(RowsOnDisk(), 1);
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 3);

    // Close commits what is pending.
    PlayerPrefs::SetInt("atClose", 9);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("atClose"), 9);
}

TEST_F(PlayerPrefsTest, WritesBeforeOpenWinOverTheFile)
{
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::SetInt("heart", 2);
    PlayerPrefs::SetInt("keep", 1);
    PlayerPrefs::Close();
    // Written while the store is closed, so the value waits in memory. Opening then merges:
    // "heart" keeps the waiting 4 over the file's 2, while "keep", untouched since, comes from the
    // file.
    PlayerPrefs::SetInt("heart", 4);
    EXPECT_EQ(PlayerPrefs::GetInt("heart"), 4);
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::GetInt("heart"), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("keep"), 1);
    // Shows that the value set before Open was also written to the file, not merely preferred in
    // memory.
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("heart"), 4);
}

TEST_F(PlayerPrefsTest, BoolArrays)
{
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    const std::vector<std::vector<bool>> cases = {{}, {true}, {true, false, true}, std::vector<bool>(12, false)};
    for (size_t i = 0; i < cases.size(); ++i) PlayerPrefs::SetBoolArray("arr" + std::to_string(i), cases[i]);
    EXPECT_EQ(PlayerPrefs::GetString("arr2"), "1,0,1");
    Reopen();
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(PlayerPrefs::GetBoolArray("arr" + std::to_string(i)), cases[i]);

    EXPECT_TRUE(PlayerPrefs::GetBoolArray("missing").empty());
    PlayerPrefs::SetInt("number", 1);
    // An int is not taken for an array, although the text "1" would be a valid one.
    EXPECT_TRUE(PlayerPrefs::GetBoolArray("number").empty());
    // One bad element rejects the whole text: "1,0," gives an empty array and not the two readable
    // values.
    for (const char* bad : {"1,,0", "1,0,", "true,false", "10", "2"}) {
        PlayerPrefs::SetString("bad", bad);
        EXPECT_TRUE(PlayerPrefs::GetBoolArray("bad").empty()) << bad;
    }
}

TEST_F(PlayerPrefsTest, ValuesSurviveAProcessThatNeverCloses)
{
    // SetUp has closed the store, so no SQLite connection is carried across the fork, which SQLite
    // does not allow. The child opens its own, and the parent opens one after the child has ended.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        Log::SetQuiet(true);
        PlayerPrefs::Open(dir);
        PlayerPrefs::SetString("FB_USER", "Người chơi");
        PlayerPrefs::SetInt("heart", 3);
        PlayerPrefs::Flush();
        _exit(0);  // no Close: the end-of-frame commit alone must be enough
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::GetString("FB_USER"), "Người chơi");
    EXPECT_EQ(PlayerPrefs::GetInt("heart"), 3);
}

// Each blob names its frame and carries a checksum, so a torn or mixed value shows.
std::string Blob(int frame, int slot)
{
    // Frame and slot give the seed, and as slots stay below 131 no two blobs of neighbouring
    // frames share one. A value left over from another frame therefore has different content as
    // well as a different number.
    std::mt19937 rng(static_cast<unsigned>(frame * 131 + slot));
    // Slot 0 has 2000 characters and slot 5 has 9500, so one frame writes 34500 characters and a
    // kill has a good chance of landing inside it.
    std::string payload(2000 + static_cast<size_t>(slot) * 1500, ' ');
    for (char& c : payload) c = static_cast<char>('a' + rng() % 26);
    unsigned long sum = 0;
    // Each step multiplies before adding, so the order of characters matters: "ab" gives 97 * 31 +
    // 98 = 3105 and "ba" gives 3135. Overflow of an unsigned type wraps, the same way in the
    // writer and the checker.
    for (unsigned char c : payload) sum = sum * 31 + c;
    return std::to_string(frame) + "|" + payload + "|" + std::to_string(sum);
}

// Splits at the first and last bar, which is unambiguous because the payload holds only the
// letters a to z. A text with fewer than two bars, such as the empty one of a missing key, is
// rejected and leaves frame unchanged.
bool BlobIsWhole(const std::string& blob, int& frame)
{
    size_t first = blob.find('|');
    size_t last = blob.rfind('|');
    if (first == std::string::npos || last == first) return false;
    frame = std::atoi(blob.substr(0, first).c_str());
    unsigned long sum = 0;
    for (size_t i = first + 1; i < last; ++i) sum = sum * 31 + static_cast<unsigned char>(blob[i]);
    return std::to_string(sum) == blob.substr(last + 1);
}

TEST_F(PlayerPrefsTest, KillDuringAWriteBurstLeavesWholeFrames)
{
    constexpr int slots = 6;
    // The fixed seed makes each run use the same report counts and delays, though the moment of
    // the kill still depends on the scheduler.
    std::mt19937 rng(12345);
    for (int round = 0; round < 4; ++round) {
        // Closed before the fork so that the child does not inherit an open connection from the
        // round before.
        PlayerPrefs::Close();
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            Log::SetQuiet(true);
            PlayerPrefs::Open(dir);
            // Goes on from the last committed frame, so the rounds build on one store and a later
            // round also writes over what an earlier kill left behind.
            int frame = PlayerPrefs::GetInt("frame", 0);
            for (;;) {
                ++frame;
                for (int slot = 0; slot < slots; ++slot) PlayerPrefs::SetString("blob" + std::to_string(slot), Blob(frame, slot));
                PlayerPrefs::SetInt("frame", frame);
                // Six blobs and the frame number go out in one Flush and must be committed
                // together; the checks after the kill depend on it.
                PlayerPrefs::Flush();
                // Reported after Flush has returned, so a number in the pipe means that this frame
                // is already committed.
                if (write(fds[1], &frame, sizeof frame) != static_cast<ssize_t>(sizeof frame)) _exit(1);
            }
        }
        // The parent has to give up its own write end. Otherwise the pipe would never reach its
        // end after the child dies, and the last read loop would wait forever.
        close(fds[1]);
        int lastReported = 0;
        int reports = 0;
        // Between 5 and 24 frames are awaited, then up to 3999 microseconds more, so the kills
        // fall at different points of a frame.
        const int wanted = 5 + static_cast<int>(rng() % 20);
        while (reports < wanted && read(fds[0], &lastReported, sizeof lastReported) == sizeof lastReported) ++reports;
        usleep(static_cast<useconds_t>(rng() % 4000));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        // The child may have reported more frames before it died. Emptying the pipe raises
        // lastReported to the newest frame that was promised.
        int frame = 0;
        while (read(fds[0], &frame, sizeof frame) == sizeof frame) lastReported = frame;
        close(fds[0]);
        // The child must have died from the signal; an exit of its own would mean that a report
        // could not be written.
        ASSERT_TRUE(WIFSIGNALED(status));

        const int warningsBefore = Log::Count(Log::Level::Warning);
        ASSERT_TRUE(PlayerPrefs::Open(dir));
        EXPECT_EQ(Log::Count(Log::Level::Warning), warningsBefore) << "store was reported damaged";
        const int committed = PlayerPrefs::GetInt("frame", -1);
        // More than the last report is allowed: a kill between Flush and the write to the pipe
        // leaves a frame that is committed but unreported, for example 18 in the file against 17
        // reported.
        EXPECT_GE(committed, lastReported) << "a flushed frame was lost";
        for (int slot = 0; slot < slots; ++slot) {
            std::string blob = PlayerPrefs::GetString("blob" + std::to_string(slot));
            int blobFrame = -1;
            ASSERT_TRUE(BlobIsWhole(blob, blobFrame)) << "round " << round << " slot " << slot;
            // Whole blobs are not enough. If slot 2 came from frame 17 while the counter says 18,
            // the frame was committed in pieces.
            EXPECT_EQ(blobFrame, committed) << "frame committed in parts, slot " << slot;
        }
    }
}

TEST_F(PlayerPrefsTest, DamagedFileIsMovedAsideAndAFreshStoreStarts)
{
    struct Case {
        const char* name;
        // A plain function pointer will do, since the lambdas below capture nothing and get the
        // path as an argument.
        void (*damage)(const std::string& path);
    };
    const Case cases[] = {
        {"garbage",
         [](const std::string& path) {
             std::ofstream out(path, std::ios::binary | std::ios::trunc);
             for (int i = 0; i < 5000; ++i) out << "not a database " << i << '\n';
         }},
        {"corrupt pages",
         [](const std::string& path) {
             // Builds a real store first: 400 values of 300 characters fill well over 100000
             // bytes, so there are pages to overwrite. Closing it brings the data into the main
             // file, where the bytes are then changed.
             PlayerPrefs::Open(fs::path(path).parent_path().string());
             for (int i = 0; i < 400; ++i) PlayerPrefs::SetString("k" + std::to_string(i), std::string(300, 'v'));
             PlayerPrefs::Close();
             // Opened for both reading and writing, the file keeps its content; an output stream
             // alone would cut it to nothing.
             std::fstream io(path, std::ios::binary | std::ios::in | std::ios::out);
             io.seekp(4096 + 100);  // inside the second page, keeping the header intact
             // Writes 12288 bytes from offset 4196 to 16484, which with pages of 4096 bytes
             // touches the second to the fifth.
             for (int i = 0; i < 3 * 4096; ++i) io.put(static_cast<char>(0xA5));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::Close();
        // Also clears the file set aside by the previous case, so that the count of one below
        // belongs to this case.
        for (const auto& entry : fs::directory_iterator(dir)) fs::remove(entry.path());
        c.damage(dbPath);
        // Taken before Open, which moves the file, to prove that the copy set aside was not
        // altered.
        const std::string damagedBytes = FileBytes(dbPath);

        const int warnings = Log::Count(Log::Level::Warning);
        const int errors = Log::Count(Log::Level::Error);
        // Damage does not make Open fail: the result is a working store on disk, announced by one
        // warning and no error.
        ASSERT_TRUE(PlayerPrefs::Open(dir));
        EXPECT_EQ(Log::Count(Log::Level::Warning), warnings + 1);
        EXPECT_EQ(Log::Count(Log::Level::Error), errors);
        EXPECT_NE(Log::LastLine().find("damaged"), std::string::npos) << Log::LastLine();
        EXPECT_TRUE(PlayerPrefs::IsPersistent());
        EXPECT_FALSE(PlayerPrefs::HasKey("k1"));

        std::vector<std::string> aside = DamagedFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(FileBytes(aside[0]), damagedBytes);

        // The replacement has to be a real file too, so a new value is sent through a reopen.
        PlayerPrefs::SetInt("fresh", 1);
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
    }
}

TEST_F(PlayerPrefsTest, UnusableFolderFallsBackToMemory)
{
    // A regular file stands where a parent folder is needed, so the folder "profile" cannot be
    // created below it.
    std::ofstream(dir + "/file") << "x";
    const int errors = Log::Count(Log::Level::Error);
    EXPECT_FALSE(PlayerPrefs::Open(dir + "/file/profile"));
    EXPECT_EQ(Log::Count(Log::Level::Error), errors + 1);
    // Open returned false, yet the store counts as open and takes writes. IsPersistent is what
    // tells that they live in memory alone.
    EXPECT_TRUE(PlayerPrefs::IsOpen());
    EXPECT_FALSE(PlayerPrefs::IsPersistent());
    PlayerPrefs::SetInt("heart", 4);
    PlayerPrefs::Flush();
    EXPECT_EQ(PlayerPrefs::GetInt("heart"), 4);

    // A folder in place of the database file cannot be opened nor moved over: memory again.
    PlayerPrefs::Close();
    fs::create_directory(dbPath);
    std::ofstream(dbPath + "/inside") << "x";
    EXPECT_FALSE(PlayerPrefs::Open(dir));
    EXPECT_FALSE(PlayerPrefs::IsPersistent());
    PlayerPrefs::SetString("language", "Vietnamese");
    EXPECT_EQ(PlayerPrefs::GetString("language"), "Vietnamese");
}

// Rows as an outside edit or an older build may leave them, read through the game's calls.
TEST_F(PlayerPrefsTest, WrongTypesReadAsNumbersWhenTheyAreOneAndAreKeptAsideOtherwise)
{
    struct Case {
        const char* key;
        // Pasted into the INSERT as it stands, so strings need their SQL quotes here. Kind 0 marks
        // an int and kind 1 a text, as the rows below show.
        const char* row;  // kind, int_value, text_value as SQL
        int wantInt;      // GetInt(key, -7)
        bool keptAside;   // a copy under the side key
        const char* keptText;
    };
    // Text that is a whole number still counts when it has spaces around it, and one too large for
    // an int is held at INT_MAX. A fraction, a word, an empty text or a NULL gives the default and
    // is kept aside.
    const Case cases[] = {
        {"textNumber", "1, NULL, '12'", 12, false, ""},
        {"spacedNumber", "1, NULL, ' -3 '", -3, false, ""},
        {"hugeNumber", "1, NULL, '99999999999'", INT_MAX, false, ""},
        {"textInIntColumn", "0, '4', NULL", 4, false, ""},
        {"word", "1, NULL, 'five'", -7, true, "five"},
        {"fraction", "0, 2.5, NULL", -7, true, "2.5"},
        {"nullInt", "0, NULL, NULL", -7, true, ""},
        {"nullText", "1, NULL, NULL", -7, true, ""},
        {"empty", "1, NULL, ''", -7, true, ""},
        {"plainInt", "0, 9, NULL", 9, false, ""},
    };
    // Opening and closing once creates the file and its table, so that the raw INSERTs have
    // somewhere to go.
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath.c_str(), &db), SQLITE_OK);
    for (const Case& c : cases) {
        const std::string sql = std::string("INSERT INTO prefs VALUES ('") + c.key + "', " + c.row + ")";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    sqlite3_close(db);

    ASSERT_TRUE(PlayerPrefs::Open(dir));
    // Counted after Open, so the difference at the end covers the reads alone: one warning for
    // each of the five rows that are kept aside.
    const int warnings = Log::Count(Log::Level::Warning);
    int expectedWarnings = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -7), c.wantInt);
        // The second read must find the same answer without another warning, or the total below
        // would be too high.
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -7), c.wantInt) << "a second read is the same";
        const std::string side = PlayerPrefs::UnreadableKey(c.key);
        EXPECT_EQ(PlayerPrefs::HasKey(side), c.keptAside);
        if (c.keptAside) {
            ++expectedWarnings;
            EXPECT_NE(Log::LastLine().find(c.key), std::string::npos) << Log::LastLine();
            // An empty keptText means that only the existence of the copy is checked, which is all
            // that can be asked of the NULL rows.
            if (*c.keptText) {
                EXPECT_EQ(PlayerPrefs::GetString(side), c.keptText);
            }
        }
        // The game plays on with its default and saves over the key: the copy stays.
        PlayerPrefs::SetInt(c.key, 1);
    }
    EXPECT_EQ(Log::Count(Log::Level::Warning), warnings + expectedWarnings) << "each value is reported once";
    Reopen();
    for (const Case& c : cases) {
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -7), 1) << c.key;
        // The copies must have reached the file as well, and the readable rows must still have
        // none.
        EXPECT_EQ(PlayerPrefs::HasKey(PlayerPrefs::UnreadableKey(c.key)), c.keptAside) << c.key;
    }

    // A NULL text and an int where text belongs give the text default and are kept too.
    PlayerPrefs::Close();
    ASSERT_EQ(sqlite3_open(dbPath.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES ('language', 1, NULL, NULL);"
                           "INSERT INTO prefs VALUES ('time_add_heart', 0, 1700000000, NULL);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::GetString("language", "English"), "English");
    EXPECT_EQ(PlayerPrefs::GetString("time_add_heart", "0"), "0");
    // The copy keeps its kind: the number found where text was wanted is still readable as an int
    // under the side key.
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerPrefs::UnreadableKey("time_add_heart")), 1700000000);
    EXPECT_TRUE(PlayerPrefs::HasKey(PlayerPrefs::UnreadableKey("language")));
    Reopen();
    EXPECT_TRUE(PlayerPrefs::HasKey(PlayerPrefs::UnreadableKey("language"))) << "the NULL copy reached the file";
}

// The file is there but takes no writes: the values read stay, writes wait, and they reach
// the file once it takes them again.
TEST_F(PlayerPrefsTest, AStoreThatCannotBeWrittenKeepsWhatItReadAndCatchesUpLater)
{
    struct Case {
        const char* name;
        // Makes the store unwritable; the returned function makes it writable again.
        std::function<std::function<void()>(const std::string& dir, const std::string& db)> block;
    };
    const Case cases[] = {
        {"locked by another process",
         [](const std::string&, const std::string& db) -> std::function<void()> {
             sqlite3* other = nullptr;
             sqlite3_open(db.c_str(), &other);
             // BEGIN IMMEDIATE takes the write lock at once and holds it until the COMMIT in the
             // returned function, so the store can still read but not write.
             sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
             return [other] {
                 sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
                 sqlite3_close(other);
             };
         }},
        {"folder takes no new files",
         [](const std::string&, const std::string& db) -> std::function<void()> {
             // The write-ahead log cannot be made, as in a read-only folder (root ignores modes).
             fs::create_directory(db + "-wal");
             // The folder standing in the log's place is empty, so a plain remove is enough to
             // free the name again.
             return [db] { fs::remove(db + "-wal"); };
         }},
        {"read-only folder",
         [](const std::string& folder, const std::string&) -> std::function<void()> {
             // Permission bits do not hold root back, so under that user the store would stay
             // writable and the case proves nothing.
             if (geteuid() == 0) return nullptr;
             fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
             return [folder] { fs::permissions(folder, fs::perms::owner_all); };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::Close();
        for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
        ASSERT_TRUE(PlayerPrefs::Open(dir));
        PlayerPrefs::SetInt("heart", 3);
        PlayerPrefs::SetString("language", "Vietnamese");
        // Two good values are committed before the block goes up, so there is something in the
        // file that must not be lost.
        PlayerPrefs::Close();
        std::function<void()> unblock = c.block(dir, dbPath);
        if (!unblock) continue;  // not possible as root

        std::vector<std::string> problems;
        // The handler refers to a vector local to this loop pass, so it has to be taken away again
        // before the pass ends.
        PlayerPrefs::SetProblemHandler([&problems](const std::string& reason) { problems.push_back(reason); });
        // An hour between attempts keeps the store from trying again during the flushes below,
        // however slow the machine is.
        PlayerPrefs::SetRetrySeconds(3600);
        const int errors = Log::Count(Log::Level::Error);
        PlayerPrefs::Open(dir);
        EXPECT_EQ(PlayerPrefs::GetInt("heart"), 3) << "the values read were thrown away";
        EXPECT_EQ(PlayerPrefs::GetString("language"), "Vietnamese");
        PlayerPrefs::SetInt("heart", 2);
        // Five frames with the same trouble must give one call to the handler and one logged
        // error, not five of each.
        for (int frame = 0; frame < 5; ++frame) PlayerPrefs::Flush();
        EXPECT_FALSE(PlayerPrefs::CanSave());
        EXPECT_EQ(problems.size(), 1u) << "reported once";
        EXPECT_EQ(Log::Count(Log::Level::Error), errors + 1) << "logged once";
        EXPECT_EQ(PlayerPrefs::GetInt("heart"), 2);

        unblock();
        // The block is gone, but the hour is not over, so this Flush makes no attempt and the
        // store still says it cannot save.
        PlayerPrefs::Flush();
        EXPECT_FALSE(PlayerPrefs::CanSave()) << "tried again before the interval";
        // With no interval the next Flush tries at once, writes the waiting value and clears the
        // blocked state.
        PlayerPrefs::SetRetrySeconds(0);
        PlayerPrefs::Flush();
        EXPECT_TRUE(PlayerPrefs::CanSave());
        PlayerPrefs::SetProblemHandler({});
        // The interval is shared by the whole process, so it must not stay at zero for the tests
        // that follow.
        PlayerPrefs::SetRetrySeconds(3);
        // Drops the connection that caught up and reads the file afresh, so the 2 checked next
        // must have been written there.
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("heart"), 2) << "the write that waited was lost";
        EXPECT_EQ(PlayerPrefs::GetString("language"), "Vietnamese");
    }
}

} // namespace
