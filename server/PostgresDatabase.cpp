#include "server/PostgresDatabase.h"

#include "server/Schema.h"

namespace server {

PostgresDatabase::PostgresDatabase(const std::string& url, int poolSize) : url_(url) {
    auto first = std::make_unique<PostgresConnection>(url_);
    Schema::Migrate(*first);
    idle_.push_back(std::move(first));
    for (int i = 1; i < poolSize; ++i) idle_.push_back(std::make_unique<PostgresConnection>(url_));
}

std::unique_ptr<PostgresConnection> PostgresDatabase::Acquire() {
    std::unique_lock lock(mutex_);
    available_.wait(lock, [&] { return !idle_.empty(); });
    auto conn = std::move(idle_.back());
    idle_.pop_back();
    lock.unlock();
    if (!conn->Healthy()) {
        try {
            conn = std::make_unique<PostgresConnection>(url_);
        } catch (...) {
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
            conn->Exec("ROLLBACK");
        } catch (...) {
        }
        Release(std::move(conn));
        throw;
    }
    Release(std::move(conn));
}

} // namespace server
