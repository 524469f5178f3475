/*
 * Picks a content folder by looking for the marker file, and checks a chosen folder separately;
 * Default's last resort "data" is returned untested, so Check must still run on it.
 */
#include "app/DataFolder.h"

#include <filesystem>
#include <system_error>

#include "engine/FileSystem.h"

namespace {
// The marker file and the folders the game cannot start without.
constexpr const char* kMarker = "README.md";
constexpr const char* kFolders[] = {"UI", "Audio"};
} // namespace

std::string DataFolder::Default()
{
#ifdef TILLMART_DATA_DIR
    if (engine::FileSystem::IsFile(std::string(TILLMART_DATA_DIR) + "/" + kMarker)) return TILLMART_DATA_DIR;
#endif
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Two steps up from the program: /opt/game/bin/tillmart looks for /opt/game/data.
        auto beside = exe.parent_path().parent_path() / "data";
        if (engine::FileSystem::IsFile((beside / kMarker).string())) return beside.string();
    }
    return "data";
}

std::string DataFolder::Check(const std::string& folder)
{
    if (!engine::FileSystem::IsDirectory(folder)) return "data folder \"" + folder + "\" does not exist";
    // Collects every missing piece, so one message can read "missing: README.md UI/".
    std::string missing;
    if (!engine::FileSystem::IsFile(folder + "/" + kMarker)) missing += std::string(" ") + kMarker;
    for (const char* sub : kFolders)
        if (!engine::FileSystem::IsDirectory(folder + "/" + sub)) missing += std::string(" ") + sub + "/";
    if (!missing.empty()) return "data folder \"" + folder + "\" is incomplete, missing:" + missing;
    return {};
}
