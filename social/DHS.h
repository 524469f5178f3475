#pragma once
// The leaderboard server's client. Every request is one GET run as a routine on the main
// loop with a time-out in frame time; a late answer is dropped. Nothing is sent while no
// server is set or the player is logged out of the social network.
#include "engine/HttpClient.h"
#include "engine/Routine.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>


class DHS {
public:
    using WebCallback = std::function<void(const engine::HttpResponse&)>;

    // Seconds of unscaled frame time before a request counts as failed.
    static constexpr float TimeOut = 5.f;
    // Base address of the leaderboard server, ending in "/"; empty: requests are not sent.
    static inline std::string hostName;
    // Logs request failures nobody handles.
    static inline bool test = false;
    // Requests asked for but not sent (no server, or logged out).
    static inline int skippedRequests = 0;
    // The last request asked for: its name and its parameters joined by "|".
    static inline std::string lastRequest;

    static void SetHostName(const std::string& base);
    static std::string addMeURL() { return hostName + "add_user.php?"; }
    static std::string highscoreURL() { return hostName + "get_score_mission.php?"; }
    static std::string getLevelURL() { return hostName + "get_current_mission.php?"; }
    static std::string postLevelURL() { return hostName + "post_current_mission.php?"; }
    static std::string getMeInfoURL() { return hostName + "get_user_info.php?"; }

    static void PostMeInfo(const std::string& fbId, const std::string& name, const std::string& locate,
                           const std::string& lastName, WebCallback callbackSuccess = {}, WebCallback callbackError = {});
    static void PostMeInfoUpdate(const std::string& fbId, const std::string& diamond, const std::string& achievement,
                                 const std::string& dailyGift = "", WebCallback callbackSuccess = {},
                                 WebCallback callbackError = {});
    static void PostMeInfoMissionUpdate(const std::string& fbId, const std::string& missionData,
                                        WebCallback callbackSuccess = {}, WebCallback callbackError = {});
    static void GetRankingMission(int mission, const std::string& fbIds, WebCallback callbackSuccess,
                                  WebCallback callbackError = {});
    // For the logged-in player; nothing is sent without one.
    static void PostMeCurrentMission(int mission, WebCallback callbackSuccess = {}, WebCallback callbackError = {});
    static void GetAllCurrentMission(const std::string& fbIds, WebCallback callbackSuccess,
                                     WebCallback callbackError = {});
    static void GetMeInfo(const std::string& fbId, WebCallback callbackSuccess, WebCallback callbackError = {});

    // The answers as the game reads them. Entries with a mission number outside 1-100 or not
    // a number are dropped: a bad server must not open or place what the map does not have.
    struct RankingRow {
        std::string name;
        std::int64_t score = 0;
        std::string fb_id;
    };
    struct CurrentMissionRow {
        std::string fb_id;
        int mission = 0;
        std::string name;
    };
    struct MeInfo {
        int diamond = 0;
        std::string achievement;
        std::string mission_data;
    };
    static std::vector<RankingRow> ParseRanking(const std::string& body);
    static std::vector<CurrentMissionRow> ParseCurrentMissions(const std::string& body);
    static std::optional<MeInfo> ParseMeInfo(const std::string& body);
    // A mission number from an answer (number or decimal text), only when 1-100.
    static std::optional<int> MissionNumber(const std::string& text);

    static std::string Escape(const std::string& value);

private:
    static void Send(const std::string& name, const std::string& parameters, const std::string& url,
                     WebCallback callbackSuccess, WebCallback callbackError);
    static engine::Routine Request(std::string url, std::string token, WebCallback callbackSuccess,
                                   WebCallback callbackError);
};
