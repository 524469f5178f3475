#pragma once
// Runs routines once per frame after Update. Each routine belongs to a component and is
// cancelled with it; a routine stopped while it runs is destroyed once it has suspended.
#include <cstdint>
#include <vector>

#include "engine/Routine.h"

namespace engine {

class RoutineScheduler {
public:
    ~RoutineScheduler();
    std::uint64_t Start(std::uint64_t ownerComponentId, Routine routine);
    void Stop(std::uint64_t routineId);
    void StopOwner(std::uint64_t ownerComponentId);
    bool IsRunning(std::uint64_t routineId) const;
    int Count() const;
    void Tick();
    void Clear();

private:
    struct Entry {
        std::uint64_t id;
        std::uint64_t owner;
        Routine::Handle handle;
        bool finished = false;
        bool cancelled = false;
    };
    friend struct Routine::ChildAwaiter;
    std::uint64_t Adopt(std::uint64_t owner, Routine::Handle handle);
    bool Ready(Entry& e);
    void Resume(std::uint64_t id);
    Entry* Lookup(std::uint64_t id);
    void Collect();

    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    int running_ = 0;
};

} // namespace engine
