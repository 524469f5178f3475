/*
 * Tests HttpClient against a small HTTP server that the fixture runs on its own thread at a
 * loopback port. Requests are started with Get and their callbacks run inside Poll on the test's
 * thread, so the tests keep polling until Pending falls to zero or a deadline passes. A second
 * fixture adds the world and the shared client, to check that requests owned by components and
 * routines end with their owner. There a frame means advancing time, polling the client and then
 * running the world.
 */
#include "engine/Component.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using engine::HttpClient;
using engine::HttpResponse;

namespace {

// Owns the server, its thread and the flag that frees the slow handler.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::SetQuiet(true);
        server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"ok\":true}", "application/json");
        });
        // The 404 carries a body of its own, which FailuresAreErrors uses to check that a failed
        // answer reaches the caller without one.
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
            // The predicate is tested before waiting and after each wake-up, so a release that
            // came earlier or a spurious wake-up does no harm.
            released.wait_for(lock, std::chrono::seconds(10), [this] { return release; });
            res.set_content("late", "text/plain");
        });
        // Binds before the thread starts, so the port number is known by the time a test builds
        // its URLs.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TearDown() override
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Set under the lock the handler waits with, so the handler cannot miss the change
            // between testing the flag and going to sleep.
            release = true;
        }
        released.notify_all();
        // Comes after the release: a handler still waiting in /slow would otherwise hold up the
        // join for up to ten seconds.
        server.stop();
        thread.join();
        engine::Log::SetQuiet(false);
    }

    // Builds the same bytes on every call, so the server and the test can each make their own copy
    // and compare.
    static std::string Picture()
    {
        std::string bytes;
        // 70000 bytes are 273 full runs of 0 to 255 and 112 more, so the body holds zero bytes
        // that would cut short anything treating it as a C string.
        for (int i = 0; i < 70000; ++i) bytes += static_cast<char>(i % 256);
        return bytes;
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    // A port nobody listens on: bind one, read its number, close it.
    static std::string ClosedPortUrl()
    {
        int probe = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        // The port stays 0 from the zeroed struct, which lets the system pick a free one.
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        socklen_t length = sizeof address;
        // Overwrites the address with the one actually bound, including the chosen port in network
        // byte order.
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        close(probe);
        return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
    }

    // Polls like the main loop until every request is answered or the deadline passes.
    static bool PollUntilDone(HttpClient& client, double seconds = 10)
    {
        // The steady clock keeps the deadline right even if the system time is changed.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (client.Pending() > 0 && std::chrono::steady_clock::now() < deadline) {
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // False means the deadline passed with requests still open.
        return client.Pending() == 0;
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    // Guards release, which the test thread writes and the slow handler reads.
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
};

TEST_F(HttpClientTest, AnswersArriveFromPollOnly)
{
    HttpClient client;
    // Sized up front and filled by index, because the three answers may arrive in a different
    // order from the requests.
    std::vector<HttpResponse> answers(3);
    int calls = 0;
    client.Get(Url("/hello"), 5, [&](const HttpResponse& r) { answers[0] = r; ++calls; });
    client.Get(Url("/picture"), 5, [&](const HttpResponse& r) { answers[1] = r; ++calls; });
    client.Get(Url("/moved"), 5, [&](const HttpResponse& r) { answers[2] = r; ++calls; });
    // Starting requests must not run a callback, even for an answer that comes quickly.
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
    // The body of /hello shows that the client followed the redirect from /moved.
    EXPECT_EQ(answers[2].body, "{\"ok\":true}");
}

// Runs an HTTP error, a refused connection, a file URL and a malformed one side by side. Each must
// call back once, with ok false, an error text and no body.
TEST_F(HttpClientTest, FailuresAreErrors)
{
    const std::string closedPort = ClosedPortUrl();

    // A status of 0 stands for a request that got no HTTP answer at all.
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
        // i is captured by value because the callback runs after this loop has ended; the vectors
        // are captured by reference and outlive the polling.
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

// The client's 0.3 s limit has to end the request, since the handler holds its answer for up to
// ten seconds.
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
    // The lower bound leaves 0.05 s of slack below the limit, and the upper one is far below the
    // handler's ten seconds, so a pass means the time-out did the work.
    EXPECT_GE(elapsed, 0.25);
    EXPECT_LT(elapsed, 3.0);
}

TEST_F(HttpClientTest, CancelAndRequestsFromCallbacks)
{
    HttpClient client;
    bool cancelledCalled = false;
    int slow = client.Get(Url("/slow"), 5, [&](const HttpResponse&) { cancelledCalled = true; });
    // Gives the client a turn with the request before it is cancelled.
    client.Poll();
    EXPECT_TRUE(client.Cancel(slow));
    // The id is no longer pending after the first cancel, so a second one reports false.
    EXPECT_FALSE(client.Cancel(slow));
    EXPECT_EQ(client.Pending(), 0);

    // A callback may start the next request, as the social flow does (graph answer, then picture).
    std::string second;
    client.Get(Url("/hello"), 5, [&](const HttpResponse& first) {
        ASSERT_TRUE(first.ok);
        // Started inside Poll, so it already counts as pending when PollUntilDone next looks, and
        // the loop goes on for the picture.
        client.Get(Url("/picture"), 5, [&](const HttpResponse& r) { second = r.body; });
    });
    ASSERT_TRUE(PollUntilDone(client));
    EXPECT_EQ(second, Picture());
    // The slow request was cancelled before the later polling, which must not bring its callback
    // back.
    EXPECT_FALSE(cancelledCalled);
}

TEST_F(HttpClientTest, CallbackCancelsARequestAnsweredInTheSamePoll)
{
    // Both refusals are read by one Poll; whichever is delivered first cancels the other,
    // whose callback must then stay silent although its answer is already in.
    HttpClient client;
    const std::string closedPort = ClosedPortUrl();
    // Declared ahead of the requests because each callback needs the other's id. They are read by
    // reference inside Poll, when both have been assigned.
    int first = 0, second = 0, calls = 0;
    first = client.Get(closedPort, 5, [&](const HttpResponse&) { ++calls; EXPECT_TRUE(client.Cancel(second)); });
    second = client.Get(closedPort, 5, [&](const HttpResponse&) { ++calls; EXPECT_TRUE(client.Cancel(first)); });
    client.Poll();
    // Leaves time for both refusals to come in, so that the next Poll finds them together.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(PollUntilDone(client));
    // Whichever callback ran first got true from Cancel and silenced the other; two calls would
    // mean an answer was delivered after its cancel.
    EXPECT_EQ(calls, 1);
}

// Requests owned by routines and components, on the shared client the application polls.
int deliveries = 0;  // answers that reached a component or resumed a routine

// A component that asks in two ways, by callback and by awaiting in a routine, and stores what it
// gets in answers.
struct Asker : engine::Component {
    std::vector<HttpResponse> answers;

    // The callback writes into the component, so a late one would touch freed memory.
    int Ask(const std::string& url)
    {
        // Goes through the component's own HttpGet, which ties the request to this component; the
        // returned id can be given to CancelHttpGet.
        return HttpGet(url, 5, [this](const HttpResponse& r) {
            answers.push_back(r);
            ++deliveries;
        });
    }
    // Takes the list by value so that it lives in the coroutine's frame. A reference would dangle
    // once the caller's temporary list is gone, while the routine is still waiting.
    engine::Routine Fetch(std::vector<std::string> urls)
    {
        for (const std::string& url : urls) {
            // The loop sends the next request after this answer has resumed it, so one routine has
            // one request open at a time.
            answers.push_back(co_await engine::WaitForHttpGet{url, 5});
            ++deliveries;
        }
    }
};

// Adds an empty world, fresh time and a zeroed delivery count to the server fixture, and checks
// afterwards that no shared request is left over.
class HttpOwnerTest : public HttpClientTest {
protected:
    void SetUp() override
    {
        // The shared client outlives the test; a kept-alive connection would hold up the server's stop.
        server.set_keep_alive_max_count(1);
        // The keep-alive limit is set before this call because the base SetUp starts the server.
        HttpClientTest::SetUp();
        engine::World::Get().Clear();
        engine::Time::Reset();
        deliveries = 0;
    }
    void TearDown() override
    {
        // Clearing the world ends the owners, and the pending count below must then be zero
        // without another Poll.
        engine::World::Get().Clear();
        EXPECT_EQ(HttpClient::Shared().Pending(), 0) << "the world's owners took their requests with them";
        engine::Time::Reset();
        HttpClientTest::TearDown();
    }

    static Asker* NewAsker(const std::string& name) { return engine::Object::Create(name)->AddComponent<Asker>(); }

    // Frames as the application runs them: answers first, then the world.
    static bool FramesUntil(const std::function<bool()>& done, double seconds = 5)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            // Moves time on by a sixtieth of a second per turn; the real sleep below is just 1 ms,
            // so game time and real time differ here.
            engine::Time::Advance(1.f / 60.f);
            // Polled ahead of the world's frame, so an answer that is in can be acted on in that
            // same frame.
            HttpClient::Shared().Poll();
            engine::World::Get().Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asks once more after the loop, so done runs one time more than the loop itself needed
        // and must put up with that.
        return done();
    }
    static void Frames(int n)
    {
        // With n = 3 the test sees 3, 2 and 1 and runs three frames, then sees 0 and stops. The
        // closing call in FramesUntil sees -1, which still counts as done.
        int left = n;
        FramesUntil([&] { return left-- <= 0; });
    }
};

// Fetches three URLs in turn within one routine, with a 404 in the middle to show that a failure
// does not stop the rest.
TEST_F(HttpOwnerTest, RoutineAwaitsEachAnswer)
{
    Asker* asker = NewAsker("asker");
    asker->StartCoroutine(asker->Fetch({Url("/hello"), Url("/missing"), Url("/picture")}));
    // StartCoroutine runs the routine up to its first await, and the other two URLs are not
    // requested yet.
    EXPECT_EQ(HttpClient::Shared().Pending(), 1) << "the first request leaves at once";
    EXPECT_TRUE(asker->answers.empty());
    ASSERT_TRUE(FramesUntil([&] { return asker->answers.size() == 3; }));

    EXPECT_TRUE(asker->answers[0].ok) << asker->answers[0].error;
    EXPECT_EQ(asker->answers[0].body, "{\"ok\":true}");
    EXPECT_FALSE(asker->answers[1].ok) << "a failure resumes the routine too";
    EXPECT_EQ(asker->answers[1].status, 404);
    EXPECT_EQ(asker->answers[2].body, Picture());
    // A routine that has run to its end no longer counts among the world's routines.
    EXPECT_EQ(engine::World::Get().routines().Count(), 0);
    EXPECT_EQ(HttpClient::Shared().Pending(), 0);
}

TEST_F(HttpOwnerTest, ComponentCallbackArrives)
{
    Asker* asker = NewAsker("asker");
    asker->Ask(Url("/hello"));
    asker->Ask(Url("/missing"));
    ASSERT_TRUE(FramesUntil([&] { return asker->answers.size() == 2; }));
    EXPECT_EQ(HttpClient::Shared().Pending(), 0);
    // More frames after both answers are in, to bring out a second delivery of either.
    Frames(3);
    EXPECT_EQ(deliveries, 2) << "each answer once";
}

// Every way an owner can end before its answer: the request goes, nothing calls back,
// and another owner's request asked at the same moment still gets its answer.
TEST_F(HttpOwnerTest, OwnerEndingFirstCancelsItsRequest)
{
    using End = std::function<void(Asker&, std::uint64_t routineId, int requestId)>;
    // One way of ending the owner. End receives both ids, but just the one that fits the routine
    // flag is filled in; the other stays 0.
    struct Case {
        const char* name;
        bool routine;  // awaited in a routine, otherwise the component callback
        End end;
        bool stillDelivered;
    };
    const std::vector<Case> cases = {
        {"routine, object destroyed", true, [](Asker& a, std::uint64_t, int) { engine::Object::Destroy(&a.gameObject()); }, false},
        {"routine, component destroyed", true, [](Asker& a, std::uint64_t, int) { engine::Object::Destroy(&a); }, false},
        {"routine, object deactivated", true, [](Asker& a, std::uint64_t, int) { a.gameObject().SetActive(false); }, false},
        {"routine stopped", true, [](Asker& a, std::uint64_t id, int) { a.StopCoroutine(id); }, false},
        {"callback, object destroyed", false, [](Asker& a, std::uint64_t, int) { engine::Object::Destroy(&a.gameObject()); }, false},
        {"callback, component destroyed", false, [](Asker& a, std::uint64_t, int) { engine::Object::Destroy(&a); }, false},
        {"callback, request cancelled", false, [](Asker& a, std::uint64_t, int id) { a.CancelHttpGet(id); }, false},
        // A callback only needs a live component; an inactive one still hears back.
        {"callback, object deactivated", false, [](Asker& a, std::uint64_t, int) { a.gameObject().SetActive(false); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deliveries = 0;
        // Asks for the same page at the same time and is left alone, so its answer shows that
        // ending one owner leaves another's request untouched.
        Asker* control = NewAsker("control");
        Asker* asker = NewAsker("asker");
        // Taken now because the asker may be destroyed below, after which its pointer must not be
        // used.
        const std::uint64_t askerObjectId = asker->gameObject().id();
        std::uint64_t routineId = 0;
        int requestId = 0;
        if (c.routine) {
            control->StartCoroutine(control->Fetch({Url("/hello")}));
            routineId = asker->StartCoroutine(asker->Fetch({Url("/hello")}));
        } else {
            control->Ask(Url("/hello"));
            requestId = asker->Ask(Url("/hello"));
        }
        ASSERT_EQ(HttpClient::Shared().Pending(), 2);
        // Runs before the first Poll of this case, so the asker's answer cannot have been
        // delivered yet.
        c.end(*asker, routineId, requestId);
        // The control accounts for one delivery, and the asker adds a second in the deactivated
        // callback case.
        ASSERT_TRUE(FramesUntil([&] { return control->answers.size() == 1 && deliveries == (c.stillDelivered ? 2 : 1); }));
        // An answer that got through anyway would have come with the control's; a few more frames.
        Frames(5);
        EXPECT_EQ(HttpClient::Shared().Pending(), 0);
        EXPECT_EQ(deliveries, c.stillDelivered ? 2 : 1);
        engine::Object::Destroy(&control->gameObject());
        // Looked up by id because some cases have already destroyed the object, while others
        // removed just the component, stopped the request or left the object inactive.
        if (engine::Object* left = engine::Object::FindById(askerObjectId)) engine::Object::Destroy(left);
        // Gives the destroys a frame to take effect before the next case makes its own pair.
        Frames(1);
    }
}

} // namespace
