#include "engine/HttpClient.h"
#include "engine/Log.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using engine::HttpClient;
using engine::HttpResponse;

namespace {

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::SetQuiet(true);
        server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"ok\":true}", "application/json");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("{\"error\":\"no such user\"}", "application/json");
        });
        server.Get("/picture", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(Picture(), "image/jpeg");
        });
        server.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Answers only when the test ends (or after 10 s), never within a client's time-out.
            std::unique_lock<std::mutex> lock(mutex);
            released.wait_for(lock, std::chrono::seconds(10), [this] { return release; });
            res.set_content("late", "text/plain");
        });
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TearDown() override
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            release = true;
        }
        released.notify_all();
        server.stop();
        thread.join();
        engine::Log::SetQuiet(false);
    }

    static std::string Picture()
    {
        std::string bytes;
        for (int i = 0; i < 70000; ++i) bytes += static_cast<char>(i % 256);
        return bytes;
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    // Polls like the main loop until every request is answered or the deadline passes.
    static bool PollUntilDone(HttpClient& client, double seconds = 10)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (client.Pending() > 0 && std::chrono::steady_clock::now() < deadline) {
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return client.Pending() == 0;
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
};

TEST_F(HttpClientTest, AnswersArriveFromPollOnly)
{
    HttpClient client;
    std::vector<HttpResponse> answers(3);
    int calls = 0;
    client.Get(Url("/hello"), 5, [&](const HttpResponse& r) { answers[0] = r; ++calls; });
    client.Get(Url("/picture"), 5, [&](const HttpResponse& r) { answers[1] = r; ++calls; });
    client.Get(Url("/moved"), 5, [&](const HttpResponse& r) { answers[2] = r; ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(client.Pending(), 3);
    ASSERT_TRUE(PollUntilDone(client));
    EXPECT_EQ(calls, 3);

    EXPECT_TRUE(answers[0].ok) << answers[0].error;
    EXPECT_EQ(answers[0].status, 200);
    EXPECT_EQ(answers[0].body, "{\"ok\":true}");
    EXPECT_TRUE(answers[0].error.empty());
    EXPECT_TRUE(answers[1].ok) << answers[1].error;
    EXPECT_EQ(answers[1].body, Picture()) << "binary bodies arrive byte for byte";
    EXPECT_TRUE(answers[2].ok) << answers[2].error;
    EXPECT_EQ(answers[2].body, "{\"ok\":true}");
}

TEST_F(HttpClientTest, FailuresAreErrors)
{
    // A port nobody listens on: bind one, read its number, close it.
    int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    const std::string closedPort = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";

    struct Case { std::string url; long status; const char* errorPart; };
    const std::vector<Case> cases = {
        {Url("/missing"), 404, "404"},
        {closedPort, 0, ""},
        {"file:///etc/passwd", 0, ""},
        {"not a url", 0, ""},
    };
    HttpClient client;
    std::vector<HttpResponse> answers(cases.size());
    std::vector<int> calls(cases.size(), 0);
    for (size_t i = 0; i < cases.size(); ++i) {
        client.Get(cases[i].url, 5, [&, i](const HttpResponse& r) { answers[i] = r; ++calls[i]; });
    }
    ASSERT_TRUE(PollUntilDone(client));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].url);
        EXPECT_EQ(calls[i], 1);
        EXPECT_FALSE(answers[i].ok);
        EXPECT_EQ(answers[i].status, cases[i].status);
        EXPECT_FALSE(answers[i].error.empty());
        EXPECT_NE(answers[i].error.find(cases[i].errorPart), std::string::npos) << answers[i].error;
        EXPECT_TRUE(answers[i].body.empty());
    }
}

TEST_F(HttpClientTest, SlowServerTimesOut)
{
    HttpClient client;
    HttpResponse answer;
    bool called = false;
    auto start = std::chrono::steady_clock::now();
    client.Get(Url("/slow"), 0.3, [&](const HttpResponse& r) { answer = r; called = true; });
    ASSERT_TRUE(PollUntilDone(client, 5));
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(called);
    EXPECT_FALSE(answer.ok);
    EXPECT_NE(answer.error.find("timed out"), std::string::npos) << answer.error;
    EXPECT_GE(elapsed, 0.25);
    EXPECT_LT(elapsed, 3.0);
}

TEST_F(HttpClientTest, CancelAndRequestsFromCallbacks)
{
    HttpClient client;
    bool cancelledCalled = false;
    int slow = client.Get(Url("/slow"), 5, [&](const HttpResponse&) { cancelledCalled = true; });
    client.Poll();
    EXPECT_TRUE(client.Cancel(slow));
    EXPECT_FALSE(client.Cancel(slow));
    EXPECT_EQ(client.Pending(), 0);

    // A callback may start the next request, as the social flow does (graph answer, then picture).
    std::string second;
    client.Get(Url("/hello"), 5, [&](const HttpResponse& first) {
        ASSERT_TRUE(first.ok);
        client.Get(Url("/picture"), 5, [&](const HttpResponse& r) { second = r.body; });
    });
    ASSERT_TRUE(PollUntilDone(client));
    EXPECT_EQ(second, Picture());
    EXPECT_FALSE(cancelledCalled);
}

} // namespace
