/*
 * Sends commands to the host and keeps a record of them. Both callback overloads end in the plain
 * Control, which records, logs and then calls the host if there is one. The list is shared by all
 * callers.
 */
#include "ads/AdvertisingSystem.h"

#include <algorithm>

#include "ads/AdAndroidMessage.h"
#include "ads/AdHost.h"
#include "engine/Log.h"

namespace {
std::vector<std::pair<std::string, std::string>>& Commands()
{
    static std::vector<std::pair<std::string, std::string>> commands;
    return commands;
}
} // namespace

void AdvertisingSystem::Control(const std::string& name, const std::string& parameter, bool test)
{
    // With test set, "ADShowVideo" becomes "TestADShowVideo". The record holds this final name, so
    // Count has to be asked for it.
    std::string command = test ? "Test" + name : name;
    // Long runs send many; only the recent ones matter to anyone reading them back.
    if (Commands().size() >= 1024) Commands().erase(Commands().begin(), Commands().begin() + 512);
    // Recorded before the call, so commands that the host's answer triggers are listed after this
    // one. A trim at 1024 entries leaves 512, and this makes 513.
    Commands().emplace_back(command, parameter);
    engine::Log::Info("ad host: " + command + (parameter.empty() ? "" : " " + parameter));
    if (AdHost::current) AdHost::current->Call(command, parameter);
}

// There is one slot for a callback: a second request replaces a callback that still waits, and the
// replaced one never runs.
void AdvertisingSystem::Control(const std::string& name, const std::string& parameter, bool test, Callback callback)
{
    // Stored first: a host may answer before the call returns.
    AdAndroidMessage::Action = std::move(callback);
    Control(name, parameter, test);
}

void AdvertisingSystem::Control(const std::string& name, Callback callback)
{
    Control(name, "", false, std::move(callback));
}

const std::vector<std::pair<std::string, std::string>>& AdvertisingSystem::Sent() { return Commands(); }

void AdvertisingSystem::ClearSent() { Commands().clear(); }

int AdvertisingSystem::Count(const std::string& name, const std::string& parameter)
{
    // Both parts must match exactly; a command sent without a parameter counts under "".
    return static_cast<int>(std::count(Commands().begin(), Commands().end(), std::make_pair(name, parameter)));
}
