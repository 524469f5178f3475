/*
 * Sends GET requests to the leaderboard server and turns its JSON answers into rows for the game.
 * The request methods escape their values into a URL and hand it to Send, which drops it when no
 * server is set or the player is logged out, and otherwise starts Request as a routine. Request
 * waits frame by frame for the HTTP callback, then calls the success or the error callback. The
 * parsers keep no state: they take an answer's body and drop or clamp unusable values.
 */
#include "social/DHS.h"

#include "engine/Component.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "social/DFB.h"
#include "social/SocialRoutines.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <memory>

using engine::HttpResponse;
using engine::Log;

namespace {

// Drops the request when the routine ends early (time-out, owner gone): a late answer
// then reaches nobody.
struct PendingGet {
    int id = 0;
    // Shared with the HTTP callback, which holds its own copy: it can still write here after the
    // routine and this object are gone.
    std::shared_ptr<std::optional<HttpResponse>> answer = std::make_shared<std::optional<HttpResponse>>();
    ~PendingGet()
    {
        if (id && !answer->has_value()) engine::HttpClient::Shared().Cancel(id);
    }
};

// Returns the array under "data", or null when the answer is not an object or has no such array.
// The pointer leads into answer, so the caller must keep that value alive while reading.
const nlohmann::json* DataList(const nlohmann::json& answer)
{
    if (!answer.is_object()) return nullptr;
    auto it = answer.find("data");
    return it != answer.end() && it->is_array() ? &*it : nullptr;
}

// With false as the third argument malformed text throws nothing but gives a discarded value; that
// is not an object, so DataList answers null for it.
nlohmann::json ParseBody(const std::string& body)
{
    return nlohmann::json::parse(body, nullptr, false);
}

} // namespace

// The URL builders append a script name directly, hence the added slash. An empty base stays
// empty, since Send reads that as no server.
void DHS::SetHostName(const std::string& base)
{
    hostName = base;
    if (!hostName.empty() && hostName.back() != '/') hostName += '/';
}

std::string DHS::Escape(const std::string& value)
{
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because a negative char would index outside hex below.
    for (unsigned char c : value) {
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // The high four bits, then the low four: "&" is byte 0x26 and becomes "%26", so it
            // cannot start a new parameter.
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

void DHS::Send(const std::string& name, const std::string& parameters, const std::string& url,
               WebCallback callbackSuccess, WebCallback callbackError)
{
    // Recorded before the check, so a skipped request shows here too.
    lastRequest = name + "|" + parameters;
    const std::string token = DFB::AccessToken();
    // A skipped request is counted and logged, but neither callback is called; a caller must not
    // wait for one.
    if (hostName.empty() || token.empty() || !DFB::IsLoggedIn()) {
        ++skippedRequests;
        Log::Info("DHS: " + name + (hostName.empty() ? " not sent, no server set" : " not sent, logged out"));
        return;
    }
    SocialRoutines::Host()->StartCoroutine(Request(url, token, std::move(callbackSuccess), std::move(callbackError)));
}

// Takes its arguments by value because the routine goes on after Send has returned; references
// would dangle.
engine::Routine DHS::Request(std::string url, std::string token, WebCallback callbackSuccess, WebCallback callbackError)
{
    PendingGet get;
    // curl's own limit only frees the transfer; the game's time-out is counted in frames below.
    get.id = engine::HttpClient::Shared().Get(url, 60, {"Authorization: Bearer " + token},
                                              [answer = get.answer](const HttpResponse& r) { *answer = r; });
    float elapsed = 0;
    while (!get.answer->has_value() && elapsed < TimeOut) {
        // Unscaled time, so a changed time scale does not stretch the limit: at 0.02 seconds a
        // frame it is reached after about 250 frames.
        elapsed += engine::Time::unscaledDeltaTime();
        co_await engine::NextFrame{};
    }
    const bool answered = get.answer->has_value();
    HttpResponse response = answered ? **get.answer : HttpResponse{};
    if (!answered) response.error = "Timeout";
    // An answer arriving on the frame after the limit was reached goes to the error branch too,
    // with its own fields instead of "Timeout".
    if (answered && response.ok && elapsed < TimeOut) {
        if (callbackSuccess)
            callbackSuccess(response);
        else if (auto parsed = engine::ParseJson(response.body))
            Log::Info(parsed->dump(2));
        else
            Log::Info(response.body);
        co_return;
    }
    if (callbackError)
        callbackError(response);
    else if (test)
        Log::Info("---ERROR RESPONE---: " + response.error);
}

void DHS::PostMeInfo(const std::string& fbId, const std::string& name, const std::string& locate,
                     const std::string& lastName, WebCallback callbackSuccess, WebCallback callbackError)
{
    Send("PostMeInfo", fbId + "|" + name + "|" + locate + "|" + lastName,
         addMeURL() + "fb_id=" + Escape(fbId) + "&name=" + Escape(name) + "&locate=" + Escape(locate) +
             "&last_name=" + Escape(lastName),
         std::move(callbackSuccess), std::move(callbackError));
}

// The unnamed fourth argument is not sent. The tag tells this update from the mission one, which
// goes to the same address.
void DHS::PostMeInfoUpdate(const std::string& fbId, const std::string& diamond, const std::string& achievement,
                           const std::string&, WebCallback callbackSuccess, WebCallback callbackError)
{
    Send("PostMeInfoUpdate", fbId + "|" + diamond + "|" + achievement,
         addMeURL() + "fb_id=" + Escape(fbId) + "&diamond=" + Escape(diamond) + "&achievement=" + Escape(achievement) +
             "&tag=update1",
         std::move(callbackSuccess), std::move(callbackError));
}

void DHS::PostMeInfoMissionUpdate(const std::string& fbId, const std::string& missionData, WebCallback callbackSuccess,
                                  WebCallback callbackError)
{
    Send("PostMeInfoMissionUpdate", fbId + "|" + missionData,
         addMeURL() + "fb_id=" + Escape(fbId) + "&mission_data=" + Escape(missionData) + "&tag=update2",
         std::move(callbackSuccess), std::move(callbackError));
}

void DHS::GetRankingMission(int mission, const std::string& fbIds, WebCallback callbackSuccess,
                            WebCallback callbackError)
{
    Send("GetRankingMission", std::to_string(mission) + "|" + fbIds,
         highscoreURL() + "mission=" + Escape(std::to_string(mission)) + "&fb_ids=" + Escape(fbIds),
         std::move(callbackSuccess), std::move(callbackError));
}

void DHS::PostMeCurrentMission(int mission, WebCallback callbackSuccess, WebCallback callbackError)
{
    const std::string fbId = DFB::UserId;
    // Send is not reached here, so the skipped request is recorded and counted by hand, with the
    // id's place left empty.
    if (fbId.empty()) {
        if (test) Log::Info("---ERROR---: UserId");
        lastRequest = "PostMeCurrentMission||" + std::to_string(mission);
        ++skippedRequests;
        return;
    }
    Send("PostMeCurrentMission", fbId + "|" + std::to_string(mission),
         postLevelURL() + "mission=" + Escape(std::to_string(mission)) + "&fb_id=" + Escape(fbId),
         std::move(callbackSuccess), std::move(callbackError));
}

void DHS::GetAllCurrentMission(const std::string& fbIds, WebCallback callbackSuccess, WebCallback callbackError)
{
    Send("GetAllCurrentMission", fbIds, getLevelURL() + "fb_ids=" + Escape(fbIds), std::move(callbackSuccess),
         std::move(callbackError));
}

void DHS::GetMeInfo(const std::string& fbId, WebCallback callbackSuccess, WebCallback callbackError)
{
    Send("GetMeInfo", fbId, getMeInfoURL() + "fb_id=" + Escape(fbId), std::move(callbackSuccess),
         std::move(callbackError));
}

// ---- answers ----

std::optional<int> DHS::MissionNumber(const std::string& text)
{
    // Three characters at most, so value stays under 1000 and cannot overflow. "007" gives 7,
    // while "0", "101" and "-5" give nothing.
    if (text.empty() || text.size() > 3) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 100) return std::nullopt;
    return value;
}

std::vector<DHS::RankingRow> DHS::ParseRanking(const std::string& body)
{
    std::vector<RankingRow> rows;
    const nlohmann::json answer = ParseBody(body);
    const nlohmann::json* data = DataList(answer);
    if (!data) return rows;
    for (const nlohmann::json& e : *data) {
        if (!e.is_object()) continue;
        RankingRow row;
        row.name = engine::GetString(e, "name");
        row.fb_id = engine::GetString(e, "fb_id");
        row.score = std::max(engine::GetInt64(e, "score"), 0LL);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<DHS::CurrentMissionRow> DHS::ParseCurrentMissions(const std::string& body)
{
    std::vector<CurrentMissionRow> rows;
    const nlohmann::json answer = ParseBody(body);
    const nlohmann::json* data = DataList(answer);
    if (!data) return rows;
    for (const nlohmann::json& e : *data) {
        if (!e.is_object()) continue;
        const std::optional<int> mission = MissionNumber(engine::GetString(e, "mission"));
        const std::string id = engine::GetString(e, "fb_id");
        // Unlike a ranking row, an entry without an id is dropped as well.
        if (!mission || id.empty()) {
            Log::Info("DHS: a current mission entry out of range dropped");
            continue;
        }
        rows.push_back({id, *mission, engine::GetString(e, "name")});
    }
    return rows;
}

std::optional<DHS::MeInfo> DHS::ParseMeInfo(const std::string& body)
{
    const nlohmann::json answer = ParseBody(body);
    const nlohmann::json* data = DataList(answer);
    // The emptiness check must come before [0], which is undefined on an empty constant array.
    // Only the first entry is read.
    if (!data || data->empty() || !(*data)[0].is_object()) return std::nullopt;
    const nlohmann::json& first = (*data)[0];
    MeInfo info;
    info.diamond = std::max(engine::GetInt(first, "diamond"), 0);
    info.achievement = engine::GetString(first, "achievement");
    info.mission_data = engine::GetString(first, "mission_data");
    return info;
}
