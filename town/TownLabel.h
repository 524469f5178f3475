#pragma once
// Text of a label somewhere under a town panel, by child path; a path the panel's
// template does not have is left alone.
#include <string>

namespace engine {
class Object;
}

class TownLabel {
public:
    static void Set(const engine::Object& root, const std::string& path, const std::string& text);
};
