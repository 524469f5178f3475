/*
 * Runs an HTTP server on a thread of its own and answers GET requests from a table that the test
 * fills with Answer. The path alone, without the query, selects the answer, and an unknown path
 * gets a 404. Handlers and logger run on the server's threads, so the table and the list of
 * requests are shared with the test under one mutex.
 */
#pragma once
// A leaderboard server and sandbox of the test's own on 127.0.0.1: canned answers by path,
// every request recorded with its target and Authorization header.
#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FakeSocialServer {
public:
    struct Seen {
        std::string path, target, authorization;
    };

    FakeSocialServer()
    {
        // One request per connection, so no idle connection is left open when the server stops.
        server.set_keep_alive_max_count(1);
        server.set_logger([this](const httplib::Request& req, const httplib::Response&) {
            std::lock_guard<std::mutex> lock(mutex);
            seen.push_back({req.path, req.target, req.get_header_value("Authorization")});
        });
        server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex);
            auto it = answers.find(req.path);
            if (it == answers.end()) {
                res.status = 404;
                res.set_content(R"({"error":"not served"})", "application/json");
                return;
            }
            res.status = it->second.status;
            res.set_content(it->second.body, it->second.type);
        });
        // Binding comes before the thread starts, so Url() has its port as soon as the constructor
        // returns.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FakeSocialServer()
    {
        // The thread leaves listen_after_bind only after stop(), so joining first would wait
        // forever.
        server.stop();
        thread.join();
    }
    // Forgets the answers and the requests seen.
    void Reset()
    {
        std::lock_guard<std::mutex> lock(mutex);
        answers.clear();
        seen.clear();
    }
    void Answer(const std::string& path, const std::string& body, int status = 200,
                const std::string& type = "application/json")
    {
        std::lock_guard<std::mutex> lock(mutex);
        answers[path] = {status, body, type};
    }
    std::vector<Seen> Requests()
    {
        std::lock_guard<std::mutex> lock(mutex);
        // A copy, so the caller can walk it while the server adds more.
        return seen;
    }
    // The targets of the requests to one path.
    std::vector<std::string> Targets(const std::string& path)
    {
        std::vector<std::string> out;
        // Requests() takes the lock itself; holding the mutex here as well would deadlock.
        for (const Seen& s : Requests())
            if (s.path == path) out.push_back(s.target);
        return out;
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    httplib::Server server;
    std::thread thread;
    int port = 0;

private:
    std::mutex mutex;
    struct Canned {
        int status;
        std::string body, type;
    };
    std::map<std::string, Canned> answers;
    std::vector<Seen> seen;
};
