#include "engine/Layout.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/BoxCollider2D.h"
#include "engine/Button.h"
#include "engine/Camera2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/Grid.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Panel.h"
#include "engine/ProgressBar.h"
#include "engine/Resources.h"
#include "engine/ScrollView.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "engine/Toggle.h"
#include "engine/TouchBlocker.h"
#include "engine/UiRoot.h"
#include "engine/World.h"

namespace engine {
namespace {

using Json = nlohmann::json;
const char* const kExtension = ".layout.json";

std::map<std::string, Layout::Factory>& Factories()
{
    static std::map<std::string, Layout::Factory> factories;
    return factories;
}

// What the build of one file needs to say where it failed and to finish cross references.
struct Build {
    std::string file;
    std::string rootName;  // a template's root is named after its path unless it says otherwise
    Object* root = nullptr;
    std::vector<std::function<bool(std::string&)>> afterTree;
    // A scene's roots: paths in it start with a root's name.
    bool scene = false;
    std::vector<Object*> roots;
    int depth = 0;
    // The node and component whose factory runs, to name them when a link fails.
    std::string context;
};

// The builds under way, innermost last (a template built inside another file).
std::vector<Build*>& Building()
{
    static std::vector<Build*> builds;
    return builds;
}

struct Current {
    explicit Current(Build& b) { Building().push_back(&b); }
    ~Current() { Building().pop_back(); }
    Current(const Current&) = delete;
    Current& operator=(const Current&) = delete;
};

std::string NodePath(const Object& o, const Object* stop)
{
    std::string path = o.name();
    for (Transform* t = o.transform.parent(); t && &t->gameObject() != stop; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

// --- value readers: each names what it expected ---

bool Fail(std::string& error, const std::string& key, const std::string& expected)
{
    error = "\"" + key + "\" " + expected;
    return false;
}

bool ReadFloat(const Json& j, const std::string& key, float& out, std::string& e)
{
    if (!j.is_number()) return Fail(e, key, "is a number");
    out = j.get<float>();
    return true;
}

bool ReadInt(const Json& j, const std::string& key, int& out, std::string& e)
{
    if (!j.is_number_integer()) return Fail(e, key, "is a whole number");
    out = j.get<int>();
    return true;
}

bool ReadBool(const Json& j, const std::string& key, bool& out, std::string& e)
{
    if (!j.is_boolean()) return Fail(e, key, "is true or false");
    out = j.get<bool>();
    return true;
}

bool ReadString(const Json& j, const std::string& key, std::string& out, std::string& e)
{
    if (!j.is_string()) return Fail(e, key, "is a text");
    out = j.get<std::string>();
    return true;
}

bool ReadVec2(const Json& j, const std::string& key, Vec2& out, std::string& e)
{
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return Fail(e, key, "is [x, y]");
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

bool ReadVec3(const Json& j, const std::string& key, Vec3& out, std::string& e)
{
    if (!j.is_array() || (j.size() != 2 && j.size() != 3)) return Fail(e, key, "is [x, y] or [x, y, z]");
    for (const Json& v : j)
        if (!v.is_number()) return Fail(e, key, "is [x, y] or [x, y, z]");
    out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : out.z};
    return true;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..255; or {"r", "g", "b"(, "a")} in 0..1
// for a tint that no 0..255 value gives exactly.
bool ReadColor(const Json& j, const std::string& key, Color& out, std::string& e)
{
    const std::string expected =
        "is \"#rrggbb\", \"#rrggbbaa\", [r, g, b, a] in 0..255 or {\"r\", \"g\", \"b\", \"a\"} in 0..1";
    if (j.is_object()) {
        float v[4] = {0, 0, 0, 1};
        const char* names[4] = {"r", "g", "b", "a"};
        for (auto it = j.begin(); it != j.end(); ++it) {
            const auto* name = std::find_if(std::begin(names), std::end(names), [&](const char* n) { return it.key() == n; });
            if (name == std::end(names) || !it.value().is_number()) return Fail(e, key, expected);
            v[name - std::begin(names)] = it.value().get<float>();
        }
        for (int i = 0; i < 4; ++i)
            if (v[i] < 0 || v[i] > 1 || (i < 3 && !j.contains(names[i]))) return Fail(e, key, expected);
        out = Color(v[0], v[1], v[2], v[3]);
        return true;
    }
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return Fail(e, key, expected);
        int v[4] = {0, 0, 0, 255};
        for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
            const int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
            if (hi < 0 || lo < 0) return Fail(e, key, expected);
            v[i / 2] = hi * 16 + lo;
        }
        out = Color::Rgb255(v[0], v[1], v[2], v[3]);
        return true;
    }
    if (!j.is_array() || j.size() < 3 || j.size() > 4) return Fail(e, key, expected);
    int v[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number_integer() || j[i].get<int>() < 0 || j[i].get<int>() > 255) return Fail(e, key, expected);
        v[i] = j[i].get<int>();
    }
    out = Color::Rgb255(v[0], v[1], v[2], v[3]);
    return true;
}

// Walks the members of a component entry: each one must be known to the component.
using Member = std::function<bool(const Json& value, std::string& error)>;
bool ReadMembers(const Json& entry, const std::map<std::string, Member>& members, std::string& e)
{
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (it.key() == "type") continue;
        auto m = members.find(it.key());
        if (m == members.end()) {
            e = "unknown member \"" + it.key() + "\"";
            return false;
        }
        if (!m->second(it.value(), e)) return false;
    }
    return true;
}

// The members a component type reads, built once: a layout builds the same kinds of
// component many times a scene.
template <typename T> using Setter = bool (*)(T&, const Json&, std::string&);
template <typename T> using Setters = std::map<std::string, Setter<T>, std::less<>>;

template <typename T> bool ReadMembersOf(T& target, const Json& entry, const Setters<T>& setters, std::string& e)
{
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (it.key() == "type") continue;
        auto m = setters.find(it.key());
        if (m == setters.end()) {
            e = "unknown member \"" + it.key() + "\"";
            return false;
        }
        if (!m->second(target, it.value(), e)) return false;
    }
    return true;
}

template <typename W> void AddWidgetSetters(Setters<W>& m)
{
    m["size"] = [](W& w, const Json& v, std::string& e) { return ReadVec2(v, "size", w.size, e); };
    m["pivot"] = [](W& w, const Json& v, std::string& e) { return ReadVec2(v, "pivot", w.pivot, e); };
    m["depth"] = [](W& w, const Json& v, std::string& e) { return ReadInt(v, "depth", w.depth, e); };
    m["raycastTarget"] = [](W& w, const Json& v, std::string& e) { return ReadBool(v, "raycastTarget", w.raycastTarget, e); };
    m["color"] = [](W& w, const Json& v, std::string& e) {
        Color c;
        if (!ReadColor(v, "color", c, e)) return false;
        w.SetColor(c);
        return true;
    };
}

// A path below the file's root, resolved once the whole tree exists.
Object* Resolve(Build& b, Object& from, const std::string& path, std::string& e)
{
    Transform* t = path.empty() ? &from.transform : from.transform.Find(path);
    if (!t) {
        e = "no node \"" + path + "\" below \"" + from.name() + "\"";
        return nullptr;
    }
    return &t->gameObject();
}

const Setters<Image>& ImageSetters()
{
    static const Setters<Image> m = [] {
        Setters<Image> t;
        AddWidgetSetters(t);
        t["sprite"] = [](Image& image, const Json& v, std::string& err) {
            std::string sprite;
            if (!ReadString(v, "sprite", sprite, err)) return false;
            image.SetSprite(sprite);
            return true;
        };
        t["filled"] = [](Image& image, const Json& v, std::string& err) {
            bool filled = false;
            if (!ReadBool(v, "filled", filled, err)) return false;
            image.type = filled ? Image::Type::Filled : Image::Type::Simple;
            return true;
        };
        t["fillMethod"] = [](Image& image, const Json& v, std::string& err) {
            static const std::map<std::string, Image::FillMethod> methods = {
                {"horizontal", Image::FillMethod::Horizontal},
                {"vertical", Image::FillMethod::Vertical},
                {"radial360", Image::FillMethod::Radial360}};
            if (!v.is_string() || !methods.count(v.get<std::string>()))
                return Fail(err, "fillMethod", "is \"horizontal\", \"vertical\" or \"radial360\"");
            image.fillMethod = methods.at(v.get<std::string>());
            return true;
        };
        t["fillOrigin"] = [](Image& image, const Json& v, std::string& err) { return ReadInt(v, "fillOrigin", image.fillOrigin, err); };
        t["fillClockwise"] = [](Image& image, const Json& v, std::string& err) {
            return ReadBool(v, "fillClockwise", image.fillClockwise, err);
        };
        t["fillAmount"] = [](Image& image, const Json& v, std::string& err) {
            return ReadFloat(v, "fillAmount", image.fillAmount, err);
        };
        return t;
    }();
    return m;
}

bool AddImage(Object& o, const Json& entry, std::string& e)
{
    return ReadMembersOf(*o.AddComponent<Image>(), entry, ImageSetters(), e);
}

const Setters<Label>& LabelSetters()
{
    static const Setters<Label> m = [] {
        Setters<Label> t;
        AddWidgetSetters(t);
        t["text"] = [](Label& label, const Json& v, std::string& err) { return ReadString(v, "text", label.text, err); };
        t["fontSize"] = [](Label& label, const Json& v, std::string& err) { return ReadInt(v, "fontSize", label.fontSize, err); };
        t["bold"] = [](Label& label, const Json& v, std::string& err) { return ReadBool(v, "bold", label.bold, err); };
        t["wrap"] = [](Label& label, const Json& v, std::string& err) { return ReadInt(v, "wrap", label.wrapWidth, err); };
        t["align"] = [](Label& label, const Json& v, std::string& err) {
            static const std::map<std::string, TextAlign> aligns = {
                {"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}};
            if (!v.is_string() || !aligns.count(v.get<std::string>()))
                return Fail(err, "align", "is \"left\", \"center\" or \"right\"");
            label.alignment = aligns.at(v.get<std::string>());
            return true;
        };
        return t;
    }();
    return m;
}

bool AddLabel(Object& o, const Json& entry, std::string& e)
{
    return ReadMembersOf(*o.AddComponent<Label>(), entry, LabelSetters(), e);
}

// A click sends the named handler to a node of the same file (path from its root).
bool AddButton(Build& b, Object& o, const Json& entry, std::string& e)
{
    auto* button = o.AddComponent<Button>();
    std::map<std::string, Member> m;
    m["pressScale"] = [button](const Json& v, std::string& err) { return ReadFloat(v, "pressScale", button->pressScale, err); };
    m["interactable"] = [button](const Json& v, std::string& err) {
        return ReadBool(v, "interactable", button->interactable, err);
    };
    for (auto [key, color] : {std::pair<const char*, Color*>{"normalColor", &button->normalColor},
                              {"hoverColor", &button->hoverColor},
                              {"pressedColor", &button->pressedColor},
                              {"disabledColor", &button->disabledColor}})
        m[key] = [key, color](const Json& v, std::string& err) { return ReadColor(v, key, *color, err); };
    m["onClick"] = [&b, &o, button](const Json& v, std::string& err) {
        if (!v.is_array()) return Fail(err, "onClick", "is a list of {\"target\", \"handler\"}");
        for (const Json& call : v) {
            if (!call.is_object() || !call.contains("handler") || !call["handler"].is_string() ||
                (call.contains("target") && !call["target"].is_string()))
                return Fail(err, "onClick", "is a list of {\"target\", \"handler\"}");
            const std::string target = call.value("target", std::string());
            const std::string handler = call["handler"].get<std::string>();
            Build* build = &b;
            Object* self = &o;
            build->afterTree.push_back([build, self, button, target, handler](std::string& why) {
                Object* to = nullptr;
                if (build->scene) {
                    const std::string head = target.substr(0, target.find('/'));
                    const std::string rest = head.size() < target.size() ? target.substr(head.size() + 1) : "";
                    for (Object* r : build->roots)
                        if (r->name() == head) to = Resolve(*build, *r, rest, why);
                    if (!to && why.empty()) why = "no root \"" + head + "\" in the scene";
                } else {
                    to = Resolve(*build, build->root ? *build->root : *self, target, why);
                }
                if (!to) return false;
                const std::uint64_t id = to->id();
                button->AddOnClick([id, handler] {
                    Object* receiver = Object::FindById(id);
                    if (!receiver || !receiver->SendMessage(handler))
                        Log::Warning("button: nothing handles \"" + handler + "\"");
                });
                return true;
            });
        }
        return true;
    };
    return ReadMembers(entry, m, e);
}

const Setters<SpriteRenderer>& SpriteSetters()
{
    static const Setters<SpriteRenderer> m = [] {
        Setters<SpriteRenderer> t;
        t["sprite"] = [](SpriteRenderer& sprite, const Json& v, std::string& err) {
            std::string path;
            if (!ReadString(v, "sprite", path, err)) return false;
            sprite.SetSprite(path);
            return true;
        };
        t["sortingLayer"] = [](SpriteRenderer& sprite, const Json& v, std::string& err) {
            return ReadString(v, "sortingLayer", sprite.sortingLayerName, err);
        };
        t["order"] = [](SpriteRenderer& sprite, const Json& v, std::string& err) { return ReadInt(v, "order", sprite.sortingOrder, err); };
        t["pivot"] = [](SpriteRenderer& sprite, const Json& v, std::string& err) { return ReadVec2(v, "pivot", sprite.pivot, err); };
        t["size"] = [](SpriteRenderer& sprite, const Json& v, std::string& err) { return ReadVec2(v, "size", sprite.size, err); };
        t["flipX"] = [](SpriteRenderer& sprite, const Json& v, std::string& err) { return ReadBool(v, "flipX", sprite.flipX, err); };
        t["flipY"] = [](SpriteRenderer& sprite, const Json& v, std::string& err) { return ReadBool(v, "flipY", sprite.flipY, err); };
        t["color"] = [](SpriteRenderer& sprite, const Json& v, std::string& err) {
            Color c;
            if (!ReadColor(v, "color", c, err)) return false;
            sprite.SetColor(c);
            return true;
        };
        return t;
    }();
    return m;
}

bool AddSprite(Object& o, const Json& entry, std::string& e)
{
    return ReadMembersOf(*o.AddComponent<SpriteRenderer>(), entry, SpriteSetters(), e);
}

bool AddAnimator(Object& o, const Json& entry, std::string& e)
{
    auto* animator = o.AddComponent<Animator>();
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (it.key() == "type") continue;
        if (it.key() == "controller") {
            if (!it.value().is_object()) return Fail(e, "controller", "is an animator controller object");
            if (!animator->LoadParsed(it.value())) return Fail(e, "controller", "is not a valid controller (see the log)");
        } else if (it.key() == "resource") {
            if (!it.value().is_string()) return Fail(e, "resource", "is a resource path");
            if (!animator->LoadResource(it.value().get<std::string>()))
                return Fail(e, "resource", "names no valid controller (see the log)");
        } else {
            e = "unknown member \"" + it.key() + "\"";
            return false;
        }
    }
    return true;
}

bool AddBuiltIn(Build& b, Object& o, const std::string& type, const Json& entry, std::string& e, bool& known)
{
    known = true;
    if (type == "Image") return AddImage(o, entry, e);
    if (type == "Label") return AddLabel(o, entry, e);
    if (type == "Button") return AddButton(b, o, entry, e);
    if (type == "SpriteRenderer") return AddSprite(o, entry, e);
    if (type == "Animator") return AddAnimator(o, entry, e);
    if (type == "TouchBlocker") {
        static const Setters<TouchBlocker> setters = [] {
            Setters<TouchBlocker> t;
            AddWidgetSetters(t);
            return t;
        }();
        return ReadMembersOf(*o.AddComponent<TouchBlocker>(), entry, setters, e);
    }
    if (type == "BoxCollider2D") {
        auto* box = o.AddComponent<BoxCollider2D>();
        return ReadMembers(entry,
                           {{"size", [box](const Json& v, std::string& err) { return ReadVec2(v, "size", box->size, err); }},
                            {"offset", [box](const Json& v, std::string& err) { return ReadVec2(v, "offset", box->offset, err); }}},
                           e);
    }
    if (type == "CircleCollider2D") {
        auto* circle = o.AddComponent<CircleCollider2D>();
        return ReadMembers(
            entry,
            {{"radius", [circle](const Json& v, std::string& err) { return ReadFloat(v, "radius", circle->radius, err); }},
             {"offset", [circle](const Json& v, std::string& err) { return ReadVec2(v, "offset", circle->offset, err); }}},
            e);
    }
    if (type == "UiRoot") {
        int order = 0;
        // A template that may be built alone or inside another root's tree draws on its own
        // root only when it stands alone.
        bool topLevelOnly = false;
        if (!ReadMembers(
                entry,
                {{"sortingOrder", [&order](const Json& v, std::string& err) { return ReadInt(v, "sortingOrder", order, err); }},
                 {"topLevelOnly",
                  [&topLevelOnly](const Json& v, std::string& err) { return ReadBool(v, "topLevelOnly", topLevelOnly, err); }}},
                e))
            return false;
        if (!topLevelOnly || !o.transform.parent()) o.AddComponent<UiRoot>()->sortingOrder = order;
        return true;
    }
    if (type == "Panel") {
        auto* panel = o.AddComponent<Panel>();
        return ReadMembers(
            entry,
            {{"clipSize", [panel](const Json& v, std::string& err) { return ReadVec2(v, "clipSize", panel->clipSize, err); }},
             {"clipCenter", [panel](const Json& v, std::string& err) { return ReadVec2(v, "clipCenter", panel->clipCenter, err); }},
             {"clipOffset", [panel](const Json& v, std::string& err) { return ReadVec2(v, "clipOffset", panel->clipOffset, err); }}},
            e);
    }
    if (type == "Grid") {
        auto* grid = o.AddComponent<Grid>();
        return ReadMembers(
            entry,
            {{"vertical",
              [grid](const Json& v, std::string& err) {
                  bool vertical = false;
                  if (!ReadBool(v, "vertical", vertical, err)) return false;
                  grid->arrangement = vertical ? Grid::Arrangement::Vertical : Grid::Arrangement::Horizontal;
                  return true;
              }},
             {"cellSize", [grid](const Json& v, std::string& err) { return ReadVec2(v, "cellSize", grid->cellSize, err); }},
             {"maxPerLine", [grid](const Json& v, std::string& err) { return ReadInt(v, "maxPerLine", grid->maxPerLine, err); }},
             {"hideInactive", [grid](const Json& v, std::string& err) { return ReadBool(v, "hideInactive", grid->hideInactive, err); }}},
            e);
    }
    if (type == "ScrollView") {
        auto* scroll = o.AddComponent<ScrollView>();
        Build* build = &b;
        Object* self = &o;
        return ReadMembers(
            entry,
            {{"horizontal", [scroll](const Json& v, std::string& err) { return ReadBool(v, "horizontal", scroll->horizontal, err); }},
             {"vertical", [scroll](const Json& v, std::string& err) { return ReadBool(v, "vertical", scroll->vertical, err); }},
             {"contentSize", [scroll](const Json& v, std::string& err) { return ReadVec2(v, "contentSize", scroll->contentSize, err); }},
             {"content",
              [build, self, scroll](const Json& v, std::string& err) {
                  std::string path;
                  if (!ReadString(v, "content", path, err)) return false;
                  build->afterTree.push_back([build, self, scroll, path](std::string& why) {
                      scroll->content = Resolve(*build, *self, path, why);
                      return scroll->content != nullptr;
                  });
                  return true;
              }}},
            e);
    }
    if (type == "ProgressBar") {
        auto* bar = o.AddComponent<ProgressBar>();
        Build* build = &b;
        Object* self = &o;
        return ReadMembers(
            entry,
            {{"value",
              [bar](const Json& v, std::string& err) {
                  float value = 0;
                  if (!ReadFloat(v, "value", value, err)) return false;
                  bar->SetValue(value);
                  return true;
              }},
             {"foreground",
              [build, self, bar](const Json& v, std::string& err) {
                  std::string path;
                  if (!ReadString(v, "foreground", path, err)) return false;
                  build->afterTree.push_back([build, self, bar, path](std::string& why) {
                      Object* fg = Resolve(*build, *self, path, why);
                      bar->foreground = fg ? fg->GetComponent<Image>() : nullptr;
                      if (fg && !bar->foreground) why = "\"" + path + "\" has no Image";
                      return bar->foreground != nullptr;
                  });
                  return true;
              }}},
            e);
    }
    if (type == "Toggle") {
        auto* toggle = o.AddComponent<Toggle>();
        Build* build = &b;
        Object* self = &o;
        return ReadMembers(
            entry,
            {{"interactable", [toggle](const Json& v, std::string& err) { return ReadBool(v, "interactable", toggle->interactable, err); }},
             {"isOn",
              [toggle](const Json& v, std::string& err) {
                  bool on = false;
                  if (!ReadBool(v, "isOn", on, err)) return false;
                  toggle->SetIsOn(on, false);
                  return true;
              }},
             {"checkmark",
              [build, self, toggle](const Json& v, std::string& err) {
                  std::string path;
                  if (!ReadString(v, "checkmark", path, err)) return false;
                  build->afterTree.push_back([build, self, toggle, path](std::string& why) {
                      toggle->checkmark = Resolve(*build, *self, path, why);
                      return toggle->checkmark != nullptr;
                  });
                  return true;
              }}},
            e);
    }
    if (type == "Camera2D") {
        auto* camera = o.AddComponent<Camera2D>();
        return ReadMembers(
            entry,
            {{"orthographicSize",
              [camera](const Json& v, std::string& err) { return ReadFloat(v, "orthographicSize", camera->orthographicSize, err); }},
             {"backgroundColor",
              [camera](const Json& v, std::string& err) { return ReadColor(v, "backgroundColor", camera->backgroundColor, err); }}},
            e);
    }
    known = false;
    return false;
}

bool BuildNode(Build& b, const Json& node, Object* parent, Object*& made, std::string& e);

bool BuildChildren(Build& b, const Json& node, Object& o, std::string& e)
{
    if (!node.contains("children")) return true;
    if (!node["children"].is_array()) return Fail(e, "children", "is a list of nodes");
    for (const Json& child : node["children"]) {
        Object* ignored = nullptr;
        if (!BuildNode(b, child, &o, ignored, e)) return false;
    }
    return true;
}

bool ApplyNode(Build& b, const Json& node, Object& o, std::string& e)
{
    static const std::set<std::string> keys = {"name",     "tag",        "layer",     "active",   "position",
                                               "scale",    "rotation",   "components", "children", "template",
                                               "dontDestroyOnLoad", "optional"};
    for (auto it = node.begin(); it != node.end(); ++it)
        if (!keys.count(it.key())) return Fail(e, it.key(), "is not a member of a node");
    if (node.contains("tag")) {
        std::string tag;
        if (!ReadString(node["tag"], "tag", tag, e)) return false;
        o.SetTag(tag);
    }
    if (node.contains("layer")) {
        std::string layer;
        if (!ReadString(node["layer"], "layer", layer, e)) return false;
        o.SetLayer(layer);
    }
    if (node.contains("position") && !ReadVec3(node["position"], "position", o.transform.localPosition, e)) return false;
    if (node.contains("scale")) {
        Vec3 scale = o.transform.localScale;
        if (!ReadVec3(node["scale"], "scale", scale, e)) return false;
        o.transform.localScale = scale;
    }
    if (node.contains("rotation") && !ReadFloat(node["rotation"], "rotation", o.transform.localRotation, e)) return false;
    if (node.contains("components")) {
        if (!node["components"].is_array()) return Fail(e, "components", "is a list");
        for (const Json& entry : node["components"]) {
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
                return Fail(e, "components", "entries need a \"type\"");
            const std::string type = entry["type"].get<std::string>();
            std::string why;
            bool known = false;
            b.context = "node \"" + NodePath(o, nullptr) + "\": " + type + ": ";
            bool ok = AddBuiltIn(b, o, type, entry, why, known);
            if (!known) {
                auto f = Factories().find(type);
                if (f == Factories().end()) {
                    e = "unknown component \"" + type + "\"";
                    return false;
                }
                ok = f->second(o, entry, why);
            }
            if (!ok) {
                e = type + ": " + why;
                return false;
            }
        }
    }
    if (!BuildChildren(b, node, o, e)) return false;
    if (node.contains("active")) {
        bool active = true;
        if (!ReadBool(node["active"], "active", active, e)) return false;
        if (!active) o.SetActive(false);
    }
    if (node.contains("dontDestroyOnLoad")) {
        bool keep = false;
        if (!ReadBool(node["dontDestroyOnLoad"], "dontDestroyOnLoad", keep, e)) return false;
        if (keep) Object::DontDestroyOnLoad(&o);
    }
    return true;
}

bool BuildNode(Build& b, const Json& node, Object* parent, Object*& made, std::string& e)
{
    if (!node.is_object()) {
        e = "a node is an object";
        return false;
    }
    std::string name;
    if (node.contains("name") && !ReadString(node["name"], "name", name, e)) return false;
    Object* o = nullptr;
    if (node.contains("template")) {
        std::string path;
        if (!ReadString(node["template"], "template", path, e)) return false;
        // An optional template another part of the game may not provide: a plain node stands in.
        bool optional = false;
        if (node.contains("optional") && !ReadBool(node["optional"], "optional", optional, e)) return false;
        if (optional && name.empty()) {
            e = "an optional template needs a \"name\"";
            return false;
        }
        if (++b.depth > 16) {
            e = "templates nest deeper than 16 (a template that contains itself?)";
            return false;
        }
        if (optional && !Templates::Has(path)) {
            o = Object::Create(name, parent);
        } else {
            o = Templates::Instantiate(path, parent);
        }
        --b.depth;
        if (!o) {
            e = "template \"" + path + "\" could not be built";
            return false;
        }
        if (!name.empty()) o->SetName(name);
    } else {
        if (name.empty() && !b.root) name = b.rootName;
        if (name.empty()) {
            e = "a node needs a \"name\"";
            return false;
        }
        o = Object::Create(name, parent);
    }
    if (!b.root) b.root = o;
    if (b.scene && !parent) b.roots.push_back(o);
    made = o;
    std::string why;
    if (!ApplyNode(b, node, *o, why)) {
        // The innermost node names the place; outer ones only pass it on.
        e = why.rfind("node \"", 0) == 0 ? why : "node \"" + NodePath(*o, nullptr) + "\": " + why;
        return false;
    }
    return true;
}

// A parsed file is kept while the file stays the same (its time and size): areas
// instantiate the same small templates many times a scene.
std::shared_ptr<const Json> ReadFile(const std::string& resourcePath, std::string& e)
{
    namespace fs = std::filesystem;
    struct Parsed {
        std::string file;
        fs::file_time_type time;
        std::uintmax_t size = 0;
        std::shared_ptr<const Json> tree;
    };
    static std::map<std::string, Parsed> cache;
    if (!Resources::IsSafePath(resourcePath)) {
        e = "not a resource path";
        return nullptr;
    }
    std::error_code ec;
    auto it = cache.find(resourcePath);
    if (it != cache.end() && it->second.file.rfind(Resources::DataFolder(), 0) == 0) {
        const auto time = fs::last_write_time(it->second.file, ec);
        const auto size = ec ? 0 : fs::file_size(it->second.file, ec);
        if (!ec && time == it->second.time && size == it->second.size) return it->second.tree;
    }
    const std::string file = Resources::Resolve(resourcePath + kExtension, {""});
    auto text = file.empty() ? std::nullopt : Resources::LoadText(resourcePath + kExtension);
    if (!text) {
        e = "no file " + resourcePath + kExtension;
        return nullptr;
    }
    Json j = Json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        e = "not valid JSON";
        return nullptr;
    }
    auto tree = std::make_shared<const Json>(std::move(j));
    const auto time = fs::last_write_time(file, ec);
    const auto size = ec ? 0 : fs::file_size(file, ec);
    if (!ec) cache[resourcePath] = Parsed{file, time, size, tree};
    return tree;
}

bool Report(const std::string& resourcePath, const std::string& why, std::string* error)
{
    const std::string message = "layout \"" + resourcePath + "\": " + why;
    Log::Error(message);
    if (error) *error = message;
    return false;
}

bool Finish(Build& b, std::string& e)
{
    for (auto& step : b.afterTree)
        if (!step(e)) return false;
    return true;
}

} // namespace

void Layout::RegisterComponent(const std::string& type, Factory factory) { Factories()[type] = std::move(factory); }

bool Layout::HasComponentType(const std::string& type) { return Factories().count(type) > 0; }

void Layout::AfterTree(Link link)
{
    if (Building().empty()) {
        std::string why;
        if (!link(why)) Log::Error("layout link outside a build: " + why);
        return;
    }
    Build& b = *Building().back();
    b.afterTree.push_back([link = std::move(link), context = b.context](std::string& error) {
        if (link(error)) return true;
        error = context + error;
        return false;
    });
}

Object* Layout::FindNode(Object& from, const std::string& path, std::string& error)
{
    Transform* t = path.empty() ? &from.transform : from.transform.Find(path);
    if (!t) {
        error = "no node \"" + path + "\" below \"" + from.name() + "\"";
        return nullptr;
    }
    return &t->gameObject();
}

bool Layout::ReadSettings(const Json& entry, const std::map<std::string, Member>& members, std::string& error)
{
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (it.key() == "type") continue;
        auto m = members.find(it.key());
        if (m == members.end()) {
            error = "unknown member \"" + it.key() + "\"";
            return false;
        }
        std::string why;
        if (!m->second(it.value(), why)) {
            error = "\"" + it.key() + "\" " + why;
            return false;
        }
    }
    return true;
}

Layout::Member Layout::Text(std::string& out)
{
    return [&out](const Json& value, std::string& error) {
        if (!value.is_string()) return error = "is a text", false;
        out = value.get<std::string>();
        return true;
    };
}

Layout::Member Layout::Texts(std::vector<std::string>& out)
{
    return [&out](const Json& value, std::string& error) {
        if (!IsTextList(value)) return error = "is a list of texts", false;
        out = TextList(value);
        return true;
    };
}

bool Layout::IsText(const Json& value) { return value.is_string(); }

bool Layout::IsTextList(const Json& value)
{
    return value.is_array() && std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_string(); });
}

std::vector<std::string> Layout::TextList(const Json& value)
{
    if (value.is_string()) return {value.get<std::string>()};
    std::vector<std::string> out;
    for (const Json& v : value) out.push_back(v.get<std::string>());
    return out;
}

bool Layout::ReadColor(const Json& value, const std::string& key, Color& out, std::string& error)
{
    return engine::ReadColor(value, key, out, error);
}

bool Layout::Exists(const std::string& resourcePath)
{
    return Resources::IsSafePath(resourcePath) && Resources::Exists(resourcePath + kExtension, {""});
}

Object* Layout::Instantiate(const std::string& resourcePath, Object* parent, std::string* error)
{
    std::string why;
    auto file = ReadFile(resourcePath, why);
    if (!file) {
        Report(resourcePath, why, error);
        return nullptr;
    }
    World::BuildScope scope;
    Build b;
    Current current(b);
    b.file = resourcePath;
    const auto slash = resourcePath.rfind('/');
    b.rootName = slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
    Object* made = nullptr;
    if (!BuildNode(b, *file, parent, made, why) || !Finish(b, why)) {
        if (made) Object::Destroy(made);
        Report(resourcePath, why, error);
        return nullptr;
    }
    return made;
}

bool Layout::BuildInto(const std::string& resourcePath, Object& root, std::string* error)
{
    std::string why;
    auto file = ReadFile(resourcePath, why);
    if (!file) return Report(resourcePath, why, error);
    if (!file->is_object()) return Report(resourcePath, "a node is an object", error);
    if (file->contains("template")) return Report(resourcePath, "a file built onto an object cannot be a template", error);
    World::BuildScope scope;
    Build b;
    b.file = resourcePath;
    b.root = &root;
    const std::size_t components = root.components().size();
    const std::size_t children = root.transform.children().size();
    Json node = *file;
    node.erase("name");
    if (!ApplyNode(b, node, root, why) || !Finish(b, why)) {
        std::vector<Component*> added;
        for (std::size_t i = components; i < root.components().size(); ++i) added.push_back(root.components()[i].get());
        for (Component* c : added) Object::Destroy(c);
        std::vector<Object*> made;
        for (std::size_t i = children; i < root.transform.children().size(); ++i)
            made.push_back(&root.transform.children()[i]->gameObject());
        for (Object* o : made) Object::Destroy(o);
        if (why.rfind("node \"", 0) != 0) why = "node \"" + NodePath(root, nullptr) + "\": " + why;
        return Report(resourcePath, why, error);
    }
    return true;
}

bool Layout::BuildScene(const std::string& resourcePath, std::string* error)
{
    std::string why;
    auto file = ReadFile(resourcePath, why);
    if (!file) return Report(resourcePath, why, error);
    if (!file->is_object() || !file->contains("roots") || !(*file)["roots"].is_array())
        return Report(resourcePath, "a scene file is {\"roots\": [node, ...]}", error);
    World::BuildScope scope;
    Build b;
    Current current(b);
    b.file = resourcePath;
    b.scene = true;
    bool ok = true;
    for (const Json& node : (*file)["roots"]) {
        b.root = nullptr;
        Object* root = nullptr;
        if (!BuildNode(b, node, nullptr, root, why)) {
            if (root && (b.roots.empty() || b.roots.back() != root)) b.roots.push_back(root);
            ok = false;
            break;
        }
    }
    if (ok) ok = Finish(b, why);
    if (!ok) {
        for (Object* o : b.roots) Object::Destroy(o);
        return Report(resourcePath, why, error);
    }
    return true;
}

bool Layout::Check(const std::string& resourcePath, std::string* error)
{
    std::string why;
    auto file = ReadFile(resourcePath, why);
    if (!file) return Report(resourcePath, why, error);
    const bool scene = file->is_object() && file->contains("roots");
    Object* scratch = Object::Create("LayoutCheck");
    bool ok = true;
    if (scene) {
        Build b;
        Current current(b);
        b.file = resourcePath;
        b.scene = true;
        for (const Json& node : (*file)["roots"]) {
            b.root = nullptr;
            Object* root = nullptr;
            if (!BuildNode(b, node, scratch, root, why)) {
                ok = false;
                break;
            }
            b.roots.push_back(root);
        }
        if (ok) ok = Finish(b, why);
        if (!ok) Report(resourcePath, why, error);
    } else {
        ok = Instantiate(resourcePath, scratch, error) != nullptr;
    }
    Object::Destroy(scratch);
    return ok;
}

std::vector<std::string> Layout::Files()
{
    std::vector<std::string> out;
    namespace fs = std::filesystem;
    const fs::path root = Resources::DataFolder();
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::string ext = kExtension;
        if (!it->is_regular_file() || name.size() <= ext.size() || name.compare(name.size() - ext.size(), ext.size(), ext) != 0)
            continue;
        std::string rel = fs::relative(it->path(), root, ec).generic_string();
        out.push_back(rel.substr(0, rel.size() - ext.size()));
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace engine
