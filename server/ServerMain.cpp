// tillmart-server: the leaderboard and, with --social-sandbox, the development social
// network, over HTTP. Prints "listening on http://HOST:PORT" once it accepts requests;
// SIGINT or SIGTERM stops it.
#include "server/BufferedServer.h"
#include "server/ClientAddress.h"
#include "server/Database.h"
#include "server/HttpReply.h"
#include "server/Leaderboard.h"
#include "server/LeaderboardApi.h"
#include "server/ScoreBounds.h"
#include "server/ServerOptions.h"
#include "server/SocialSandbox.h"
#include "server/TokenVerifier.h"

#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <thread>

// Sets up in an order that later steps lean on: the signal mask before other threads, the port
// before the verifier that may need this server's own address, the routes before listening.
// Returns 0 after a stop or --help, 2 for a bad command line, 1 when something fails at start.
int main(int argc, char** argv) {
    std::string error;
    auto options = server::ServerOptions::Parse(argc, argv, &error);
    if (!options) {
        std::cerr << error << (error.empty() || error.back() == '\n' ? "" : "\n");
        // Help text arrives through error as well, and begins with "usage:". An unknown option has
        // the usage after its own message and so returns 2.
        return error.rfind("usage:", 0) == 0 ? 0 : 2;
    }
    const auto& o = *options;

    // Signals are taken by one thread with sigwait, so every pool thread is left alone.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGPIPE);
    // Threads inherit the mask of the thread that creates them, so this comes before the database
    // and the server are made. With SIGPIPE blocked, a write to a closed connection returns an
    // error instead of ending the process.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    auto bounds = server::ScoreBounds::Load(o.scoreBounds, &error);
    if (!bounds) {
        std::cerr << "tillmart-server: " << error << "\n";
        return 1;
    }
    std::unique_ptr<server::Database> db;
    try {
        db = server::Database::Open(o.db, o.pool);
    } catch (const std::exception& e) {
        std::cerr << "tillmart-server: " << e.what() << "\n";
        return 1;
    }

    server::BufferedServer http;
    // httplib takes ownership of the pool and deletes it when listening ends.
    http.new_task_queue = [threads = o.threads] { return new httplib::ThreadPool(size_t(threads)); };
    http.set_tcp_nodelay(true);
    http.set_keep_alive_max_count(size_t(o.keepAliveMax));
    http.set_keep_alive_timeout(o.keepAliveTimeout);
    http.set_read_timeout(5);
    http.set_write_timeout(5);
    http.set_payload_max_length(16 * 1024);


    // Port 0 takes a free port, so from here on port, not o.port, is the real one.
    int port = o.port == 0 ? http.bind_to_any_port(o.host) : (http.bind_to_port(o.host, o.port) ? o.port : -1);
    if (port <= 0) {
        std::cerr << "tillmart-server: cannot listen on " << o.host << ":" << o.port << "\n";
        return 1;
    }
    http.WidenBacklog();
    std::string self = "http://" + o.host + ":" + std::to_string(port);
    // Without a social URL, tokens are checked against this very process, which Parse allows only
    // with the sandbox on.
    server::TokenVerifier verifier(o.socialUrl.empty() ? self : o.socialUrl, o.tokenCache);
    server::Leaderboard board(*db, {o.writeLimit, o.addressLimit, o.limitWindow});
    server::ClientAddress address(o.trustedProxies);
    server::LeaderboardApi api(board, verifier, *bounds, address);
    // The game's endpoints first: routes are tried in order.
    api.Register(http);
    std::unique_ptr<server::SocialSandbox> sandbox;
    if (o.socialSandbox) {
        sandbox = std::make_unique<server::SocialSandbox>(*db, o.tokenLifetime);
        try {
            sandbox->Seed(o.sandboxUsers);
        } catch (const std::exception& e) {
            std::cerr << "tillmart-server: " << e.what() << "\n";
            return 1;
        }
        sandbox->Register(http);
    }
    http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // A body means a handler has already explained the error, so it stays.
        if (res.body.empty())
            server::HttpReply::Error(res, res.status, res.status == 404 ? "no such endpoint" : "bad request");
    });

    std::thread stopper([&] {
        int sig = 0;
        do {
            sigwait(&signals, &sig);
        } while (sig == SIGPIPE);
        http.stop();
    });
    std::cout << "tillmart-server listening on " << self << (o.socialSandbox ? " (with the social sandbox)" : "")
              << std::endl;
    http.listen_after_bind();
    // Wake the stopper when the server ended for another reason.
    pthread_kill(stopper.native_handle(), SIGTERM);
    // The thread uses http and signals by reference, so it has to end before main does.
    stopper.join();
    return 0;
}
