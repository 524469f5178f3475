#include "engine/PlayerPrefs.h"

#include "engine/FileSystem.h"
#include "engine/Log.h"

#include <sqlite3.h>

#include <charconv>
#include <chrono>
#include <climits>
#include <cstdio>
#include <ctime>
#include <map>
#include <optional>
#include <set>

namespace engine {
namespace {

enum class Kind : int { Int = 0, String = 1 };

struct Value {
    Kind kind = Kind::Int;
    long long number = 0;
    std::string text;
    // A row whose value column is NULL (an edit from outside, an older build).
    bool null = false;
};

// Why an open failed: a damaged file is moved aside, anything else is not ours to touch.
enum class OpenFailure { None, Damaged, Other };

struct Store {
    bool open = false;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    std::string path;
    // The whole store is small; it is read once at open and served from memory.
    std::map<std::string, Value> values;
    // Writes not yet committed: nullopt marks a deleted key.
    std::map<std::string, std::optional<Value>> pending;
    bool pendingDeleteAll = false;
    bool commitFailing = false;
    // The file could be read (or not) but not opened for writing: writes wait in pending
    // and the file is tried again every retrySeconds.
    bool openFailing = false;
    std::chrono::steady_clock::time_point lastAttempt;
    double retrySeconds = 3;
    std::function<void(const std::string&)> problemHandler;
    unsigned session = 0;
    std::vector<std::pair<std::string, std::function<void()>>> writers;
    bool runningWriters = false;
    // Keys whose unreadable value was already reported this session.
    std::set<std::string> reported;
};

Store& S()
{
    static Store store;
    return store;
}

std::string SqliteMessage(sqlite3* db, int code)
{
    std::string message = sqlite3_errstr(code);
    if (db) {
        const char* detail = sqlite3_errmsg(db);
        if (detail && message != detail) message += std::string(" (") + detail + ")";
    }
    return message;
}

bool IsDamageCode(int code)
{
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

void FinalizeStatements(Store& s)
{
    sqlite3_finalize(s.upsert);
    sqlite3_finalize(s.erase);
    s.upsert = nullptr;
    s.erase = nullptr;
}

void CloseDb(Store& s)
{
    FinalizeStatements(s);
    if (s.db) sqlite3_close_v2(s.db);
    s.db = nullptr;
}

int Exec(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Runs a one-row pragma and returns its first column, or the failing code.
int PragmaText(sqlite3* db, const char* sql, std::string& out)
{
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        out = text ? reinterpret_cast<const char*>(text) : "";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        out.clear();
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

std::string ColumnText(sqlite3_stmt* stmt, int column)
{
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

// The row as it is, whatever wrote it: a value column of another type than its kind
// keeps its content as text (so an int key holding "12" still reads as 12), NULL stays NULL.
Value ReadRow(sqlite3_stmt* stmt)
{
    Value value;
    const int kindColumn = sqlite3_column_type(stmt, 1) == SQLITE_INTEGER ? sqlite3_column_int(stmt, 1) : -1;
    int column = kindColumn == static_cast<int>(Kind::String) ? 3 : 2;
    if (kindColumn != 0 && kindColumn != 1 && sqlite3_column_type(stmt, 2) == SQLITE_NULL) column = 3;
    const int type = sqlite3_column_type(stmt, column);
    if (type == SQLITE_NULL) {
        value.kind = column == 3 ? Kind::String : Kind::Int;
        value.null = true;
    } else if (column == 2 && type == SQLITE_INTEGER) {
        value.kind = Kind::Int;
        value.number = sqlite3_column_int64(stmt, 2);
    } else {
        value.kind = Kind::String;
        value.text = ColumnText(stmt, column);
    }
    return value;
}

int LoadAll(sqlite3* db, std::map<std::string, Value>& values)
{
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, int_value, text_value FROM prefs", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    values.clear();
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::string keyText(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        values[std::move(keyText)] = ReadRow(stmt);
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

OpenFailure TryOpen(Store& s, std::map<std::string, Value>& values, std::string& reason)
{
    int rc = sqlite3_open_v2(s.path.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code, const std::string& what) {
        reason = what + ": " + SqliteMessage(s.db, code);
        CloseDb(s);
        return IsDamageCode(code) ? OpenFailure::Damaged : OpenFailure::Other;
    };
    if (rc != SQLITE_OK) return fail(rc, "open");
    // Short: a commit runs on the main thread between frames.
    sqlite3_busy_timeout(s.db, 500);

    std::string mode;
    if ((rc = PragmaText(s.db, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return fail(rc, "journal mode");
    if (mode != "wal") Log::Warning("settings store: journal mode is " + mode + ", not wal");
    if ((rc = Exec(s.db, "PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc, "synchronous");

    std::string check;
    if ((rc = PragmaText(s.db, "PRAGMA integrity_check", check)) != SQLITE_OK) return fail(rc, "integrity check");
    if (check != "ok") {
        reason = "integrity check: " + check;
        CloseDb(s);
        return OpenFailure::Damaged;
    }

    rc = Exec(s.db,
              "CREATE TABLE IF NOT EXISTS prefs ("
              " key TEXT PRIMARY KEY NOT NULL,"
              " kind INTEGER NOT NULL,"
              " int_value INTEGER,"
              " text_value TEXT)");
    if (rc != SQLITE_OK) return fail(rc, "create table");
    // A table of the same name but another shape cannot be read: that file is not ours.
    if ((rc = LoadAll(s.db, values)) != SQLITE_OK) {
        if ((rc & 0xff) == SQLITE_ERROR) {
            reason = "unreadable table: " + SqliteMessage(s.db, rc);
            CloseDb(s);
            return OpenFailure::Damaged;
        }
        return fail(rc, "read");
    }

    rc = sqlite3_prepare_v3(s.db,
                            "INSERT INTO prefs (key, kind, int_value, text_value) VALUES (?1, ?2, ?3, ?4)"
                            " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind,"
                            " int_value = excluded.int_value, text_value = excluded.text_value",
                            -1, SQLITE_PREPARE_PERSISTENT, &s.upsert, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "prepare");
    rc = sqlite3_prepare_v3(s.db, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &s.erase,
                            nullptr);
    if (rc != SQLITE_OK) return fail(rc, "prepare");
    return OpenFailure::None;
}

std::string UriPath(const std::string& path)
{
    std::string out;
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static const char* hex = "0123456789ABCDEF";
            out += '%';
            out += hex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            out += hex[static_cast<unsigned char>(c) & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

// What a file that cannot be opened for writing still holds: read-only first, then as an
// immutable file (a folder that takes no new files cannot hold the shared-memory file a
// read-only open of a WAL database wants).
bool ReadOnlyLoad(const std::string& path, std::map<std::string, Value>& values)
{
    if (!FileSystem::IsFile(path)) return false;
    for (const char* mode : {"?mode=ro", "?immutable=1"}) {
        sqlite3* db = nullptr;
        const std::string uri = "file:" + UriPath(path) + mode;
        int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc == SQLITE_OK) rc = LoadAll(db, values);
        sqlite3_close_v2(db);
        if (rc == SQLITE_OK) return true;
        values.clear();
    }
    return false;
}

bool RetryDue(const Store& s)
{
    const auto waited = std::chrono::steady_clock::now() - s.lastAttempt;
    return waited >= std::chrono::duration<double>(s.retrySeconds);
}

void ReportProblem(Store& s, const std::string& reason)
{
    s.lastAttempt = std::chrono::steady_clock::now();
    if (s.problemHandler) s.problemHandler(reason);
}

// Moves the damaged file (and its write-ahead log, which belongs to it) out of the way.
std::string MoveAside(const std::string& path)
{
    std::string base = path + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string target = base;
    for (int n = 2; FileSystem::IsFile(target) || FileSystem::IsDirectory(target); ++n) {
        target = base + "-" + std::to_string(n);
    }
    if (std::rename(path.c_str(), target.c_str()) != 0) return {};
    std::rename((path + "-wal").c_str(), (target + "-wal").c_str());
    FileSystem::RemoveFile(path + "-shm");
    return target;
}

void MergePendingInto(Store& s)
{
    if (s.pendingDeleteAll) s.values.clear();
    for (const auto& [key, value] : s.pending) {
        if (value) {
            s.values[key] = *value;
        } else {
            s.values.erase(key);
        }
    }
}

bool Step(sqlite3_stmt* stmt)
{
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE;
}

bool Commit(Store& s, std::string& error)
{
    sqlite3* db = s.db;
    // While the file is locked elsewhere a retry must not stall a frame.
    sqlite3_busy_timeout(db, s.commitFailing ? 0 : 500);
    if (Exec(db, "BEGIN IMMEDIATE") != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    bool ok = true;
    if (s.pendingDeleteAll) ok = Exec(db, "DELETE FROM prefs") == SQLITE_OK;
    for (auto it = s.pending.begin(); ok && it != s.pending.end(); ++it) {
        const std::string& key = it->first;
        if (it->second) {
            const Value& value = *it->second;
            sqlite3_bind_text(s.upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_int(s.upsert, 2, static_cast<int>(value.kind));
            if (value.null) {
                sqlite3_bind_null(s.upsert, 3);
                sqlite3_bind_null(s.upsert, 4);
            } else if (value.kind == Kind::Int) {
                sqlite3_bind_int64(s.upsert, 3, value.number);
                sqlite3_bind_null(s.upsert, 4);
            } else {
                sqlite3_bind_null(s.upsert, 3);
                sqlite3_bind_text(s.upsert, 4, value.text.data(), static_cast<int>(value.text.size()),
                                  SQLITE_STATIC);
            }
            ok = Step(s.upsert);
        } else {
            sqlite3_bind_text(s.erase, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            ok = Step(s.erase);
        }
    }
    if (ok) ok = Exec(db, "COMMIT") == SQLITE_OK;
    if (!ok) {
        error = sqlite3_errmsg(db);
        Exec(db, "ROLLBACK");
    }
    return ok;
}

// A whole number written as text, spaces around it allowed.
bool ParseWhole(const std::string& text, long long& out)
{
    size_t begin = text.find_first_not_of(" \t\r\n");
    size_t end = text.find_last_not_of(" \t\r\n");
    if (begin == std::string::npos) return false;
    const char* first = text.data() + begin;
    const char* last = text.data() + end + 1;
    if (*first == '+' && last - first > 1) ++first;
    auto [ptr, ec] = std::from_chars(first, last, out);
    if (ec == std::errc::result_out_of_range) {
        out = *first == '-' ? LLONG_MIN : LLONG_MAX;
        return true;
    }
    return ec == std::errc() && ptr == last;
}

void SetValue(const std::string& key, Value value);

// A value that cannot be read as asked is about to be replaced by the caller's default
// and, with the next save, overwritten: its content is kept under a side key first and
// reported once.
void KeepUnreadable(Store& s, const std::string& key, const char* wanted)
{
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    const Value raw = it->second;
    const std::string side = PlayerPrefs::UnreadableKey(key);
    auto kept = s.values.find(side);
    const bool same = kept != s.values.end() && kept->second.null == raw.null && kept->second.kind == raw.kind &&
                      kept->second.number == raw.number && kept->second.text == raw.text;
    if (!same) SetValue(side, raw);
    if (!s.reported.insert(key).second) return;
    const std::string shown = raw.null                 ? std::string("NULL")
                              : raw.kind == Kind::Int ? std::to_string(raw.number)
                                                      : "\"" + raw.text.substr(0, 60) + "\"";
    Log::Warning("settings store: \"" + key + "\" holds " + shown + ", not " + wanted + "; kept under \"" + side +
                 "\", playing on with the default");
}

void RunWriters(Store& s)
{
    // A writer that saves or deletes must not run the writers again.
    if (s.runningWriters || s.writers.empty()) return;
    s.runningWriters = true;
    for (std::size_t i = 0; i < s.writers.size(); ++i)
        if (s.writers[i].second) s.writers[i].second();
    s.runningWriters = false;
}

void SetValue(const std::string& key, Value value)
{
    Store& s = S();
    s.pending[key] = value;
    s.values[key] = std::move(value);
}

} // namespace

bool PlayerPrefs::Open(const std::string& folder)
{
    Store& s = S();
    if (s.open) Close();
    s.open = true;
    ++s.session;
    s.commitFailing = false;
    s.openFailing = false;
    s.path.clear();

    if (!FileSystem::MakeDirectories(folder)) {
        Log::Error("settings store: cannot create folder " + folder + "; settings last only for this run");
        MergePendingInto(s);
        ReportProblem(s, "cannot create folder " + folder);
        return false;
    }
    s.path = folder + "/prefs.sqlite";
    std::string reason;
    std::map<std::string, Value> fileValues;
    OpenFailure failure = TryOpen(s, fileValues, reason);
    if (failure == OpenFailure::Damaged) {
        std::string aside = MoveAside(s.path);
        if (aside.empty()) {
            Log::Error("settings store " + s.path + " is damaged (" + reason +
                       ") and cannot be moved aside; settings last only for this run");
            s.values.clear();
            MergePendingInto(s);
            s.openFailing = true;
            ReportProblem(s, reason);
            return false;
        }
        Log::Warning("settings store " + s.path + " was damaged (" + reason + "); moved to " + aside +
                     ", starting a fresh store");
        fileValues.clear();
        failure = TryOpen(s, fileValues, reason);
    }
    if (failure != OpenFailure::None) {
        // Not writable (a read-only folder, a full disk, a lock held elsewhere): play on with
        // what can still be read and keep trying, instead of forgetting the player's values.
        fileValues.clear();
        const bool read = ReadOnlyLoad(s.path, fileValues);
        Log::Error("settings store " + s.path + " cannot be written (" + reason + "); " +
                   (read ? "playing on with the " + std::to_string(fileValues.size()) + " values read"
                         : std::string("nothing could be read, playing on with defaults")) +
                   " and trying again every few seconds");
        s.values = std::move(fileValues);
        MergePendingInto(s);
        s.openFailing = true;
        ReportProblem(s, reason);
        return false;
    }
    s.values = std::move(fileValues);
    // Writes made before the store was opened win over what the file holds.
    MergePendingInto(s);
    Flush();
    return true;
}

void PlayerPrefs::Close()
{
    Store& s = S();
    if (!s.open) return;
    // The last chance for what waited: try now, whenever the previous attempt was.
    s.lastAttempt = {};
    Flush();
    s.writers.clear();
    s.reported.clear();
    CloseDb(s);
    s.values.clear();
    s.pending.clear();
    s.pendingDeleteAll = false;
    s.commitFailing = false;
    s.openFailing = false;
    s.open = false;
}

bool PlayerPrefs::IsOpen() { return S().open; }

bool PlayerPrefs::IsPersistent() { return S().db != nullptr; }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue)
{
    Store& s = S();
    auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    long long number = it->second.number;
    if (it->second.null || (it->second.kind == Kind::String && !ParseWhole(it->second.text, number))) {
        KeepUnreadable(s, key, "a whole number");
        return defaultValue;
    }
    if (number > INT_MAX) return INT_MAX;
    if (number < INT_MIN) return INT_MIN;
    return static_cast<int>(number);
}

void PlayerPrefs::SetInt(const std::string& key, int value)
{
    Value v;
    v.kind = Kind::Int;
    v.number = value;
    SetValue(key, std::move(v));
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue)
{
    Store& s = S();
    auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    if (it->second.null || it->second.kind != Kind::String) {
        KeepUnreadable(s, key, "a text");
        return defaultValue;
    }
    return it->second.text;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value)
{
    Value v;
    v.kind = Kind::String;
    v.text = value;
    SetValue(key, std::move(v));
}

bool PlayerPrefs::HasKey(const std::string& key) { return S().values.count(key) != 0; }

// A delete also takes what the writers had yet to write this frame, so a holder does not
// put back at the end of the frame what was just deleted.
void PlayerPrefs::DeleteKey(const std::string& key)
{
    Store& s = S();
    RunWriters(s);
    s.values.erase(key);
    s.pending[key] = std::nullopt;
}

void PlayerPrefs::DeleteAll()
{
    Store& s = S();
    RunWriters(s);
    s.values.clear();
    s.pending.clear();
    s.pendingDeleteAll = true;
}

void PlayerPrefs::Save() { Flush(); }

void PlayerPrefs::SetWriter(const std::string& name, std::function<void()> writer)
{
    auto& writers = S().writers;
    for (auto& [existing, fn] : writers)
        if (existing == name) {
            fn = std::move(writer);
            return;
        }
    writers.emplace_back(name, std::move(writer));
}

unsigned PlayerPrefs::Session() { return S().session; }

std::string PlayerPrefs::UnreadableKey(const std::string& key) { return key + "#unreadable"; }

void PlayerPrefs::Flush()
{
    Store& s = S();
    RunWriters(s);
    if (!s.open) return;  // kept until Open, which merges them
    if (!s.db) {
        if (s.path.empty()) {
            // No folder to write to at all: the values live in memory for the run.
            s.pending.clear();
            s.pendingDeleteAll = false;
            return;
        }
        if (!RetryDue(s)) return;
        s.lastAttempt = std::chrono::steady_clock::now();
        std::map<std::string, Value> ignored;  // memory holds the newer values
        std::string reason;
        if (TryOpen(s, ignored, reason) != OpenFailure::None) return;
        s.openFailing = false;
        Log::Info("settings store: " + s.path + " can be written again; saving what waited");
    }
    if (s.pending.empty() && !s.pendingDeleteAll) return;
    if (s.commitFailing && !RetryDue(s)) return;
    std::string error;
    if (Commit(s, error)) {
        s.pending.clear();
        s.pendingDeleteAll = false;
        if (s.commitFailing) Log::Info("settings store: writes are committed again");
        s.commitFailing = false;
        return;
    }
    // Pending writes are kept and tried again every few seconds; said once, not every time.
    if (!s.commitFailing) {
        Log::Error("settings store: commit failed (" + error + "); playing on and trying again every few seconds");
        s.commitFailing = true;
        ReportProblem(s, error);
    }
    s.lastAttempt = std::chrono::steady_clock::now();
}

bool PlayerPrefs::CanSave()
{
    const Store& s = S();
    return s.open && s.db && !s.commitFailing;
}

void PlayerPrefs::SetProblemHandler(std::function<void(const std::string& reason)> handler)
{
    S().problemHandler = std::move(handler);
}

void PlayerPrefs::SetRetrySeconds(double seconds) { S().retrySeconds = seconds; }

std::vector<bool> PlayerPrefs::GetBoolArray(const std::string& key)
{
    std::vector<bool> result;
    Store& s = S();
    auto it = s.values.find(key);
    if (it == s.values.end()) return result;
    auto unreadable = [&] {
        KeepUnreadable(s, key, "a bool array");
        return std::vector<bool>{};
    };
    if (it->second.null || it->second.kind != Kind::String) return unreadable();
    const std::string& text = it->second.text;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool separatorExpected = (i % 2) == 1;
        if (separatorExpected ? c != ',' : (c != '0' && c != '1')) return unreadable();
        if (!separatorExpected) result.push_back(c == '1');
    }
    if (!text.empty() && text.back() == ',') return unreadable();
    return result;
}

void PlayerPrefs::SetBoolArray(const std::string& key, const std::vector<bool>& values)
{
    std::string text;
    text.reserve(values.size() * 2);
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += ',';
        text += values[i] ? '1' : '0';
    }
    SetString(key, text);
}

} // namespace engine
