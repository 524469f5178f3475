#pragma once
// Content by resource path without extension, under the data folder:
// "Mission/DataMission12" → <data>/Mission/DataMission12.xml.
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Resources {
public:
    static void SetDataFolder(const std::string& folder);
    static const std::string& DataFolder();
    // Resource paths starting with prefix + "/" are looked up under folder instead of the
    // data folder (pictures the game saves, such as cached avatars). Empty folder: unmounted.
    static void Mount(const std::string& prefix, const std::string& folder);

    // Full file path for a resource path, trying the given extensions in order
    // (".xml", ".txt", ".json", ... for text). Empty when nothing exists.
    static std::string Resolve(const std::string& resourcePath, const std::vector<std::string>& extensions);
    static bool Exists(const std::string& resourcePath, const std::vector<std::string>& extensions);
    // Text resources (.xml, .txt, .json, .csv, or the path as given); nullopt when missing.
    static std::optional<std::string> LoadText(const std::string& resourcePath);
    // Files of a folder resource path with one of the extensions (letter case ignored),
    // sorted by file name (byte order); each returned once as a resource path
    // ("Factory/Images/Product/p07") even when it exists in several formats.
    static std::vector<std::string> ListFolder(const std::string& folderPath, const std::vector<std::string>& extensions);
    // Rejects absolute paths, ".." segments, backslashes and ':' so content lookups stay
    // inside the data folder. Resolve and ListFolder find nothing for an unsafe path.
    static bool IsSafePath(const std::string& resourcePath);
};

} // namespace engine
