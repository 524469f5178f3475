/*
 * Plays a small social network over HTTP for development, keeping users, friendships, tokens and
 * app requests in the sb_ tables. Seed loads users and friendships from a JSON file, Login issues
 * a token for one of them, and the /v2.2 handlers start with Caller, which turns the token into a
 * user id or answers 401 itself. Handlers do their queries inside db_.Read or db_.Write, and an
 * exception from there ends in the guard that Register puts round each route. Picture bytes are
 * also kept in memory, under their own mutex.
 */
#include "server/SocialSandbox.h"

#include "server/AvatarPainter.h"
#include "server/Base64.h"
#include "server/BearerToken.h"
#include "server/HttpReply.h"
#include "server/ParamRules.h"

#include <httplib.h>

#include <ctime>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace server {

namespace {

constexpr int kMaxRequestsShown = 100;
constexpr int kMaxRecipients = 150;

long long Now() { return static_cast<long long>(std::time(nullptr)); }

// Joins eight 32-bit random values into 64 hex digits. The lowest four bits of a value come out
// first, so 0x1234abcd gives "dcba4321".
std::string NewToken() {
    std::random_device device;
    static const char* hex = "0123456789abcdef";
    std::string token;
    for (int i = 0; i < 8; ++i) {
        uint32_t v = device();
        for (int k = 0; k < 8; ++k) token.push_back(hex[(v >> (4 * k)) & 15]);
    }
    return token;
}

// A missing limit and one that CheckInt refuses both give fallback; neither is an error to the
// client, and a refused one is not cut down to max.
int Limit(const httplib::Request& req, int fallback, int max) {
    if (!req.has_param("limit")) return fallback;
    long long v = 0;
    if (!ParamRules::CheckInt("limit", req.get_param_value("limit"), 1, max, &v).empty()) return fallback;
    return int(v);
}

// A plain substring search, so "picture" is also found in a longer entry such as
// "picture.width(100)"; a missing parameter reads as empty text and finds nothing.
bool Wants(const httplib::Request& req, const std::string& field) {
    return req.get_param_value("fields").find(field) != std::string::npos;
}

std::string Text(const SqlValue& v) { return v ? *v : std::string(); }

} // namespace

SocialSandbox::SocialSandbox(Database& db, int tokenLifetimeSeconds) : db_(db), tokenLifetime_(tokenLifetimeSeconds) {}

// Running it again on the same database adds only what is new; a user already stored keeps the old
// row even if the file has changed. Throws for an unreadable file or a malformed entry, which main
// turns into exit code 1.
void SocialSandbox::Seed(const std::string& usersFile) {
    std::ifstream in(usersFile);
    if (!in) throw std::runtime_error("cannot read " + usersFile);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, a syntax error gives a discarded value, which is not an object and so
    // fails the check below.
    auto doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (!doc.is_object() || !doc.contains("users") || !doc["users"].is_array())
        throw std::runtime_error(usersFile + ": expected an object with a \"users\" list");
    db_.Write([&](SqlConnection& conn) {
        for (const auto& u : doc["users"]) {
            std::string id = u.value("id", "");
            if (!ParamRules::CheckId("id", id).empty()) throw std::runtime_error(usersFile + ": bad user id '" + id + "'");
            AvatarColours colours;
            if (u.contains("picture") && u["picture"].is_object()) {
                const auto& p = u["picture"];
                colours.background = p.value("background", colours.background);
                colours.skin = p.value("skin", colours.skin);
                colours.hair = p.value("hair", colours.hair);
                colours.shirt = p.value("shirt", colours.shirt);
            }
            // plays is stored as 1 or 0, the two values Friends filters on. The painted picture
            // goes into a text column, hence Base64.
            conn.Exec("INSERT INTO sb_users (id, name, first_name, last_name, locale, plays, picture) "
                      "VALUES ($1, $2, $3, $4, $5, $6, $7) ON CONFLICT (id) DO NOTHING",
                      {id, u.value("name", id), u.value("first_name", ""), u.value("last_name", ""),
                       u.value("locale", "en_US"), u.value("plays", true) ? "1" : "0",
                       Base64::Encode(AvatarPainter::Paint(colours))});
        }
        if (doc.contains("friendships") && doc["friendships"].is_array())
            for (const auto& pair : doc["friendships"]) {
                if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
                    throw std::runtime_error(usersFile + ": a friendship is a pair of ids");
                std::string a = pair[0], b = pair[1];
                // Stored in both directions, so that finding one user's friends needs only a = id:
                // the pair 1, 2 gives rows (1, 2) and (2, 1).
                for (auto [x, y] : {std::pair{a, b}, std::pair{b, a}})
                    conn.Exec("INSERT INTO sb_friends (a, b) VALUES ($1, $2) ON CONFLICT (a, b) DO NOTHING", {x, y});
            }
    });
}

// Returns an empty token, and leaves expiresAt untouched, when the user does not exist.
std::string SocialSandbox::Login(const std::string& userId, long long* expiresAt) {
    std::string token;
    db_.Write([&](SqlConnection& conn) {
        if (conn.Exec("SELECT id FROM sb_users WHERE id = $1", {userId}).empty()) return;
        token = NewToken();
        *expiresAt = Now() + tokenLifetime_;
        // Each login also clears out expired tokens, which nothing else here deletes.
        conn.Exec("DELETE FROM sb_tokens WHERE expires_at < $1", {std::to_string(Now())});
        conn.Exec("INSERT INTO sb_tokens (token, user_id, expires_at) VALUES ($1, $2, $3)",
                  {token, userId, std::to_string(*expiresAt)});
    });
    return token;
}

// On an empty return the 401 reply is already written, so a handler must return at once and leave
// res alone. A token past its expiry counts as unknown even while its row is still there.
std::string SocialSandbox::Caller(const httplib::Request& req, httplib::Response& res) {
    std::string token = BearerToken::Of(req);
    std::string user;
    if (!token.empty())
        db_.Read([&](SqlConnection& conn) {
            auto rows = conn.Exec("SELECT user_id FROM sb_tokens WHERE token = $1 AND expires_at > $2",
                                  {token, std::to_string(Now())});
            if (!rows.empty()) user = Text(rows[0][0]);
        });
    if (user.empty()) {
        res.set_header("WWW-Authenticate", "Bearer");
        HttpReply::Error(res, 401, "a valid access token is required");
    }
    return user;
}

// Builds the URL from the Host header, so the client gets back the address and port it used in its
// request. A header that is missing, longer than 255 characters or holds a slash, backslash, space
// or double quote is replaced by 127.0.0.1.
std::string SocialSandbox::PictureUrl(const httplib::Request& req, const std::string& id) const {
    std::string host = req.get_header_value("Host");
    if (host.empty() || host.size() > 255 || host.find_first_of("/\\ \"") != std::string::npos) host = "127.0.0.1";
    return "http://" + host + "/sandbox/picture/" + id + ".png";
}

void SocialSandbox::Register(httplib::Server& http) {
    // Wraps a handler so that an exception, such as one from a failed query, becomes a 500 reply.
    // fn is copied into the returned lambda, which outlives this call.
    auto guard = [](auto fn) {
        return [fn](const httplib::Request& req, httplib::Response& res) {
            try {
                fn(req, res);
            } catch (const std::exception&) {
                HttpReply::Error(res, 500, "the sandbox's storage failed");
            }
        };
    };
    http.Get("/sandbox/users", guard([this](const httplib::Request&, httplib::Response& res) {
        nlohmann::json data = nlohmann::json::array();
        db_.Read([&](SqlConnection& conn) {
            for (auto& r : conn.Exec("SELECT id, name, plays FROM sb_users ORDER BY id"))
                data.push_back({{"id", Text(r[0])}, {"name", Text(r[1])}, {"plays", Text(r[2]) == "1"}});
        });
        HttpReply::Json(res, 200, {{"data", data}});
    }));
    http.Get("/sandbox/login", guard([this](const httplib::Request& req, httplib::Response& res) {
        std::string id = req.get_param_value("user_id");
        if (auto problem = ParamRules::CheckId("user_id", id); !problem.empty()) return HttpReply::Error(res, 400, problem);
        long long expiresAt = 0;
        std::string token = Login(id, &expiresAt);
        if (token.empty()) return HttpReply::Error(res, 404, "no sandbox user " + id);
        HttpReply::Json(res, 200, {{"access_token", token}, {"token_type", "bearer"},
                                   {"expires_in", expiresAt - Now()}, {"user_id", id}});
    }));
    http.Get("/sandbox/token_check", guard([this](const httplib::Request& req, httplib::Response& res) {
        // Does not go through Caller, because a bad token gets is_valid false in the body here
        // rather than the usual error.
        std::string token = BearerToken::Of(req);
        SqlRows rows;
        if (!token.empty())
            db_.Read([&](SqlConnection& conn) {
                rows = conn.Exec("SELECT user_id, expires_at FROM sb_tokens WHERE token = $1 AND expires_at > $2",
                                 {token, std::to_string(Now())});
            });
        if (rows.empty()) return HttpReply::Json(res, 401, {{"is_valid", false}});
        HttpReply::Json(res, 200, {{"is_valid", true}, {"user_id", Text(rows[0][0])},
                                   {"expires_at", std::stoll(Text(rows[0][1]))}});
    }));
    // The group admits letters, digits and underscores only, and the picture is served without a
    // token, so the URL from PictureUrl works on its own.
    http.Get("/sandbox/picture/([A-Za-z0-9_]+)\\.png", guard([this](const httplib::Request& req, httplib::Response& res) {
        PictureFile(req, res);
    }));
    http.Get("/v2\\.2/me", guard([this](const httplib::Request& req, httplib::Response& res) { Me(req, res); }));
    // The two lists share one handler: true selects friends who play, false those who could be
    // invited.
    http.Get("/v2\\.2/me/friends",
             guard([this](const httplib::Request& req, httplib::Response& res) { Friends(req, res, true); }));
    http.Get("/v2\\.2/me/invitable_friends",
             guard([this](const httplib::Request& req, httplib::Response& res) { Friends(req, res, false); }));
    http.Get("/v2\\.2/me/apprequests",
             guard([this](const httplib::Request& req, httplib::Response& res) { AppRequests(req, res); }));
    // The game's picture path holds two slashes after the version.
    http.Get("/v2\\.2/+([A-Za-z0-9_]+)/picture",
             guard([this](const httplib::Request& req, httplib::Response& res) { Picture(req, res); }));
    http.Get("/v2\\.2/([0-9]+)",
             guard([this](const httplib::Request& req, httplib::Response& res) { DeleteRequest(req, res); }));
}

void SocialSandbox::Me(const httplib::Request& req, httplib::Response& res) {
    std::string me = Caller(req, res);
    if (me.empty()) return;
    db_.Read([&](SqlConnection& conn) {
        auto r = conn.Exec("SELECT id, name, first_name, last_name, locale FROM sb_users WHERE id = $1", {me});
        if (r.empty()) return HttpReply::Error(res, 404, "the token's user is gone");
        HttpReply::Json(res, 200, {{"id", Text(r[0][0])}, {"name", Text(r[0][1])}, {"first_name", Text(r[0][2])},
                                   {"last_name", Text(r[0][3])}, {"locale", Text(r[0][4])}});
    });
}

void SocialSandbox::Friends(const httplib::Request& req, httplib::Response& res, bool playing) {
    std::string me = Caller(req, res);
    if (me.empty()) return;
    int limit = Limit(req, 25, 5000);
    bool picture = Wants(req, "picture");
    nlohmann::json data = nlohmann::json::array();
    db_.Read([&](SqlConnection& conn) {
        // The inner join drops friendships with ids that have no user row. Ordering by id makes
        // the cut at limit repeatable.
        auto rows = conn.Exec("SELECT u.id, u.name FROM sb_friends f JOIN sb_users u ON u.id = f.b "
                              "WHERE f.a = $1 AND u.plays = $2 ORDER BY u.id LIMIT $3",
                              {me, playing ? "1" : "0", std::to_string(limit)});
        for (auto& r : rows) {
            nlohmann::json entry = {{"id", Text(r[0])}, {"name", Text(r[1])}};
            if (picture)
                entry["picture"] = {{"data", {{"url", PictureUrl(req, Text(r[0]))}, {"is_silhouette", false}}}};
            data.push_back(std::move(entry));
        }
    });
    HttpReply::Json(res, 200, {{"data", data}, {"summary", {{"total_count", data.size()}}}});
}

void SocialSandbox::AppRequests(const httplib::Request& req, httplib::Response& res) {
    std::string me = Caller(req, res);
    if (me.empty()) return;
    // Sending comes in as a GET with method=post, on the same path as listing.
    if (req.get_param_value("method") == "post") return SendRequest(req, res, me);
    int limit = Limit(req, 25, kMaxRequestsShown);
    nlohmann::json data = nlohmann::json::array();
    db_.Read([&](SqlConnection& conn) {
        // The left join keeps a request whose sender has no user row; the name is then empty. Ids
        // count up, so the order is oldest first.
        auto rows = conn.Exec("SELECT r.id, r.from_id, u.name, r.message, r.data, r.created_time FROM "
                              "(SELECT id, from_id, message, data, created_at AS created_time FROM sb_requests "
                              "WHERE to_id = $1) r LEFT JOIN sb_users u ON u.id = r.from_id ORDER BY r.id LIMIT $2",
                              {me, std::to_string(limit)});
        for (auto& r : rows)
            data.push_back({{"id", Text(r[0])},
                            {"from", {{"id", Text(r[1])}, {"name", Text(r[2])}}},
                            {"message", Text(r[3])},
                            {"data", Text(r[4])},
                            {"created_time", std::stoll(Text(r[5]))}});
    });
    HttpReply::Json(res, 200, {{"data", data}});
}

// me is the id Caller returned, so the sender comes from the token and not from a parameter.
void SocialSandbox::SendRequest(const httplib::Request& req, httplib::Response& res, const std::string& me) {
    std::vector<std::string> to;
    if (auto p = ParamRules::CheckIdList("to", req.get_param_value("to"), &to); !p.empty())
        return HttpReply::Error(res, 400, p);
    if (to.empty()) return HttpReply::Error(res, 400, "an app request needs at least one recipient");
    if (to.size() > size_t(kMaxRecipients)) return HttpReply::Error(res, 400, "too many recipients");
    std::string message = req.get_param_value("message"), data = req.get_param_value("data"),
                title = req.get_param_value("title"), action = req.get_param_value("action_type");
    for (auto& [name, value] : {std::pair{"message", &message}, {"data", &data}, {"title", &title}, {"action_type", &action}})
        if (auto p = ParamRules::CheckText(name, *value, 512); !p.empty()) return HttpReply::Error(res, 400, p);
    std::string first;
    std::string stranger;
    db_.Write([&](SqlConnection& conn) {
        // All recipients are checked before the first insert: with friends 2 and 3 and stranger 9
        // in the list, returning from the work at 9 leaves no rows for 2 and 3.
        for (const auto& id : to)
            if (conn.Exec("SELECT 1 FROM sb_friends WHERE a = $1 AND b = $2", {me, id}).empty()) {
                stranger = id;
                return;
            }
        for (const auto& id : to) {
            auto rows = conn.Exec("INSERT INTO sb_requests (from_id, to_id, message, data, title, action_type, created_at) "
                                  "VALUES ($1, $2, $3, $4, $5, $6, $7) RETURNING id",
                                  {me, id, message, data, title, action, std::to_string(Now())});
            // The reply carries one request id, that of the first recipient, whatever the number
            // of recipients.
            if (first.empty() && !rows.empty()) first = Text(rows[0][0]);
        }
    });
    if (!stranger.empty()) return HttpReply::Error(res, 403, stranger + " is not a friend of the sender");
    HttpReply::Json(res, 200, {{"request", first}, {"to", to}});
}

void SocialSandbox::DeleteRequest(const httplib::Request& req, httplib::Response& res) {
    std::string me = Caller(req, res);
    if (me.empty()) return;
    if (req.get_param_value("method") != "delete") return HttpReply::Error(res, 400, "only ?method=delete is served here");
    std::string id = req.matches[1];
    // Eighteen digits stay below the 64-bit limit of about 9.22e18, so the id fits the integer
    // key; nineteen might not.
    if (id.size() > 18) return HttpReply::Error(res, 400, "request id is too long");
    bool deleted = false;
    // RETURNING makes the delete report whether a row matched, so a wrong id and another user's
    // request both end in the same 404.
    db_.Write([&](SqlConnection& conn) {
        // Only the recipient handles a request.
        deleted = !conn.Exec("DELETE FROM sb_requests WHERE id = $1 AND to_id = $2 RETURNING id", {id, me}).empty();
    });
    if (!deleted) return HttpReply::Error(res, 404, "no request " + id + " for this user");
    HttpReply::Json(res, 200, {{"success", true}});
}

void SocialSandbox::Picture(const httplib::Request& req, httplib::Response& res) {
    if (Caller(req, res).empty()) return;
    std::string id = req.matches[1];
    bool known = false;
    db_.Read([&](SqlConnection& conn) { known = !conn.Exec("SELECT 1 FROM sb_users WHERE id = $1", {id}).empty(); });
    if (!known) return HttpReply::Error(res, 404, "no user " + id);
    std::string url = PictureUrl(req, id);
    // A redirect is the default; only the exact text "false" asks for the URL as JSON.
    if (req.get_param_value("redirect") != "false") {
        res.status = 302;
        res.set_header("Location", url);
        return;
    }
    HttpReply::Json(res, 200, {{"data", {{"url", url}, {"width", 128}, {"height", 128}, {"is_silhouette", false}}}});
}

// Looks in memory first and goes to the database on a miss. The mutex is free during the query, so
// two requests may both read the same picture; they then store the same bytes.
void SocialSandbox::PictureFile(const httplib::Request& req, httplib::Response& res) {
    std::string id = req.matches[1];
    std::string png;
    {
        std::lock_guard lock(picturesMutex_);
        auto it = pictures_.find(id);
        if (it != pictures_.end()) png = it->second;
    }
    if (png.empty()) {
        db_.Read([&](SqlConnection& conn) {
            auto rows = conn.Exec("SELECT picture FROM sb_users WHERE id = $1", {id});
            if (!rows.empty())
                if (auto bytes = Base64::Decode(Text(rows[0][0]))) png = *bytes;
        });
        // An unknown user and a picture that does not decode both end here, before the map is
        // touched, so a miss is not remembered.
        if (png.empty()) return HttpReply::Error(res, 404, "no picture for " + id);
        std::lock_guard lock(picturesMutex_);
        // Entries stay as long as the sandbox does, which works because nothing here changes a
        // stored picture.
        pictures_[id] = png;
    }
    res.set_content(png, "image/png");
}

} // namespace server
