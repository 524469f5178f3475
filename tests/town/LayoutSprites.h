/*
 * Walks the layout JSON files under a data folder and gathers their sprite names into one set, so
 * a picture named in several layouts appears once.
 */
#pragma once
// Every picture the layouts under a data folder name (their "sprite" properties).
#include <filesystem>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/app/AppRun.h"

inline void CollectSprites(const nlohmann::json& node, std::set<std::string>& out)
{
    if (node.is_object()) {
        if (node.contains("sprite") && node["sprite"].is_string()) out.insert(node["sprite"].get<std::string>());
        // The sprite value is visited too, but a string is neither object nor array, so that call
        // adds nothing.
        for (const auto& [key, value] : node.items()) CollectSprites(value, out);
    } else if (node.is_array()) {
        for (const nlohmann::json& v : node) CollectSprites(v, out);
    }
}

inline std::set<std::string> LayoutSprites(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::set<std::string> sprites;
    // A missing folder or malformed JSON throws, so it cannot pass for an empty set.
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(fs::path(TILLMART_DATA_DIR) / folder))
        if (e.path().string().ends_with(".layout.json"))
            CollectSprites(nlohmann::json::parse(ReadAll(e.path())), sprites);
    return sprites;
}
