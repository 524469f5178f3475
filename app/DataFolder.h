#pragma once
// Finding and checking the content folder before anything loads from it, so a wrong
// --data gives one clear line instead of missing pictures later.
#include <string>

class DataFolder {
public:
    // The source tree's data/ (when built from one), else data/ beside the executable's
    // folder, else ./data.
    static std::string Default();
    // Empty when the folder looks complete, else what is missing.
    static std::string Check(const std::string& folder);
};
