/*
 * Turns resource paths into file paths and reads or lists what is there. Resolve and ListFolder
 * first pass the path through IsSafePath, then FullPath picks a mounted folder or the data folder.
 * Exists and LoadText build on Resolve. The data folder and the mounts are process-wide state, so
 * changing them affects later lookups.
 */
#include "engine/Resources.h"

#include "engine/FileSystem.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <utility>
#include <vector>

namespace engine {
namespace {
namespace fs = std::filesystem;

// A function-local static is built on first use, so other static initialisers can already call
// this.
std::string& Folder()
{
    static std::string folder = TILLMART_DATA_DIR;
    return folder;
}

std::vector<std::pair<std::string, std::string>>& Mounts()
{
    static std::vector<std::pair<std::string, std::string>> mounts;
    return mounts;
}

// The first mount that matches wins. The prefix must be followed by a slash and at least one more
// character: with "Save" mounted, "Save/a" becomes folder + "/a", while "Saved/a" stays under the
// data folder.
std::string FullPath(const std::string& resourcePath)
{
    if (resourcePath.empty()) return Folder();
    for (const auto& [prefix, folder] : Mounts())
        if (resourcePath.size() > prefix.size() + 1 && resourcePath.compare(0, prefix.size(), prefix) == 0 &&
            resourcePath[prefix.size()] == '/')
            return folder + resourcePath.substr(prefix.size());
    return Folder() + "/" + resourcePath;
}

bool EqualsIgnoreCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}
} // namespace

void Resources::SetDataFolder(const std::string& folder)
{
    // FullPath adds its own slash, so trailing ones are removed; a lone "/" is kept.
    std::string cleaned = folder;
    while (cleaned.size() > 1 && cleaned.back() == '/') cleaned.pop_back();
    Folder() = cleaned;
}

const std::string& Resources::DataFolder() { return Folder(); }

std::string Resources::Resolve(const std::string& resourcePath, const std::vector<std::string>& extensions)
{
    if (resourcePath.empty() || !IsSafePath(resourcePath)) return {};
    std::string base = FullPath(resourcePath);
    // The order of the extensions is the priority: the first one with an existing file wins.
    for (const std::string& extension : extensions) {
        std::string candidate = base + extension;
        if (FileSystem::IsFile(candidate)) return candidate;
    }
    return {};
}

bool Resources::Exists(const std::string& resourcePath, const std::vector<std::string>& extensions)
{
    return !Resolve(resourcePath, extensions).empty();
}

std::optional<std::string> Resources::LoadText(const std::string& resourcePath)
{
    // The empty extension last lets callers name a file with its extension.
    static const std::vector<std::string> textExtensions = {".xml", ".txt", ".json", ".csv", ""};
    std::string path = Resolve(resourcePath, textExtensions);
    if (path.empty()) return std::nullopt;
    return FileSystem::ReadFile(path);
}

std::vector<std::string> Resources::ListFolder(const std::string& folderPath, const std::vector<std::string>& extensions)
{
    std::vector<std::string> result;
    if (!IsSafePath(folderPath)) return result;
    // With the error code, a folder that is missing or cannot be opened gives an empty list
    // instead of an exception.
    std::error_code ec;
    fs::directory_iterator it(FullPath(folderPath), ec);
    if (ec) return result;
    // A picture may exist in several formats; it is still one resource.
    std::set<std::string> stems;
    for (const fs::directory_entry& entry : it) {
        if (!entry.is_regular_file(ec)) continue;
        std::string name = entry.path().filename().string();
        for (const std::string& extension : extensions) {
            // The name must be longer than the extension, so a file called just ".png" gives no
            // empty stem.
            if (name.size() > extension.size() &&
                EqualsIgnoreCase(name.substr(name.size() - extension.size()), extension)) {
                stems.insert(name.substr(0, name.size() - extension.size()));
                break;
            }
        }
    }
    // Without its trailing slashes, "A/B/" and stem "p07" join to "A/B/p07"; an empty folder path
    // gives plain "p07".
    std::string prefix = folderPath;
    while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
    for (const std::string& stem : stems) result.push_back(prefix.empty() ? stem : prefix + "/" + stem);
    return result;
}

void Resources::Mount(const std::string& prefix, const std::string& folder)
{
    // Erasing first makes a repeated mount replace the old one and an empty folder unmount it. The
    // new entry goes to the end, so with overlapping prefixes the one mounted earlier wins in
    // FullPath.
    std::erase_if(Mounts(), [&](const auto& m) { return m.first == prefix; });
    if (!prefix.empty() && !folder.empty()) Mounts().emplace_back(prefix, folder);
}

bool Resources::IsSafePath(const std::string& resourcePath)
{
    // The empty path passes because ListFolder uses it for the data folder itself; Resolve turns
    // it down on its own.
    if (resourcePath.empty()) return true;
    if (resourcePath.front() == '/') return false;
    if (resourcePath.find('\0') != std::string::npos) return false;
    if (resourcePath.find('\\') != std::string::npos) return false;
    if (resourcePath.find(':') != std::string::npos) return false;
    size_t start = 0;
    while (start <= resourcePath.size()) {
        size_t end = resourcePath.find('/', start);
        if (end == std::string::npos) end = resourcePath.size();
        // Whole segments are compared, so "a/../b" is rejected while "a..b" passes.
        if (resourcePath.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

} // namespace engine
