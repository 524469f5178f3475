#pragma once
// Templates (prefabs): builders registered by resource path ("Factory/Machine/Machine3")
// and instantiated by path, or a layout file of that path (engine/Layout.h) when no
// builder is registered. Awake/OnEnable run once the whole tree is built.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Object;

class Templates {
public:
    using Builder = std::function<void(Object& root)>;
    static void Register(const std::string& path, Builder builder);
    static bool Has(const std::string& path);
    // The new root is named after the last segment of the path; null (and a log line)
    // when no template has that path.
    static Object* Instantiate(const std::string& path, Object* parent = nullptr);
    static std::vector<std::string> Paths();
};

} // namespace engine
