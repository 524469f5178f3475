#pragma once
// Diagnostic log: one line per call to stderr and, once a profile folder is known,
// to "log.txt" in it. Secrets never go through here.
#include <string>
#include <string_view>

namespace engine {

class Log {
public:
    enum class Level { Info, Warning, Error };

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(Level level, std::string_view message);

    // Opens (appends to) the log file; empty path closes it.
    static void SetFile(const std::string& path);
    // Tests silence stderr; the file still receives every line.
    static void SetQuiet(bool quiet);
    // Counts lines per level since start, so tests can assert "one log line".
    static int Count(Level level);
    static std::string LastLine();
};

} // namespace engine
