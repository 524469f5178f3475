#pragma once
// A copy of the shipped content in which one file is replaced: every other entry along the
// file's path is a link to the shipped one, so the copy costs nothing.
#include <filesystem>
#include <fstream>
#include <string>

inline std::filesystem::path DataWithFile(const std::filesystem::path& root, const std::string& file,
                                          const std::string& text)
{
    namespace fs = std::filesystem;
    fs::remove_all(root);
    fs::path from = TILLMART_DATA_DIR, to = root;
    fs::create_directories(to);
    const fs::path relative = file;
    for (auto part = relative.begin(); part != relative.end(); ++part) {
        const bool last = std::next(part) == relative.end();
        for (const auto& e : fs::directory_iterator(from))
            if (e.path().filename() != *part) fs::create_symlink(e.path(), to / e.path().filename());
        from /= *part;
        to /= *part;
        if (last) std::ofstream(to) << text;
        else fs::create_directories(to);
    }
    return root;
}
