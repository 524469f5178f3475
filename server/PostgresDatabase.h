/*
 * Declares a database that lends connections to the work given to Read and Write. A connection
 * travels as a unique_ptr, so it has one owner at a time, the idle list or the borrower.
 */
#pragma once
#include "server/Database.h"
#include "server/PostgresConnection.h"

#include <condition_variable>
#include <memory>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace server {

// A pool of libpq connections; each write is its own transaction (PostgreSQL groups
// concurrent commits itself).
class PostgresDatabase : public Database {
public:
    PostgresDatabase(const std::string& url, int poolSize);
    ~PostgresDatabase() override;

    void Read(const Work& work) override;
    void Write(const Work& work) override;
    bool Listen(Message onMessage, std::function<void(bool listening)> onState) override;
    void StopListening() override;

private:
    std::unique_ptr<PostgresConnection> Acquire();
    void Release(std::unique_ptr<PostgresConnection> conn);

    std::string url_;
    std::mutex mutex_;
    std::condition_variable available_;
    std::vector<std::unique_ptr<PostgresConnection>> idle_;
    std::atomic<bool> stopping_{false};
    // A std::thread destroyed while still joinable ends the process, so this one must be joined
    // before the object goes.
    std::thread listener_;
};

} // namespace server
