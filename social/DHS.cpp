#include "social/DHS.h"

#include "engine/Log.h"

void DHS::Request(const std::string& name, const std::string& parameters)
{
    lastRequest = name + "|" + parameters;
    if (server.empty()) {
        ++skippedRequests;
        engine::Log::Info("DHS: " + name + " not sent, no server set");
        return;
    }
    // The client proper comes with the leaderboard server; until then a set address is
    // only reported, never contacted half-way.
    engine::Log::Info("DHS: " + name + " for " + server + " waits for the server client");
}

void DHS::PostMeInfoMissionUpdate(const std::string& fbId, const std::string& missionText)
{
    Request("PostMeInfoMissionUpdate", fbId + "|" + missionText);
}

void DHS::PostMeCurrentMission(const std::string& fbId, int mission)
{
    Request("PostMeCurrentMission", fbId + "|" + std::to_string(mission));
}

void DHS::PostMeInfoUpdate(const std::string& fbId, const std::string& diamond, const std::string& achievement,
                           std::function<void()>)
{
    Request("PostMeInfoUpdate", fbId + "|" + diamond + "|" + achievement);
}
