/*
 * Every message funnels through Write, which counts it by level, remembers it as the last line,
 * prints it to stderr unless quiet mode holds it back, and appends it to the file while one is
 * open.
 */
#include "engine/Log.h"

#include <cstdio>
#include <ctime>

namespace engine {
namespace {
FILE* logFile = nullptr;
bool quietMode = false;
int counts[3] = {0, 0, 0};
std::string lastLine;

const char* LevelName(Log::Level level)
{
    switch (level) {
    case Log::Level::Info: return "info";
    case Log::Level::Warning: return "warning";
    case Log::Level::Error: return "error";
    }
    return "?";
}
} // namespace

void Log::Info(std::string_view message) { Write(Level::Info, message); }
void Log::Warning(std::string_view message) { Write(Level::Warning, message); }
void Log::Error(std::string_view message) { Write(Level::Error, message); }

void Log::Write(Level level, std::string_view message)
{
    // Updated before the quiet check, so silenced messages still show in Count and LastLine.
    counts[static_cast<int>(level)]++;
    lastLine.assign(message);
    if (!quietMode || level == Level::Error) {
        // A string_view need not end in a zero byte, so the precision carries the length.
        std::fprintf(stderr, "tillmart %s: %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
    }
    if (logFile) {
        char stamp[32];
        std::time_t now = std::time(nullptr);
        std::tm tmv{};
        gmtime_r(&now, &tmv);
        std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &tmv);
        std::fprintf(logFile, "%s %s: %.*s\n", stamp, LevelName(level), static_cast<int>(message.size()), message.data());
        // Flushing per line keeps earlier lines if the process dies.
        std::fflush(logFile);
    }
}

void Log::SetFile(const std::string& path)
{
    if (logFile) {
        std::fclose(logFile);
        logFile = nullptr;
    }
    // If opening fails, logFile stays null and Write skips the file.
    if (!path.empty()) logFile = std::fopen(path.c_str(), "a");
}

void Log::SetQuiet(bool quiet) { quietMode = quiet; }
int Log::Count(Level level) { return counts[static_cast<int>(level)]; }
std::string Log::LastLine() { return lastLine; }

} // namespace engine
