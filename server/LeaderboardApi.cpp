/*
 * Answers the game's requests by turning checked query parameters into calls on the Leaderboard
 * and the results into JSON. Serve resolves the bearer token to an Identity and runs the routed
 * handler, which reads its parameters with Param, has ParamRules check them and then calls board_.
 * The helpers write the refusal into res themselves, so a handler just returns when one fails.
 * Ranking answers are kept in answers_ between requests, and a stamp from the board tells whether
 * one still holds.
 */
#include "server/LeaderboardApi.h"

#include "server/BearerToken.h"
#include "server/HttpReply.h"
#include "server/JsonText.h"
#include "server/ParamRules.h"
#include "server/SqlConnection.h"

#include <httplib.h>

#include <charconv>

namespace server {

namespace {

// A missing parameter reads as empty; a repeated one is refused so that no two readers
// of one request can disagree about its value.
bool Param(const httplib::Request& req, httplib::Response& res, const std::string& name, std::string* out) {
    size_t n = req.get_param_value_count(name.c_str());
    if (n > 1) {
        HttpReply::Error(res, 400, name + " is given more than once");
        return false;
    }
    *out = n ? req.get_param_value(name.c_str()) : std::string();
    return true;
}

// True means refused and answered, the opposite sense of Param, which returns true to go on.
bool Refuse(httplib::Response& res, const std::string& problem) {
    if (problem.empty()) return false;
    HttpReply::Error(res, 400, problem);
    return true;
}

// The caller may only name themself as the player a write or a restore is about.
bool OwnId(const httplib::Request& req, httplib::Response& res, const Identity& me) {
    std::string id;
    if (!Param(req, res, "fb_id", &id)) return false;
    // An absent fb_id arrives here as an empty text and gets 400; a well-formed id of somebody
    // else passes this check and gets 403 below.
    if (Refuse(res, ParamRules::CheckId("fb_id", id))) return false;
    if (id != me.userId) {
        HttpReply::Error(res, 403, "fb_id is not the user of the access token");
        return false;
    }
    return true;
}

void Written(httplib::Response& res, int retryAfter) {
    if (retryAfter > 0) {
        res.set_header("Retry-After", std::to_string(retryAfter));
        HttpReply::Error(res, 429, "too many writes; try again in " + std::to_string(retryAfter) + " s");
        return;
    }
    HttpReply::Json(res, 200, {{"success", true}});
}

// The ids of the list that the player may see: themself and their friends.
bool VisibleIds(const std::string& text, httplib::Response& res, const Identity& me, std::vector<std::string>* out) {
    std::vector<std::string> ids;
    if (Refuse(res, ParamRules::CheckIdList("fb_ids", text, &ids))) return false;
    out->clear();
    // Ids of strangers are left out without an error. For player 1 with friend 2, the list "1,2,3"
    // gives 1 and 2 in that order; a list of strangers gives an empty result and still true.
    for (auto& id : ids)
        if (id == me.userId || me.friends.count(id)) out->push_back(id);
    return true;
}

bool Mission(const httplib::Request& req, httplib::Response& res, int* out) {
    std::string text;
    long long mission = 0;
    if (!Param(req, res, "mission", &text)) return false;
    // A missing mission is an empty text, which CheckInt refuses as not a whole number, so there
    // is no default. The range check comes before the narrowing to int.
    if (Refuse(res, ParamRules::CheckInt("mission", text, 1, ScoreBounds::kMaxMission, &mission))) return false;
    *out = int(mission);
    return true;
}

} // namespace

// Keeps references to all four arguments, so they must outlive this object.
LeaderboardApi::LeaderboardApi(Leaderboard& board, TokenVerifier& verifier, const ScoreBounds& bounds,
                               const ClientAddress& address)
    : board_(board), verifier_(verifier), bounds_(bounds), address_(address) {}

void LeaderboardApi::Register(httplib::Server& http) {
    auto route = [&](const char* path, void (LeaderboardApi::*method)(const httplib::Request&, httplib::Response&,
                                                                     const Identity&)) {
        // The handlers run after Register has returned, so they copy this and method and do not
        // refer to its locals. This object must therefore outlive the server's last request.
        http.Get(path, [this, method](const httplib::Request& req, httplib::Response& res) {
            Serve(req, res, [this, method](const httplib::Request& r, httplib::Response& s, const Identity& me) {
                (this->*method)(r, s, me);
            });
        });
    };
    route("/add_user.php", &LeaderboardApi::AddUser);
    route("/get_score_mission.php", &LeaderboardApi::GetScoreMission);
    route("/get_current_mission.php", &LeaderboardApi::GetCurrentMission);
    route("/post_current_mission.php", &LeaderboardApi::PostCurrentMission);
    route("/get_user_info.php", &LeaderboardApi::GetUserInfo);
}

void LeaderboardApi::Serve(const httplib::Request& req, httplib::Response& res, const Handler& handler) {
    std::string token = BearerToken::Of(req);
    if (token.empty()) {
        res.set_header("WWW-Authenticate", "Bearer");
        HttpReply::Error(res, 401, "an Authorization: Bearer access token is required");
        return;
    }
    // Only the Ok case leaves the switch without returning, so me is not dereferenced after a
    // failed check.
    std::shared_ptr<const Identity> me;
    switch (verifier_.Verify(token, &me)) {
    case TokenVerifier::Status::Ok:
        break;
    case TokenVerifier::Status::Invalid:
        res.set_header("WWW-Authenticate", "Bearer error=\"invalid_token\"");
        HttpReply::Error(res, 401, "the access token is not valid or has expired");
        return;
    case TokenVerifier::Status::Unavailable:
        HttpReply::Error(res, 503, "the social network cannot check the access token now");
        return;
    }
    try {
        // The handlers fill in a success reply after their board_ calls, so a throw from storage
        // leaves no half-made one behind for the 500.
        handler(req, res, *me);
    } catch (const std::exception&) {
        HttpReply::Error(res, 500, "storage failed; nothing was written");
    }
}

// One endpoint does three kinds of write, told apart by tag. In each branch all parameters are
// read and checked before the Save call, so a bad one stores nothing.
void LeaderboardApi::AddUser(const httplib::Request& req, httplib::Response& res, const Identity& me) {
    if (!OwnId(req, res, me)) return;
    std::string tag;
    if (!Param(req, res, "tag", &tag)) return;
    std::string address = address_.Of(req);
    if (tag.empty()) {
        std::string name, locale, lastName;
        // The || chain stops at the first failure, so the reply that Param or Refuse has just
        // written is not overwritten by a later one.
        if (!Param(req, res, "name", &name) || !Param(req, res, "locate", &locale) ||
            !Param(req, res, "last_name", &lastName))
            return;
        if (Refuse(res, ParamRules::CheckText("name", name, ParamRules::kMaxNameBytes)) ||
            Refuse(res, ParamRules::CheckText("locate", locale, ParamRules::kMaxLocaleBytes)) ||
            Refuse(res, ParamRules::CheckText("last_name", lastName, ParamRules::kMaxNameBytes)))
            return;
        Written(res, board_.SaveProfile(me.userId, address, name, locale, lastName));
    } else if (tag == "update1") {
        std::string diamondText, achievement;
        long long diamond = 0;
        if (!Param(req, res, "diamond", &diamondText) || !Param(req, res, "achievement", &achievement)) return;
        if (Refuse(res, ParamRules::CheckInt("diamond", diamondText, 0, ParamRules::kMaxDiamond, &diamond)) ||
            Refuse(res, ParamRules::CheckAchievement(achievement)))
            return;
        Written(res, board_.SaveProgress(me.userId, address, diamond, achievement));
    } else if (tag == "update2") {
        std::string text;
        std::vector<MissionEntry> entries;
        if (!Param(req, res, "mission_data", &text)) return;
        if (Refuse(res, ParamRules::CheckMissionData(text, bounds_, &entries))) return;
        Written(res, board_.SaveMissions(me.userId, address, entries));
    } else {
        HttpReply::Error(res, 400, "tag must be update1, update2 or absent");
    }
}

void LeaderboardApi::GetScoreMission(const httplib::Request& req, httplib::Response& res, const Identity& me) {
    int mission = 0;
    std::string idText;
    if (!Mission(req, res, &mission) || !Param(req, res, "fb_ids", &idText)) return;
    // Taken before the ranking is read: a write meanwhile leaves this answer stale, not wrong.
    auto stamp = board_.RankingStamp(mission);
    std::string key, body;
    AnswerCache::Ids ids;
    // Without a stamp there is no way to tell a stale answer, so the cache is neither searched
    // here nor filled below.
    if (stamp) {
        key.reserve(idText.size() + 32);
        // For serial 7, mission 12 and the list "a,b" the key is "7 12 a,b". The unchecked list
        // goes last because it may itself hold spaces; the two numbers cannot, so different
        // requests do not run together into one key. The serial is needed because the rows depend
        // on whose friends they are.
        key.append(std::to_string(me.serial)).append(1, ' ').append(std::to_string(mission)).append(1, ' ').append(idText);
        if (answers_.Find(key, *stamp, &body, &ids)) {
            res.set_content(std::move(body), "application/json");
            return;
        }
    }
    // After a write the answer is built again, but the list checked for it still holds.
    if (!ids) {
        auto checked = std::make_shared<std::vector<std::string>>();
        if (!VisibleIds(idText, res, me, checked.get())) return;
        ids = std::move(checked);
    }
    auto rows = board_.Ranking(mission, *ids);
    body.reserve(16 + rows.size() * 64);
    body += "{\"data\":[";
    // The longest long long, -9223372036854775808, takes 20 characters, so to_chars cannot run out
    // of room and its error code needs no test.
    char number[24];
    for (size_t i = 0; i < rows.size(); ++i) {
        // Each row after the first brings its own comma, so no rows give {"data":[]}.
        body += i ? ",{\"fb_id\":" : "{\"fb_id\":";
        JsonText::AppendQuoted(body, rows[i].fbId);
        body += ",\"name\":";
        JsonText::AppendQuoted(body, rows[i].name);
        body += ",\"score\":";
        body.append(number, std::to_chars(number, number + sizeof number, rows[i].score).ptr);
        body += '}';
    }
    body += "]}";
    // Must come before the reply is filled, because that moves body away; ids has had its last use
    // and can be given up.
    if (stamp) answers_.Store(key, *stamp, body, std::move(ids));
    res.set_content(std::move(body), "application/json");
}

void LeaderboardApi::GetCurrentMission(const httplib::Request& req, httplib::Response& res, const Identity& me) {
    std::string idText;
    std::vector<std::string> ids;
    if (!Param(req, res, "fb_ids", &idText) || !VisibleIds(idText, res, me, &ids)) return;
    auto rows = board_.CurrentMissions(ids);
    std::string body;
    body.reserve(16 + rows.size() * 64);
    body += "{\"data\":[";
    for (size_t i = 0; i < rows.size(); ++i) {
        body += i ? ",{\"fb_id\":" : "{\"fb_id\":";
        JsonText::AppendQuoted(body, rows[i].fbId);
        body += ",\"mission\":";
        body += std::to_string(rows[i].mission);
        body += ",\"name\":";
        JsonText::AppendQuoted(body, rows[i].name);
        body += '}';
    }
    body += "]}";
    res.set_content(std::move(body), "application/json");
}

void LeaderboardApi::PostCurrentMission(const httplib::Request& req, httplib::Response& res, const Identity& me) {
    int mission = 0;
    if (!Mission(req, res, &mission) || !OwnId(req, res, me)) return;
    Written(res, board_.SaveCurrentMission(me.userId, address_.Of(req), mission));
}

void LeaderboardApi::GetUserInfo(const httplib::Request& req, httplib::Response& res, const Identity& me) {
    if (!OwnId(req, res, me)) return;
    // The reply is a list of at most one entry: when Info finds nobody, the player gets 200 with
    // an empty data array, not an error.
    nlohmann::json data = nlohmann::json::array();
    if (auto info = board_.Info(me.userId))
        data.push_back({{"fb_id", info->fbId},
                        {"name", info->name},
                        {"diamond", info->diamond},
                        {"achievement", info->achievement},
                        {"mission_data", info->missionData}});
    HttpReply::Json(res, 200, {{"data", std::move(data)}});
}

} // namespace server
