#pragma once
// The development social network: users, friendships, app requests, profile pictures and
// access tokens in the server's database, seeded from a data file, answering the graph
// paths the game uses, a token check for the leaderboard and a login for sandbox users.
#include "server/Database.h"

#include <map>
#include <mutex>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
}

namespace server {

class SocialSandbox {
public:
    SocialSandbox(Database& db, int tokenLifetimeSeconds);

    // Adds the users and friendships of a data file that the database does not hold yet;
    // throws std::runtime_error naming the file when it is malformed.
    void Seed(const std::string& usersFile);
    void Register(httplib::Server& http);

    // A fresh token for a sandbox user, or empty when there is no such user.
    std::string Login(const std::string& userId, long long* expiresAt);

private:
    // The user of the request's bearer token, or empty (a 401 has then been sent).
    std::string Caller(const httplib::Request& req, httplib::Response& res);
    std::string PictureUrl(const httplib::Request& req, const std::string& id) const;

    void Me(const httplib::Request& req, httplib::Response& res);
    void Friends(const httplib::Request& req, httplib::Response& res, bool playing);
    void AppRequests(const httplib::Request& req, httplib::Response& res);
    void SendRequest(const httplib::Request& req, httplib::Response& res, const std::string& me);
    void DeleteRequest(const httplib::Request& req, httplib::Response& res);
    void Picture(const httplib::Request& req, httplib::Response& res);
    void PictureFile(const httplib::Request& req, httplib::Response& res);

    Database& db_;
    int tokenLifetime_;
    std::mutex picturesMutex_;
    std::map<std::string, std::string> pictures_;  // decoded PNGs by user id
};

} // namespace server
