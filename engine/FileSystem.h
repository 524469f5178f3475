#pragma once
// Small file helpers for the profile folder: directories, whole-file reads and
// crash-safe replacement of a file.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FileSystem {
public:
    // Creates the folder and its parents; true when it exists afterwards.
    static bool MakeDirectories(const std::string& path);
    static bool IsDirectory(const std::string& path);
    static bool IsFile(const std::string& path);
    static std::optional<std::string> ReadFile(const std::string& path);
    // Writes to a temporary file beside the target, syncs it, then renames it over
    // the target and syncs the folder: readers see the old or the new content, never
    // a part. The folder must exist.
    static bool WriteFileAtomic(const std::string& path, std::string_view bytes);
    static bool RemoveFile(const std::string& path);
    // $XDG_DATA_HOME/tillmart, else ~/.local/share/tillmart (not created here).
    static std::string DefaultProfileFolder();
};

} // namespace engine
