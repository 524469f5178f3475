#pragma once
// The game's endpoints: "add_user.php", "get_score_mission.php", "get_current_mission.php",
// "post_current_mission.php" and "get_user_info.php", GET with the query strings the game
// sends, each from a player identified by their social-network token.
#include "server/AnswerCache.h"
#include "server/ClientAddress.h"
#include "server/Leaderboard.h"
#include "server/ScoreBounds.h"
#include "server/TokenVerifier.h"

#include <functional>
#include <memory>

namespace httplib {
class Server;
struct Request;
struct Response;
}

namespace server {

class LeaderboardApi {
public:
    LeaderboardApi(Leaderboard& board, TokenVerifier& verifier, const ScoreBounds& bounds, const ClientAddress& address);
    void Register(httplib::Server& http);

private:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&, const Identity&)>;
    // Checks the token (401/503), runs the handler, turns storage failures into 500.
    void Serve(const httplib::Request& req, httplib::Response& res, const Handler& handler);

    void AddUser(const httplib::Request& req, httplib::Response& res, const Identity& me);
    void GetScoreMission(const httplib::Request& req, httplib::Response& res, const Identity& me);
    void GetCurrentMission(const httplib::Request& req, httplib::Response& res, const Identity& me);
    void PostCurrentMission(const httplib::Request& req, httplib::Response& res, const Identity& me);
    void GetUserInfo(const httplib::Request& req, httplib::Response& res, const Identity& me);

    Leaderboard& board_;
    TokenVerifier& verifier_;
    const ScoreBounds& bounds_;
    const ClientAddress& address_;
    AnswerCache answers_;
};

} // namespace server
