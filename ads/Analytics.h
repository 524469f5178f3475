#pragma once
// Screen-view reports to the usage-analytics service. The desktop build records them
// and writes them to the log.
#include <string>
#include <vector>

class Analytics {
public:
    static void LogScreen(const std::string& screenName);
    // Every screen reported in this run, oldest first.
    static const std::vector<std::string>& ScreenViews();
    static void ClearScreenViews();
};
