/*
 * Maps paths to builder functions and turns a path into an object tree. Instantiation tries the
 * registered builders first and falls back to a layout file, so a builder hides a layout of the
 * same path.
 */
#include "engine/Templates.h"

#include <map>

#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace engine {
namespace {
std::map<std::string, Templates::Builder>& Registry()
{
    // Built on first use, so a Register call made during static initialisation still finds a
    // constructed map.
    static std::map<std::string, Templates::Builder> r;
    return r;
}
} // namespace

void Templates::Register(const std::string& path, Builder builder) { Registry()[path] = std::move(builder); }

bool Templates::Has(const std::string& path) { return Registry().count(path) > 0 || Layout::Exists(path); }

Object* Templates::Instantiate(const std::string& path, Object* parent)
{
    auto it = Registry().find(path);
    // A builder in code wins; otherwise the template is a layout file.
    if (it == Registry().end() && Layout::Exists(path)) return Layout::Instantiate(path, parent);
    if (it == Registry().end()) {
        Log::Error("no template at \"" + path + "\"");
        return nullptr;
    }
    const auto slash = path.rfind('/');
    // Opened before the root exists and held until the builder returns, so the whole tree is built
    // inside one scope.
    World::BuildScope scope;
    Object* root = Object::Create(slash == std::string::npos ? path : path.substr(slash + 1), parent);
    it->second(*root);
    return root;
}

// Lists registered builders only, in sorted order; layout files are left out although Has accepts
// them.
std::vector<std::string> Templates::Paths()
{
    std::vector<std::string> out;
    for (auto& [k, v] : Registry()) out.push_back(k);
    return out;
}

} // namespace engine
