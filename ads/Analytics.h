#pragma once
// Screen views and events for usage analytics. The desktop build keeps them in this run's
// memory and appends them as JSON lines to analytics.jsonl in the profile folder (the
// file moves to analytics.1.jsonl once it would pass 1 MB); nothing is sent anywhere.
#include <cstdint>
#include <string>
#include <vector>

class Analytics {
public:
    static constexpr std::uintmax_t maxFileBytes = 1024 * 1024;

    static void LogScreen(const std::string& screenName);
    static void LogEvent(const std::string& category, const std::string& action, const std::string& label = "");
    // Where the lines go; empty: nowhere (tests that do not ask for a file).
    static void SetFolder(const std::string& folder);
    static std::string FilePath();
    // Every screen reported in this run, oldest first.
    static const std::vector<std::string>& ScreenViews();
    static void ClearScreenViews();
};
