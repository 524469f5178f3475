#include "ads/Analytics.h"

#include "engine/Log.h"

namespace {

std::vector<std::string>& Screens()
{
    static std::vector<std::string> screens;
    return screens;
}

} // namespace

void Analytics::LogScreen(const std::string& screenName)
{
    Screens().push_back(screenName);
    engine::Log::Info("Analytics screen: " + screenName);
}

const std::vector<std::string>& Analytics::ScreenViews()
{
    return Screens();
}

void Analytics::ClearScreenViews()
{
    Screens().clear();
}
