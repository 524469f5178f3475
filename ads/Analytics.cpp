/*
 * Records screen views and events for usage analytics. Both are logged and passed to Append, which
 * stamps the time and adds one JSON line to the file; screen names are also kept in memory. Until
 * SetFolder names a folder, FilePath is empty and nothing is written.
 */
#include "ads/Analytics.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace {

std::vector<std::string>& Screens()
{
    static std::vector<std::string> screens;
    return screens;
}

std::string& Folder()
{
    static std::string folder;
    return folder;
}

void Append(nlohmann::json line)
{
    if (Folder().empty()) return;
    line["time"] = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
    // Indent -1 keeps the record on one line, as the file format needs. Invalid UTF-8 is replaced,
    // where the default handler would throw.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    const std::filesystem::path path = Analytics::FilePath();
    std::error_code ec;
    // A missing file counts as size 0, and size 0 never rotates.
    const std::uintmax_t size = std::filesystem::exists(path, ec) ? std::filesystem::file_size(path, ec) : 0;
    // One older file is kept, so the folder never holds more than about 2 MB of it.
    if (!ec && size > 0 && size + text.size() > Analytics::maxFileBytes) {
        // The limit is 1048576 bytes: a file of 1048500 and a line of 100 make 1048600, so the
        // file moves first and the line starts a new one.
        std::filesystem::path older = path;
        older.replace_filename("analytics.1.jsonl");
        // Renaming replaces an earlier analytics.1.jsonl. If it fails, the line below is still
        // appended to the full file.
        std::filesystem::rename(path, older, ec);
        if (ec) engine::Log::Warning("analytics: cannot rotate " + path.string() + ": " + ec.message());
    }
    // Binary mode keeps the line end a single "\n" on every platform.
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << text;
    if (!out) engine::Log::Warning("analytics: cannot write " + path.string());
}

} // namespace

void Analytics::LogScreen(const std::string& screenName)
{
    Screens().push_back(screenName);
    engine::Log::Info("Analytics screen: " + screenName);
    Append({{"screen", screenName}});
}

void Analytics::LogEvent(const std::string& category, const std::string& action, const std::string& label)
{
    engine::Log::Info("Analytics event: " + category + " " + action + (label.empty() ? "" : " " + label));
    nlohmann::json line{{"event", category}, {"action", action}};
    if (!label.empty()) line["label"] = label;
    Append(std::move(line));
}

void Analytics::SetFolder(const std::string& folder) { Folder() = folder; }

std::string Analytics::FilePath()
{
    return Folder().empty() ? std::string() : (std::filesystem::path(Folder()) / "analytics.jsonl").string();
}

const std::vector<std::string>& Analytics::ScreenViews()
{
    return Screens();
}

void Analytics::ClearScreenViews()
{
    Screens().clear();
}
