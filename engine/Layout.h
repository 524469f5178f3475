#pragma once
// Templates and scenes described as data: a node tree in "<resource path>.layout.json"
// (names, tags, layers, transforms, widgets and their properties, colliders, animator
// states and the behaviour component of each node), built by one loader. data/README.md
// shows the format. A malformed file is an error that names the file and the node.
// A file is read once into a build plan (values checked and converted, nested templates
// and links listed), kept while the file is unchanged; every build runs the plan.
//
// Behaviour components are registered by type name; the node's component entry (all its
// members but "type") is handed to the factory, which reads what it needs.
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Math.h"

namespace engine {

class Component;
class Object;

class Layout {
public:
    using Json = nlohmann::json;
    // Adds the component to the object and applies the entry; false with a reason.
    using Factory = std::function<bool(Object& object, const Json& entry, std::string& error)>;

    static void RegisterComponent(const std::string& type, Factory factory);
    // A behaviour component that takes no settings from the file.
    template <class T> static void RegisterComponent(const std::string& type)
    {
        RegisterComponent(type, [](Object& object, const Json&, std::string&) { return AddDefault<T>(object); });
    }
    static bool HasComponentType(const std::string& type);
    // For factories whose settings hold a colour: reads the member key as the engine's
    // widgets read theirs ("#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..255); false with
    // a reason naming key.
    static bool ReadColor(const Json& value, const std::string& key, Color& out, std::string& error);

    // For factories whose settings name other nodes of the file: the link runs once the
    // whole tree is built; false with a reason fails the file. Outside a build it runs at once.
    using Link = std::function<bool(std::string& error)>;
    static void AfterTree(Link link);
    // The node at path below from ("" is from itself); null with a reason.
    static Object* FindNode(Object& from, const std::string& path, std::string& error);
    // Reads a behaviour's settings: every member of the entry but "type" must be known.
    using Member = std::function<bool(const Json& value, std::string& error)>;
    static bool ReadSettings(const Json& entry, const std::map<std::string, Member>& members, std::string& error);
    // Setting readers: a path from object to a node (T = Object) or to its component T, a
    // list of such paths, a text, a list of texts.
    template <class T> static Member NodeRef(Object& object, T*& out);
    template <class T> static Member NodeRefs(Object& object, std::vector<T*>& out);
    static Member Text(std::string& out);
    static Member Texts(std::vector<std::string>& out);

    // Whether "<path>.layout.json" exists under the data folder.
    static bool Exists(const std::string& resourcePath);
    // Builds the file's root node under parent (null: a scene root) and returns it; null,
    // with the reason logged and in error, when the file is missing or malformed. Nothing
    // of a malformed file is left in the world.
    static Object* Instantiate(const std::string& resourcePath, Object* parent = nullptr, std::string* error = nullptr);
    // Builds the file's root node onto an existing object (a template builder that fills its
    // root from a file, then adds what it computes): its components and children, its tag,
    // layer and transform; the object keeps its own name. False, with the reason logged and
    // in error, when the file is missing or malformed; the components and children it added
    // are removed again.
    static bool BuildInto(const std::string& resourcePath, Object& root, std::string* error = nullptr);
    // A scene file holds {"roots": [node, ...]}: every root is built in order.
    static bool BuildScene(const std::string& resourcePath, std::string* error = nullptr);
    // Reads and checks a file as Instantiate would (types, properties, clips, nested
    // templates), building into a scratch tree that is destroyed again.
    static bool Check(const std::string& resourcePath, std::string* error = nullptr);
    // Every layout file under the data folder, as resource paths.
    static std::vector<std::string> Files();

private:
    template <class T> static bool AddDefault(Object& object);
    template <class T> static bool LinkNode(Object& object, const std::string& path, T*& out, std::string& error);
    static bool IsText(const Json& value);
    static bool IsTextList(const Json& value);
    static std::vector<std::string> TextList(const Json& value);
};

} // namespace engine

#include "engine/Object.h"

template <class T> bool engine::Layout::AddDefault(Object& object)
{
    object.AddComponent<T>();
    return true;
}

template <class T>
bool engine::Layout::LinkNode(Object& object, const std::string& path, T*& out, std::string& error)
{
    Object* node = FindNode(object, path, error);
    if (!node) return false;
    if constexpr (std::is_same_v<T, Object>)
        out = node;
    else
        out = node->GetComponent<T>();
    if (!out) error = "\"" + path + "\" lacks the component wanted";
    return out != nullptr;
}

template <class T> engine::Layout::Member engine::Layout::NodeRef(Object& object, T*& out)
{
    return [&object, &out](const Json& value, std::string& error) {
        if (!IsText(value)) {
            error = "is a node path";
            return false;
        }
        const std::string path = TextList(value).front();
        AfterTree([&object, &out, path](std::string& why) { return LinkNode(object, path, out, why); });
        return true;
    };
}

template <class T> engine::Layout::Member engine::Layout::NodeRefs(Object& object, std::vector<T*>& out)
{
    return [&object, &out](const Json& value, std::string& error) {
        if (!IsTextList(value)) {
            error = "is a list of node paths";
            return false;
        }
        const std::vector<std::string> paths = TextList(value);
        AfterTree([&object, &out, paths](std::string& why) {
            out.assign(paths.size(), nullptr);
            for (std::size_t i = 0; i < paths.size(); ++i)
                if (!LinkNode(object, paths[i], out[i], why)) return false;
            return true;
        });
        return true;
    };
}
