/*
 * Exposes program state as JSON under dotted paths, through reader and writer callbacks kept in
 * one sorted map. Dump calls the readers and nests their values into a tree; Get avoids that where
 * a single entry can answer, and Set hands a value to the nearest registered entry at or above the
 * path. Entries may also carry a reset callback, run by event through Raise or by path through
 * ResetDeclared.
 */
#include "engine/StateRegistry.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <map>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Registration fills at most one of the two writers: writeField takes the whole value,
// writeSection also takes the path below the entry. With neither, Set refuses the path.
struct Entry {
    StateRegistry::Reader read;
    StateRegistry::FieldWriter writeField;
    StateRegistry::SectionWriter writeSection;
    StateRegistry::Lifecycle lifecycle;
};

// Sorted by path, so a section is placed before the fields registered below it.
std::map<std::string, Entry>& Entries()
{
    static std::map<std::string, Entry> entries;
    return entries;
}

std::vector<std::string> SplitPath(const std::string& path)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        auto dot = path.find('.', start);
        // For the last part the count is larger than what remains, and substr cuts it at the end.
        // Even an empty path yields one part, so callers may use parts[0] and back().
        parts.push_back(path.substr(start, dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts;
}

bool IsIndex(const std::string& s)
{
    // Nine digits at most keep the number within int for the atoi in Descend.
    if (s.empty() || s.size() > 9) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Follows the parts of a path into a value: members of objects, indices of arrays.
const Json* Descend(const Json& root, const std::vector<std::string>& parts, std::size_t from)
{
    // The result points into root, so it is valid only as long as the caller keeps root alive and
    // unchanged.
    const Json* node = &root;
    for (std::size_t i = from; i < parts.size(); ++i) {
        if (node->is_object()) {
            auto it = node->find(parts[i]);
            if (it == node->end()) return nullptr;
            node = &*it;
        } else if (node->is_array() && IsIndex(parts[i])) {
            auto index = static_cast<std::size_t>(std::atoi(parts[i].c_str()));
            if (index >= node->size()) return nullptr;
            node = &(*node)[index];
        } else {
            return nullptr;
        }
    }
    return node;
}

bool IsPrefixOf(const std::string& prefix, const std::string& path)
{
    // The dot check makes "time" a prefix of "time.frame" but not of "timeout", nor of itself.
    return path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0 && path[prefix.size()] == '.';
}

Json ObjectNode(const Object& object)
{
    Json node = {{"name", object.name()}, {"tag", object.tag()}, {"active", object.activeSelf()}};
    Json children = Json::array();
    for (Transform* child : object.transform.children())
        if (!child->gameObject().isDestroyed()) children.push_back(ObjectNode(child->gameObject()));
    // Leaves stay one line long in the dump.
    if (!children.empty()) node["children"] = std::move(children);
    return node;
}

void Fail(std::string* error, std::string message)
{
    if (error) *error = std::move(message);
}

} // namespace

void StateRegistry::RegisterField(const std::string& path, Reader read, FieldWriter write)
{
    // This replaces the whole entry, lifecycle included, so SetLifecycle has to come after
    // registration and be repeated after registering again.
    Entries()[path] = Entry{std::move(read), std::move(write), {}, {}};
}

void StateRegistry::RegisterSection(const std::string& path, Reader read, SectionWriter write)
{
    Entries()[path] = Entry{std::move(read), {}, std::move(write), {}};
}

void StateRegistry::Unregister(const std::string& path) { Entries().erase(path); }

bool StateRegistry::SetLifecycle(const std::string& path, Lifecycle lifecycle)
{
    auto it = Entries().find(path);
    if (it == Entries().end()) return false;
    it->second.lifecycle = std::move(lifecycle);
    return true;
}

void StateRegistry::Raise(StateEvents events)
{
    // One shared bit between resetOn and events is enough. The callback runs in the middle of the
    // map walk, so it must not unregister its own path.
    for (auto& [path, entry] : Entries())
        if ((entry.lifecycle.resetOn & events) != 0 && entry.lifecycle.reset) entry.lifecycle.reset();
}

void StateRegistry::ResetDeclared(const std::string& path)
{
    // The event mask plays no part here: resetting "a" runs the callbacks of "a" and everything
    // below it, even those with resetOn 0.
    for (auto& [name, entry] : Entries())
        if ((name == path || IsPrefixOf(path, name)) && entry.lifecycle.reset) entry.lifecycle.reset();
}

std::vector<StateRegistry::DeclaredReset> StateRegistry::DeclaredResets()
{
    std::vector<DeclaredReset> out;
    for (const auto& [path, entry] : Entries())
        if (entry.lifecycle.resetOn != 0) out.push_back({path, entry.lifecycle});
    return out;
}

bool StateRegistry::IsRegistered(const std::string& path) { return Entries().count(path) > 0; }

void StateRegistry::Clear() { Entries().clear(); }

StateRegistry::Json StateRegistry::Dump()
{
    Json dump = Json::object();
    for (auto& [path, entry] : Entries()) {
        Json* node = &dump;
        auto parts = SplitPath(path);
        for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
            Json& next = (*node)[parts[i]];
            // operator[] creates a missing member as null, which quietly becomes an object. An
            // object read from a section is kept and gains the field; any other value is replaced,
            // with a warning.
            if (!next.is_object()) {
                if (!next.is_null()) Log::Warning("state \"" + path + "\" hides a value registered above it");
                next = Json::object();
            }
            node = &next;
        }
        (*node)[parts.back()] = entry.read ? entry.read() : Json();
    }
    return dump;
}

std::optional<StateRegistry::Json> StateRegistry::Get(const std::string& path)
{
    auto& entries = Entries();
    auto parts = SplitPath(path);
    // Reading a single entry is much cheaper than the whole dump; that is only needed
    // when the path is a branch that several entries fill.
    bool branch = false;
    // Paths that begin with the same text are neighbours in the map, so the scan can stop at the
    // first that differs. For "time", an entry "timeout" is passed over while "time.frame" marks a
    // branch.
    for (auto it = entries.upper_bound(path); it != entries.end() && it->first.compare(0, path.size(), path) == 0; ++it)
        if (IsPrefixOf(path, it->first)) {
            branch = true;
            break;
        }
    if (!branch) {
        // Longest registered prefix first.
        for (std::size_t n = parts.size(); n > 0; --n) {
            // For "objects.0.name" the entry "objects" matches at n = 1; its value is read and
            // Descend follows "0" and "name" from there.
            std::string prefix = parts[0];
            for (std::size_t i = 1; i < n; ++i) prefix += "." + parts[i];
            auto it = entries.find(prefix);
            if (it == entries.end()) continue;
            Json value = it->second.read ? it->second.read() : Json();
            const Json* found = Descend(value, parts, n);
            // The longest registered prefix decides: if its value lacks the rest of the path, no
            // shorter prefix is tried.
            if (!found) return std::nullopt;
            return *found;
        }
    }
    // Reached for a branch, or when no prefix is registered; in the second case the descent finds
    // nothing and the result is nullopt.
    Json dump = Dump();
    const Json* found = Descend(dump, parts, 0);
    if (!found) return std::nullopt;
    return *found;
}

bool StateRegistry::Set(const std::string& path, const Json& value, std::string* error)
{
    auto& entries = Entries();
    std::string prefix = path;
    while (true) {
        auto it = entries.find(prefix);
        if (it != entries.end()) {
            Entry& entry = it->second;
            std::string reason;
            // With an entry "a.b" and the path "a.b.c.2" this gives "c.2"; the + 1 skips the dot.
            // It is empty when the path names the entry itself.
            std::string subPath = prefix.size() < path.size() ? path.substr(prefix.size() + 1) : "";
            bool ok = false;
            if (entry.writeSection) {
                ok = entry.writeSection(subPath, value, reason);
            } else if (entry.writeField && subPath.empty()) {
                ok = entry.writeField(value, reason);
            } else {
                Fail(error, "\"" + path + "\" is not writable");
                return false;
            }
            if (!ok) Fail(error, "\"" + path + "\": " + (reason.empty() ? "value refused" : reason));
            return ok;
        }
        auto dot = prefix.rfind('.');
        if (dot == std::string::npos) break;
        // Drops the last part and tries again, so "a.b.c" is looked up as "a.b" and then "a".
        prefix.resize(dot);
    }
    Fail(error, "no state named \"" + path + "\"");
    return false;
}

StateRegistry::Json StateRegistry::ParseValueText(const std::string& text)
{
    // The false argument makes a syntax error return a discarded value instead of throwing. So 5
    // becomes a number and true a boolean, while plain words stay text; [1,2] parses but is kept
    // as text too, because only scalars are accepted.
    Json parsed = Json::parse(text, nullptr, false);
    if (!parsed.is_discarded() && (parsed.is_number() || parsed.is_boolean() || parsed.is_null() || parsed.is_string()))
        return parsed;
    return Json(text);
}

bool StateRegistry::SetFromText(const std::string& path, const std::string& text, std::string* error)
{
    return Set(path, ParseValueText(text), error);
}

void StateRegistry::RegisterEngineFields()
{
    RegisterField("scene", [] { return Json(SceneManager::ActiveSceneName()); });
    RegisterField("time.frame", [] { return Json(Time::frameCount()); });
    RegisterField("time.time", [] { return Json(Time::time()); });
    RegisterField("time.unscaledTime", [] { return Json(Time::unscaledTime()); });
    RegisterField("time.timeScale", [] { return Json(Time::timeScale()); },
                  [](const Json& value, std::string& error) {
                      // The type is checked first because get would throw on a non-number. Zero is
                      // accepted; a refused value leaves the time scale as it was.
                      if (!value.is_number() || value.get<double>() < 0) {
                          error = "time scale must be a number >= 0";
                          return false;
                      }
                      Time::SetTimeScale(value.get<float>());
                      return true;
                  });
    // The tree is built anew on each read and destroyed objects are left out, so an index such as
    // the 0 in "objects.0.name" is a position among the remaining roots and may mean another
    // object later.
    RegisterSection("objects", [] {
        Json roots = Json::array();
        for (Object* root : World::Get().roots())
            if (!root->isDestroyed()) roots.push_back(ObjectNode(*root));
        return roots;
    });
}

} // namespace engine
