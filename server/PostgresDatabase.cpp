/*
 * Lends PostgreSQL connections from a pool to Read and Write, and listens for notifications on a
 * separate connection in its own thread. Acquire takes a connection out of idle_ and Release puts
 * one back after success and failure alike, so the pool keeps its size. The work passed in must
 * not call Read or Write itself: with all connections lent out, the inner call would wait for
 * ever.
 */
#include "server/PostgresDatabase.h"

#include "server/Schema.h"

#include <libpq-fe.h>

#include <chrono>
#include <poll.h>

namespace server {

PostgresDatabase::PostgresDatabase(const std::string& url, int poolSize) : url_(url) {
    auto first = std::make_unique<PostgresConnection>(url_);
    Schema::Migrate(*first);
    idle_.push_back(std::move(first));
    for (int i = 1; i < poolSize; ++i) idle_.push_back(std::make_unique<PostgresConnection>(url_));
}

PostgresDatabase::~PostgresDatabase() { StopListening(); }

void PostgresDatabase::StopListening() {
    stopping_ = true;
    if (listener_.joinable()) listener_.join();
}

bool PostgresDatabase::Listen(Message onMessage, std::function<void(bool listening)> onState) {
    // Both callbacks run on this thread. Listen is to be called once: assigning over a running
    // std::thread ends the program.
    listener_ = std::thread([this, onMessage, onState] {
        while (!stopping_) {
            PGconn* conn = PQconnectdb(url_.c_str());
            PGresult* res = PQstatus(conn) == CONNECTION_OK ? PQexec(conn, "LISTEN tillmart_scores") : nullptr;
            bool ok = res && PQresultStatus(res) == PGRES_COMMAND_OK;
            PQclear(res);
            // Whatever was sent while nobody listened is unknown here.
            onState(false);
            if (ok) onState(true);
            while (ok && !stopping_) {
                pollfd fd{PQsocket(conn), POLLIN, 0};
                // The 200 ms timeout lets the loop notice stopping_ on a quiet connection.
                if (poll(&fd, 1, 200) < 0 || !PQconsumeInput(conn)) break;
                while (PGnotify* n = PQnotifies(conn)) {
                    onMessage(n->extra);
                    PQfreemem(n);
                }
                if (PQstatus(conn) != CONNECTION_OK) break;
            }
            PQfinish(conn);
            if (!stopping_) {
                onState(false);
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
        }
    });
    return true;
}

std::unique_ptr<PostgresConnection> PostgresDatabase::Acquire() {
    std::unique_lock lock(mutex_);
    available_.wait(lock, [&] { return !idle_.empty(); });
    auto conn = std::move(idle_.back());
    idle_.pop_back();
    // Reconnecting can be slow, so it happens without the lock and others can take or return
    // connections meanwhile.
    lock.unlock();
    if (!conn->Healthy()) {
        try {
            conn = std::make_unique<PostgresConnection>(url_);
        } catch (...) {
            // The throw came before the assignment, so conn is still the broken connection;
            // returning it keeps the pool's size, and a later borrower tries again.
            Release(std::move(conn));
            throw;
        }
    }
    return conn;
}

void PostgresDatabase::Release(std::unique_ptr<PostgresConnection> conn) {
    {
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(conn));
    }
    available_.notify_one();
}

void PostgresDatabase::Read(const Work& work) {
    auto conn = Acquire();
    try {
        work(*conn);
    } catch (...) {
        Release(std::move(conn));
        throw;
    }
    Release(std::move(conn));
}

void PostgresDatabase::Write(const Work& work) {
    auto conn = Acquire();
    try {
        conn->Exec("BEGIN");
        work(*conn);
        conn->Exec("COMMIT");
    } catch (...) {
        try {
            // A failed ROLLBACK is swallowed so that the caller gets the first error.
            conn->Exec("ROLLBACK");
        } catch (...) {
        }
        Release(std::move(conn));
        throw;
    }
    Release(std::move(conn));
}

} // namespace server
