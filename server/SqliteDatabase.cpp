/*
 * Shares one SQLite connection between threads by handing writes to a single committer thread.
 * Write queues a pointer to a job on its own stack and blocks until CommitLoop marks it done,
 * which happens after the batch's commit or rollback. queueMutex_ guards the queue, the done flags
 * and stopping_, while connMutex_ keeps reads and batches apart on the connection.
 */
#include "server/SqliteDatabase.h"

#include "server/Schema.h"

#include <vector>

namespace server {

namespace {
constexpr size_t kMaxBatch = 512;
}

SqliteDatabase::SqliteDatabase(const std::string& path) : conn_(path) {
    Schema::Migrate(conn_);
    committer_ = std::thread([this] { CommitLoop(); });
}

SqliteDatabase::~SqliteDatabase() {
    {
        std::lock_guard lock(queueMutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    committer_.join();
}

void SqliteDatabase::Read(const Work& work) {
    std::lock_guard lock(connMutex_);
    work(conn_);
}

// The work runs on the committer thread with connMutex_ held, so it must not call Read or Write
// itself: either would wait for ever.
void SqliteDatabase::Write(const Work& work) {
    Job job;
    job.work = &work;
    std::unique_lock lock(queueMutex_);
    queue_.push_back(&job);
    queued_.notify_one();
    finished_.wait(lock, [&] { return job.done; });
    if (job.error) std::rethrow_exception(job.error);
}

void SqliteDatabase::CommitLoop() {
    std::vector<Job*> batch;
    for (;;) {
        {
            std::unique_lock lock(queueMutex_);
            queued_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            // Tested instead of stopping_, so writes still queued at shutdown are committed before
            // the thread ends.
            if (queue_.empty()) return;
            while (!queue_.empty() && batch.size() < kMaxBatch) {
                batch.push_back(queue_.front());
                queue_.pop_front();
            }
        }
        {
            std::lock_guard connLock(connMutex_);
            try {
                // Takes the write lock at once, so a competing process is met here and not halfway
                // through the batch.
                conn_.Exec("BEGIN IMMEDIATE");
                for (Job* job : batch) {
                    conn_.Exec("SAVEPOINT w");
                    try {
                        (*job->work)(conn_);
                        conn_.Exec("RELEASE w");
                    } catch (...) {
                        job->error = std::current_exception();
                        // ROLLBACK TO undoes the job's changes but leaves the savepoint open,
                        // hence the RELEASE after it.
                        conn_.Exec("ROLLBACK TO w");
                        conn_.Exec("RELEASE w");
                    }
                }
                conn_.Exec("COMMIT");
            } catch (...) {
                auto error = std::current_exception();
                try {
                    conn_.Exec("ROLLBACK");
                } catch (...) {
                }
                // Nothing of the batch was kept, so jobs that had succeeded must report the
                // failure as well.
                for (Job* job : batch) job->error = error;
            }
        }
        {
            std::lock_guard lock(queueMutex_);
            for (Job* job : batch) job->done = true;
        }
        finished_.notify_all();
        batch.clear();
    }
}

} // namespace server
