// The server's own connection loop under httplib: requests that arrive together, in pieces,
// with a body, beyond the keep-alive count, and a stop while connections wait.
#include "server/BufferedServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Runs a real server on its own thread and talks to it over plain sockets, so a test decides how
// the bytes are split and can see the moment the connection is closed. SetUp has the port before
// any Connect, and ReadAll closes the descriptor it is given, so a test must not use that
// descriptor afterwards.
class BufferedServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Three requests a connection is low enough for a fourth sent in the same test to cross
        // the limit. The 2 s timeouts lie above the 1.5 s that the stop test allows, so a stop
        // that waited for them would fail.
        http_.set_keep_alive_max_count(3);
        http_.set_keep_alive_timeout(2);
        http_.set_read_timeout(2);
        http_.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_param_value("v") + "@" + req.remote_addr, "text/plain");
        });
        http_.Post("/size", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::to_string(req.body.size()), "text/plain");
        });
        port_ = http_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        // listen_after_bind blocks until stop, hence the thread. SetUp then waits for is_running
        // so that no test starts, or stops, a server that is not yet up.
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        while (!http_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    void TearDown() override
    {
        http_.stop();
        // The stop test has already joined the thread, and joining it again would throw.
        if (thread_.joinable()) thread_.join();
    }

    int Connect()
    {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(uint16_t(port_));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        // A server that neither answers nor closes makes recv fail after 5 s instead of hanging
        // the test.
        timeval tv{5, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        return fd;
    }
    // The assertion returns from Send only; the calling test goes on.
    static void Send(int fd, const std::string& s) { ASSERT_EQ(::send(fd, s.data(), s.size(), 0), ssize_t(s.size())); }
    // Everything the server sends until it closes the connection (or 5 s pass).
    static std::string ReadAll(int fd)
    {
        std::string all;
        char buf[4096];
        ssize_t n;
        while ((n = ::recv(fd, buf, sizeof buf, 0)) > 0) all.append(buf, size_t(n));
        ::close(fd);
        return all;
    }
    static int Count(const std::string& s, const std::string& what)
    {
        int n = 0;
        // The search resumes one character after each hit, so overlapping matches count too: "aa"
        // is found twice in "aaa".
        for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
        return n;
    }
    static std::string Get(const std::string& v, bool close = false)
    {
        return "GET /echo?v=" + v + " HTTP/1.1\r\nHost: x\r\n" + (close ? "Connection: close\r\n" : "") + "\r\n";
    }

    server::BufferedServer http_;
    int port_ = 0;
    std::thread thread_;
};

TEST_F(BufferedServerTest, RequestsSentTogetherOrInPiecesAreAnsweredInOrder)
{
    int fd = Connect();
    // Both requests go out in one send, so the read that completes the first may already hold the
    // second, which must not be lost.
    Send(fd, Get("a") + Get("b"));
    std::string third = Get("c", true);
    for (char c : third) {
        // One byte at a time, with a pause, lets the request break anywhere, even between \r and
        // \n.
        Send(fd, std::string(1, c));
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    std::string all = ReadAll(fd);
    EXPECT_EQ(Count(all, "HTTP/1.1 200 OK"), 3) << all;
    // npos is the largest size_t, so a missing "b" fails the b < c check, and a missing "c" is
    // caught by the last one.
    auto a = all.find("a@127.0.0.1"), b = all.find("b@127.0.0.1"), c = all.find("c@127.0.0.1");
    ASSERT_NE(a, std::string::npos);
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_NE(c, std::string::npos);
}

TEST_F(BufferedServerTest, KeepAliveEndsAfterItsCountAndABodyIsRead)
{
    int fd = Connect();
    std::string body(100000, 'x');
    Send(fd, "POST /size HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(body.size()) +
                 "\r\nContent-Type: text/plain\r\nExpect: 100-continue\r\n\r\n");
    // The interim answer must come before the body is sent.
    char buf[256] = {};
    ssize_t n = ::recv(fd, buf, sizeof buf - 1, 0);
    ASSERT_GT(n, 0);
    // rfind with position 0 matches only at the start of the text.
    EXPECT_EQ(std::string(buf).rfind("HTTP/1.1 100 Continue", 0), 0u) << buf;
    Send(fd, body);
    // With the POST this makes four requests against a limit of three.
    Send(fd, Get("2") + Get("3") + Get("4"));
    std::string all = ReadAll(fd);
    EXPECT_NE(all.find("\r\n\r\n100000"), std::string::npos) << all.substr(0, 300);
    // Three requests a connection (the POST is the first): the third answer says close,
    // the fourth is not read.
    EXPECT_EQ(Count(all, "HTTP/1.1 200 OK"), 3) << all;
    EXPECT_NE(all.find("Connection: close"), std::string::npos);
    EXPECT_EQ(all.find("4@"), std::string::npos);
}

TEST_F(BufferedServerTest, StopDoesNotWaitForIdleConnections)
{
    int idle = Connect();
    // One answered request first, so the connection is waiting in keep-alive when the stop comes.
    Send(idle, Get("x"));
    char buf[512];
    ASSERT_GT(::recv(idle, buf, sizeof buf, 0), 0);
    auto start = std::chrono::steady_clock::now();
    http_.stop();
    // The join is inside the measured time because only it shows that the listening loop has
    // returned.
    thread_.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
    // 0 is an orderly close; a connection left open would give -1 after the receive timeout.
    EXPECT_EQ(::recv(idle, buf, sizeof buf, 0), 0) << "the idle connection is closed";
    ::close(idle);
}

// Many connections at once, before anything is accepted: all are taken into the backlog
// rather than dropped (a dropped one waits a second for its retry).
TEST(BufferedServerBacklog, ConnectionsArrivingTogetherAreAllTaken)
{
    server::BufferedServer http;
    int port = http.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    // The socket is bound but nothing accepts on it in this test, so the backlog alone has to hold
    // all 64 connections.
    ASSERT_TRUE(http.WidenBacklog());
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(uint16_t(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::vector<pollfd> socks;
    for (int i = 0; i < 64; ++i) {
        // Non-blocking sockets let every connect start without waiting for the one before.
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socks.push_back({fd, POLLOUT, 0});
    }
    // Half a second is shorter than the one-second retry, so a dropped connection cannot be
    // counted as taken.
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    size_t connected = 0;
    while (connected < socks.size() && std::chrono::steady_clock::now() < until) {
        ::poll(socks.data(), socks.size(), 50);
        // poll rewrites revents on each call, so the count is taken afresh rather than added up.
        connected = size_t(std::count_if(socks.begin(), socks.end(), [](const pollfd& p) { return p.revents & POLLOUT; }));
    }
    EXPECT_EQ(connected, socks.size());
    for (auto& p : socks) ::close(p.fd);
}

} // namespace
