#pragma once
#include "server/Database.h"
#include "server/SqliteConnection.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace server {

// One connection for everything. Writes are grouped: a committer thread runs all the
// writes waiting at that moment in one transaction (each in its own savepoint) and
// answers them after the one commit, so many writes share one fsync.
class SqliteDatabase : public Database {
public:
    explicit SqliteDatabase(const std::string& path);
    ~SqliteDatabase() override;

    void Read(const Work& work) override;
    void Write(const Work& work) override;
    bool SoleWriter() const override { return true; }

private:
    struct Job {
        const Work* work = nullptr;
        std::exception_ptr error;
        bool done = false;
    };
    void CommitLoop();

    SqliteConnection conn_;
    std::mutex connMutex_;
    std::mutex queueMutex_;
    std::condition_variable queued_;
    std::condition_variable finished_;
    std::deque<Job*> queue_;
    bool stopping_ = false;
    std::thread committer_;
};

} // namespace server
