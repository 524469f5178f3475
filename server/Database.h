#pragma once
// Where the leaderboard keeps its rows: reads on a connection, writes in transactions
// that are durable when Write returns. Opened from "sqlite:PATH" or "postgresql://...";
// the schema is created or migrated on open.
#include "server/SqlConnection.h"

#include <functional>
#include <memory>
#include <string>

namespace server {

class Database {
public:
    using Work = std::function<void(SqlConnection&)>;

    virtual ~Database() = default;
    virtual void Read(const Work& work) = 0;
    // Runs work in a transaction and returns once it is committed; an exception from work
    // rolls back its changes only and is rethrown here.
    virtual void Write(const Work& work) = 0;
    // True when this process is the database's only writer (SQLite), so that what it
    // wrote is all there is to know and may be kept in memory.
    virtual bool SoleWriter() const { return false; }
    // Where several processes write (PostgreSQL): messages that a write sends with
    // Notify reach every process's onMessage after that write's commit, in commit order;
    // onState(false) runs when messages may have been missed (the listening connection
    // broke), onState(true) once they are heard again. False when the database cannot.
    using Message = std::function<void(const std::string&)>;
    virtual bool Listen(Message onMessage, std::function<void(bool listening)> onState) { return false; }
    // Ends the listening; no callback runs once this returns.
    virtual void StopListening() {}
    // Inside a Write: sends message at commit.
    static void Notify(SqlConnection& conn, const std::string& message);

    // poolSize: connections for PostgreSQL (SQLite always has one).
    static std::unique_ptr<Database> Open(const std::string& where, int poolSize);
};

} // namespace server
