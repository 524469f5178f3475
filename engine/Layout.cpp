/*
 * Builds object trees from JSON layout files in two stages. ReadFile parses a file and Compile
 * turns it into a Plan of checked values, which is cached; RunNode and RunApply then carry the
 * plan out. Links between nodes queue in Build::afterTree, and Finish runs them once the tree
 * stands. A fault found while compiling stays in the plan and surfaces when the build gets to its
 * place. Instantiate, BuildInto and BuildScene destroy what they made when a step fails. The
 * cache, the factories and the build stack are shared and unlocked, so builds belong on one
 * thread.
 */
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
#include "engine/FileSystem.h"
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

// A static inside the function, so that a registration made while other files initialise their
// globals still finds the map constructed.
std::map<std::string, Layout::Factory>& Factories()
{
    static std::map<std::string, Layout::Factory> factories;
    return factories;
}

// What the build of one file needs to say where it failed and to finish cross references.
struct Build {
    std::string file;
    std::string rootName;  // a template's root is named after its path unless it says otherwise
    // The first object RunNode makes, or the object BuildInto was given. Click targets outside a
    // scene are looked up from here.
    Object* root = nullptr;
    // Run by Finish in the order they were queued. A step returns false with a reason. The
    // pointers it captured must still be good then, so nothing made by the build may be destroyed
    // before Finish.
    std::vector<std::function<bool(std::string&)>> afterTree;
    // A scene's roots: paths in it start with a root's name.
    bool scene = false;
    // Used to look up click targets by root name and to destroy the roots when the scene fails.
    std::vector<Object*> roots;
    int depth = 0;
    // The node and component whose factory runs, to name them when a link fails.
    Object* contextObject = nullptr;
    // Points into the plan and is read only while contextObject is set.
    const std::string* contextType = nullptr;
};

// The builds under way, innermost last (a template built inside another file).
std::vector<Build*>& Building()
{
    static std::vector<Build*> builds;
    return builds;
}

// Keeps a build on the stack for its own lifetime, so that AfterTree, called from a component
// factory, finds the build it belongs to. Popping in the destructor covers the early returns.
struct Current {
    explicit Current(Build& b) { Building().push_back(&b); }
    ~Current() { Building().pop_back(); }
    Current(const Current&) = delete;
    Current& operator=(const Current&) = delete;
};

// Joins the names from the topmost parent down to o, as in "Hud/Shop/Buy". The walk ends before
// stop, whose name is left out; with null it goes up to the object that has no parent.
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
    // 3 passes but 3.0 does not, because the parser stores the latter as a float.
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
    // With two numbers out.z keeps the value it came with. CompileVec3 notes which form it was.
    out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : out.z};
    return true;
}

// Gives -1 for any other character; the caller tests for that before it combines two digits.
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
        // Alpha may be left out and is then 1. The first loop refuses unknown names and
        // non-numbers; the second checks the range and that r, g and b are all there.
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
        // Checked ahead of the loop, so that s[i + 2] stays inside the text for the last pair.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return Fail(e, key, expected);
        int v[4] = {0, 0, 0, 255};
        // Each turn reads the two digits after i: in "#ff8000" i = 0, 2, 4 reads ff, 80, 00 and
        // gives 255, 128, 0, while v[3] stays 255.
        for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
            const int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
            if (hi < 0 || lo < 0) return Fail(e, key, expected);
            v[i / 2] = hi * 16 + lo;
        }
        out = Color::Rgb255(v[0], v[1], v[2], v[3]);
        return true;
    }
    if (!j.is_array() || j.size() < 3 || j.size() > 4) return Fail(e, key, expected);
    // A list of three leaves alpha at 255.
    int v[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number_integer() || j[i].get<int>() < 0 || j[i].get<int>() > 255) return Fail(e, key, expected);
        v[i] = j[i].get<int>();
    }
    out = Color::Rgb255(v[0], v[1], v[2], v[3]);
    return true;
}

// A path below the file's root, resolved once the whole tree exists.
Object* Resolve(Object& from, const std::string& path, std::string& e)
{
    // An empty path is the starting node itself, so a link can name its own node.
    Transform* t = path.empty() ? &from.transform : from.transform.Find(path);
    if (!t) {
        e = "no node \"" + path + "\" below \"" + from.name() + "\"";
        return nullptr;
    }
    return &t->gameObject();
}

// --- the build plan: a file is read once into steps whose values are already checked and
// converted; building runs the steps. A fault found while reading is kept at its place in
// the plan, so the build stops there with the message the tree walk gave.

// One member of a built-in component, applied to the new component.
using Apply = std::function<void(Build&, Object&, Component&)>;
// Reads a member's value into its Apply; false with a reason.
using Rule = std::function<bool(const Json&, std::string&, Apply&)>;
using Rules = std::map<std::string, Rule, std::less<>>;

// The signature shared by the Read functions above, which lets Field and Call take one as an
// argument.
template <typename V> using Reader = bool (*)(const Json&, const std::string&, V&, std::string&);

// The reader runs once, when the file is compiled; the Apply holds the converted value, so each
// object built from the plan costs just an assignment. T is the class that declares the field,
// such as Widget for &Widget::size. The cast is unchecked, so a rule must only be listed for
// components derived from T.
template <typename T, typename V> Rule Field(const char* key, V T::*field, Reader<V> read)
{
    return [key, field, read](const Json& v, std::string& e, Apply& out) {
        V value{};
        if (!read(v, key, value, e)) return false;
        out = [field, value](Build&, Object&, Component& c) { static_cast<T&>(c).*field = value; };
        return true;
    };
}

// For members that have to go through a setter or a conversion instead of a plain field. Callers
// spell out T and V, because a lambda turns into the function pointer only when its exact type is
// known.
template <typename T, typename V> Rule Call(const char* key, Reader<V> read, void (*set)(T&, const V&))
{
    return [key, read, set](const Json& v, std::string& e, Apply& out) {
        V value{};
        if (!read(v, key, value, e)) return false;
        out = [set, value](Build&, Object&, Component& c) { set(static_cast<T&>(c), value); };
        return true;
    };
}

// A member naming a node of the file, below the component's own node.
template <typename T> Rule Link(const char* key, bool (*link)(T&, Object& self, const std::string& path, std::string& why))
{
    // The value's type is checked at compile time, but the node is looked up in Finish: children
    // are made after their parent's components, so the path could not be followed yet when the
    // Apply runs.
    return [key, link](const Json& v, std::string& e, Apply& out) {
        std::string path;
        if (!ReadString(v, key, path, e)) return false;
        out = [link, path](Build& b, Object& o, Component& c) {
            T* target = &static_cast<T&>(c);
            Object* self = &o;
            b.afterTree.push_back([link, target, self, path](std::string& why) { return link(*target, *self, path, why); });
        };
        return true;
    };
}

// A value that is no text and a name missing from the map give the same message, so expected has
// to list every name.
template <typename V> bool CompileEnum(const Json& v, const char* key, const std::map<std::string, V>& names,
                                       const char* expected, V& out, std::string& e)
{
    if (!v.is_string()) return Fail(e, key, expected);
    auto it = names.find(v.get<std::string>());
    if (it == names.end()) return Fail(e, key, expected);
    out = it->second;
    return true;
}

// Every member of the entry but "type" must be known to the component.
bool CompileMembers(const Json& entry, const Rules& rules, std::vector<Apply>& out, std::string& e)
{
    // The parsed object keeps its keys sorted, so members are checked and later applied in
    // alphabetical order, not in the order of the file. Reading ends at the first fault.
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (it.key() == "type") continue;
        auto m = rules.find(it.key());
        if (m == rules.end()) {
            e = "unknown member \"" + it.key() + "\"";
            return false;
        }
        Apply apply;
        if (!m->second(it.value(), e, apply)) return false;
        out.push_back(std::move(apply));
    }
    return true;
}

// W matters for the colour alone, whose setter is called on the component's own class; the other
// rules write fields that Widget declares.
template <typename W> void AddWidgetRules(Rules& r)
{
    r["size"] = Field("size", &Widget::size, ReadVec2);
    r["pivot"] = Field("pivot", &Widget::pivot, ReadVec2);
    r["depth"] = Field("depth", &Widget::depth, ReadInt);
    r["raycastTarget"] = Field("raycastTarget", &Widget::raycastTarget, ReadBool);
    r["color"] = Call<W, Color>("color", ReadColor, [](W& w, const Color& c) { w.SetColor(c); });
}

Rules ImageRules()
{
    Rules r;
    AddWidgetRules<Image>(r);
    r["sprite"] = Call<Image, std::string>("sprite", ReadString, [](Image& i, const std::string& s) { i.SetSprite(s); });
    // The file's true or false picks one of the two types. Without it the fill members are stored
    // but not shown, since Image::Draw ignores them for Simple.
    r["filled"] = Call<Image, bool>("filled", ReadBool, [](Image& i, const bool& filled) {
        i.type = filled ? Image::Type::Filled : Image::Type::Simple;
    });
    // Written out by hand because the value is a name for an enum, which the shared readers do not
    // cover. The map is static, so it is made once.
    r["fillMethod"] = [](const Json& v, std::string& e, Apply& out) {
        static const std::map<std::string, Image::FillMethod> methods = {{"horizontal", Image::FillMethod::Horizontal},
                                                                          {"vertical", Image::FillMethod::Vertical},
                                                                          {"radial360", Image::FillMethod::Radial360}};
        Image::FillMethod method{};
        if (!CompileEnum(v, "fillMethod", methods, "is \"horizontal\", \"vertical\" or \"radial360\"", method, e)) return false;
        out = [method](Build&, Object&, Component& c) { static_cast<Image&>(c).fillMethod = method; };
        return true;
    };
    r["fillOrigin"] = Field("fillOrigin", &Image::fillOrigin, ReadInt);
    r["fillClockwise"] = Field("fillClockwise", &Image::fillClockwise, ReadBool);
    r["fillAmount"] = Field("fillAmount", &Image::fillAmount, ReadFloat);
    return r;
}

Rules LabelRules()
{
    Rules r;
    AddWidgetRules<Label>(r);
    r["text"] = Field("text", &Label::text, ReadString);
    r["fontSize"] = Field("fontSize", &Label::fontSize, ReadInt);
    r["bold"] = Field("bold", &Label::bold, ReadBool);
    r["wrap"] = Field("wrap", &Label::wrapWidth, ReadInt);
    r["align"] = [](const Json& v, std::string& e, Apply& out) {
        static const std::map<std::string, TextAlign> aligns = {
            {"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}};
        TextAlign align{};
        if (!CompileEnum(v, "align", aligns, "is \"left\", \"center\" or \"right\"", align, e)) return false;
        out = [align](Build&, Object&, Component& c) { static_cast<Label&>(c).alignment = align; };
        return true;
    };
    return r;
}

// A click sends the named handler to a node of the same file (path from its root).
void LinkClick(Build& b, Object& o, Button& button, const std::string& target, const std::string& handler)
{
    // The step keeps the addresses of the build, the node and the button. That holds because
    // Finish runs it while the Build is still in scope.
    Build* build = &b;
    Object* self = &o;
    Button* clicked = &button;
    build->afterTree.push_back([build, self, clicked, target, handler](std::string& why) {
        Object* to = nullptr;
        if (build->scene) {
            // "Hud/Shop/Buy" splits into head "Hud" and rest "Shop/Buy". For plain "Hud" the rest
            // is empty, and Resolve then returns the root itself.
            const std::string head = target.substr(0, target.find('/'));
            const std::string rest = head.size() < target.size() ? target.substr(head.size() + 1) : "";
            for (Object* r : build->roots)
                if (r->name() == head) to = Resolve(*r, rest, why);
            // When the root was found but the path below it was not, Resolve has already given the
            // reason, which must not be overwritten.
            if (!to && why.empty()) why = "no root \"" + head + "\" in the scene";
        } else {
            // The path starts at the file's root, not at the button's own node.
            to = Resolve(build->root ? *build->root : *self, target, why);
        }
        if (!to) return false;
        // The click keeps the id and not the pointer, so a receiver destroyed in the meantime is
        // looked up, found missing and logged.
        const std::uint64_t id = to->id();
        clicked->AddOnClick([id, handler] {
            Object* receiver = Object::FindById(id);
            if (!receiver || !receiver->SendMessage(handler)) Log::Warning("button: nothing handles \"" + handler + "\"");
        });
        return true;
    });
}

Rules ButtonRules()
{
    Rules r;
    r["pressScale"] = Field("pressScale", &Button::pressScale, ReadFloat);
    r["interactable"] = Field("interactable", &Button::interactable, ReadBool);
    r["normalColor"] = Field("normalColor", &Button::normalColor, ReadColor);
    r["hoverColor"] = Field("hoverColor", &Button::hoverColor, ReadColor);
    r["pressedColor"] = Field("pressedColor", &Button::pressedColor, ReadColor);
    r["disabledColor"] = Field("disabledColor", &Button::disabledColor, ReadColor);
    // The handler is required and the target is optional; left out, it becomes an empty path,
    // which outside a scene means the file's root. One bad entry fails the whole list.
    r["onClick"] = [](const Json& v, std::string& e, Apply& out) {
        if (!v.is_array()) return Fail(e, "onClick", "is a list of {\"target\", \"handler\"}");
        std::vector<std::pair<std::string, std::string>> calls;
        for (const Json& call : v) {
            if (!call.is_object() || !call.contains("handler") || !call["handler"].is_string() ||
                (call.contains("target") && !call["target"].is_string()))
                return Fail(e, "onClick", "is a list of {\"target\", \"handler\"}");
            calls.emplace_back(call.value("target", std::string()), call["handler"].get<std::string>());
        }
        out = [calls](Build& b, Object& o, Component& c) {
            for (const auto& [target, handler] : calls) LinkClick(b, o, static_cast<Button&>(c), target, handler);
        };
        return true;
    };
    return r;
}

Rules SpriteRules()
{
    Rules r;
    r["sprite"] = Call<SpriteRenderer, std::string>("sprite", ReadString,
                                                    [](SpriteRenderer& s, const std::string& path) { s.SetSprite(path); });
    r["sortingLayer"] = Field("sortingLayer", &SpriteRenderer::sortingLayerName, ReadString);
    r["order"] = Field("order", &SpriteRenderer::sortingOrder, ReadInt);
    r["pivot"] = Field("pivot", &SpriteRenderer::pivot, ReadVec2);
    r["size"] = Field("size", &SpriteRenderer::size, ReadVec2);
    r["flipX"] = Field("flipX", &SpriteRenderer::flipX, ReadBool);
    r["flipY"] = Field("flipY", &SpriteRenderer::flipY, ReadBool);
    r["color"] = Call<SpriteRenderer, Color>("color", ReadColor, [](SpriteRenderer& s, const Color& c) { s.SetColor(c); });
    return r;
}

Rules TouchBlockerRules()
{
    Rules r;
    AddWidgetRules<TouchBlocker>(r);
    return r;
}

Rules BoxRules()
{
    Rules r;
    r["size"] = Field("size", &BoxCollider2D::size, ReadVec2);
    r["offset"] = Field("offset", &Collider::offset, ReadVec2);
    return r;
}

Rules CircleRules()
{
    Rules r;
    r["radius"] = Field("radius", &CircleCollider2D::radius, ReadFloat);
    r["offset"] = Field("offset", &Collider::offset, ReadVec2);
    return r;
}

Rules PanelRules()
{
    Rules r;
    r["clipSize"] = Field("clipSize", &Panel::clipSize, ReadVec2);
    r["clipCenter"] = Field("clipCenter", &Panel::clipCenter, ReadVec2);
    r["clipOffset"] = Field("clipOffset", &Panel::clipOffset, ReadVec2);
    return r;
}

// These rules only store values. The cells are placed later, when Grid::Start calls Reposition.
Rules GridRules()
{
    Rules r;
    r["vertical"] = Call<Grid, bool>("vertical", ReadBool, [](Grid& g, const bool& vertical) {
        g.arrangement = vertical ? Grid::Arrangement::Vertical : Grid::Arrangement::Horizontal;
    });
    r["cellSize"] = Field("cellSize", &Grid::cellSize, ReadVec2);
    r["maxPerLine"] = Field("maxPerLine", &Grid::maxPerLine, ReadInt);
    r["hideInactive"] = Field("hideInactive", &Grid::hideInactive, ReadBool);
    return r;
}

Rules ScrollRules()
{
    Rules r;
    r["horizontal"] = Field("horizontal", &ScrollView::horizontal, ReadBool);
    r["vertical"] = Field("vertical", &ScrollView::vertical, ReadBool);
    r["contentSize"] = Field("contentSize", &ScrollView::contentSize, ReadVec2);
    // A path that leads nowhere leaves content null and fails the build with the reason from
    // Resolve.
    r["content"] = Link<ScrollView>("content", [](ScrollView& scroll, Object& self, const std::string& path, std::string& why) {
        scroll.content = Resolve(self, path, why);
        return scroll.content != nullptr;
    });
    return r;
}

Rules ProgressRules()
{
    Rules r;
    r["value"] = Call<ProgressBar, float>("value", ReadFloat, [](ProgressBar& bar, const float& value) { bar.SetValue(value); });
    // Fails in two ways: the node is missing, which Resolve explains, or it has no Image, which is
    // named here. As links run after the tree is complete, the order of nodes and components in
    // the file does not matter.
    r["foreground"] = Link<ProgressBar>("foreground", [](ProgressBar& bar, Object& self, const std::string& path, std::string& why) {
        Object* fg = Resolve(self, path, why);
        bar.foreground = fg ? fg->GetComponent<Image>() : nullptr;
        if (fg && !bar.foreground) why = "\"" + path + "\" has no Image";
        return bar.foreground != nullptr;
    });
    return r;
}

Rules ToggleRules()
{
    Rules r;
    r["interactable"] = Field("interactable", &Toggle::interactable, ReadBool);
    r["isOn"] = Call<Toggle, bool>("isOn", ReadBool, [](Toggle& toggle, const bool& on) { toggle.SetIsOn(on, false); });
    r["checkmark"] = Link<Toggle>("checkmark", [](Toggle& toggle, Object& self, const std::string& path, std::string& why) {
        toggle.checkmark = Resolve(self, path, why);
        return toggle.checkmark != nullptr;
    });
    return r;
}

Rules CameraRules()
{
    Rules r;
    r["orthographicSize"] = Field("orthographicSize", &Camera2D::orthographicSize, ReadFloat);
    r["backgroundColor"] = Field("backgroundColor", &Camera2D::backgroundColor, ReadColor);
    return r;
}

// An animator's members in order: a controller read once where it can be, else read
// again on each build (as a resource always is, from its own cache); a fault found while
// reading stops the build after what comes before it.
struct AnimatorStep {
    // Controller uses the member controller and Parsed uses parsed; Resource and Fail both use
    // text.
    enum class Kind { Controller, Parsed, Resource, Fail };
    Kind kind;
    std::shared_ptr<const Animator::Controller> controller;
    // Points into the tree held by the Plan, so it is good for as long as the plan lives.
    const Json* parsed = nullptr;
    std::string text;  // the resource path or the fault
};

// A fault also goes into the list as its last step, so a caller may ignore the result: RunAnimator
// reports the fault when it gets there, after the steps ahead of it have run.
bool CompileAnimator(const Json& entry, std::vector<AnimatorStep>& out)
{
    using Kind = AnimatorStep::Kind;
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (it.key() == "type") continue;
        std::string why;
        if (it.key() == "controller") {
            if (!it.value().is_object()) {
                Fail(why, "controller", "is an animator controller object");
            } else {
                auto controller = Animator::ReadController(it.value());
                // A null from ReadController is not a fault yet. The parsed object is kept
                // instead, and LoadParsed tries it on each build, where a failure stops that
                // build.
                out.push_back({controller ? Kind::Controller : Kind::Parsed, controller, &it.value(), {}});
                continue;
            }
        } else if (it.key() == "resource") {
            if (!it.value().is_string()) {
                Fail(why, "resource", "is a resource path");
            } else {
                out.push_back({Kind::Resource, nullptr, nullptr, it.value().get<std::string>()});
                continue;
            }
        } else {
            why = "unknown member \"" + it.key() + "\"";
        }
        out.push_back({Kind::Fail, nullptr, nullptr, why});
        return false;
    }
    return true;
}

// The Animator is added before the first step, so even a list holding just a fault leaves one on
// the object, to be removed by the caller's clean-up.
bool RunAnimator(Object& o, const std::vector<AnimatorStep>& steps, std::string& e)
{
    auto* animator = o.AddComponent<Animator>();
    for (const AnimatorStep& step : steps) {
        switch (step.kind) {
        case AnimatorStep::Kind::Controller:
            animator->Load(*step.controller);
            break;
        case AnimatorStep::Kind::Parsed:
            if (!animator->LoadParsed(*step.parsed)) return Fail(e, "controller", "is not a valid controller (see the log)");
            break;
        case AnimatorStep::Kind::Resource:
            if (!animator->LoadResource(step.text)) return Fail(e, "resource", "names no valid controller (see the log)");
            break;
        case AnimatorStep::Kind::Fail:
            e = step.text;
            return false;
        }
    }
    return true;
}

// An engine component kind: how to add it and the members it reads.
struct BuiltIn {
    // RunApply calls this first and then runs the rules' results on the component it returns.
    Component* (*add)(Object&);
    Rules rules;
};

// Gives the AddComponent calls for different types one plain function type, so that the table can
// hold them.
template <typename T> Component* AddOf(Object& o) { return o.AddComponent<T>(); }

// Made on first use and then shared by all compiled files. CompileComponent looks here before it
// considers a factory, so a factory registered under one of these names is not reached from a
// layout file.
const std::map<std::string, BuiltIn, std::less<>>& BuiltIns()
{
    static const std::map<std::string, BuiltIn, std::less<>> kinds = {
        {"Image", {AddOf<Image>, ImageRules()}},
        {"Label", {AddOf<Label>, LabelRules()}},
        {"Button", {AddOf<Button>, ButtonRules()}},
        {"SpriteRenderer", {AddOf<SpriteRenderer>, SpriteRules()}},
        {"TouchBlocker", {AddOf<TouchBlocker>, TouchBlockerRules()}},
        {"BoxCollider2D", {AddOf<BoxCollider2D>, BoxRules()}},
        {"CircleCollider2D", {AddOf<CircleCollider2D>, CircleRules()}},
        {"Panel", {AddOf<Panel>, PanelRules()}},
        {"Grid", {AddOf<Grid>, GridRules()}},
        {"ScrollView", {AddOf<ScrollView>, ScrollRules()}},
        {"ProgressBar", {AddOf<ProgressBar>, ProgressRules()}},
        {"Toggle", {AddOf<Toggle>, ToggleRules()}},
        {"Camera2D", {AddOf<Camera2D>, CameraRules()}},
    };
    return kinds;
}

struct ComponentStep {
    enum class Kind { BuiltIn, UiRoot, Animator, Behaviour };
    // Behaviour is what remains for a type that CompileComponent does not know. Whether a factory
    // for it exists is asked only when the plan runs, so it may be registered after the file was
    // read.
    Kind kind = Kind::Behaviour;
    std::string type;
    const Json* entry = nullptr;  // in the cached tree, for Animator and behaviour factories
    // Set together with applies for the BuiltIn kind; the other kinds leave it null.
    Component* (*add)(Object&) = nullptr;
    std::vector<Apply> applies;
    std::vector<AnimatorStep> animator;
    // Read for UiRoot alone, where it becomes the component's sortingOrder.
    int order = 0;
    // A template that may be built alone or inside another root's tree draws on its own
    // root only when it stands alone.
    bool topLevelOnly = false;
};

// One node of the file with its values checked and converted, ready to be built any number of
// times. The has flags tell a member that was given from one left out, so that building leaves the
// object's own value alone in the second case.
struct NodePlan {
    // What comes before the object exists; a fault there builds nothing of the node.
    std::string name;
    bool isTemplate = false;
    bool optional = false;
    std::string templatePath;
    // Kept apart from error because BuildInto creates no object and must not stop at a fault in
    // the name.
    std::string createError;  // non-empty: the node fails before it is made
    // Applied to the made object.
    bool hasTag = false, hasLayer = false;
    std::string tag, layer;
    // positionZ stays false for [x, y]; the object then keeps the z it has.
    bool hasPosition = false, positionZ = false;
    Vec3 position;
    bool hasScale = false, scaleZ = false;
    Vec3 scale;
    bool hasRotation = false;
    float rotation = 0;
    std::vector<ComponentStep> components;
    std::vector<NodePlan> children;
    // Only "active": false leads to a step. With true nothing is done, so it does not switch on a
    // template whose root was built inactive.
    bool inactive = false;
    bool dontDestroyOnLoad = false;
    // A fault found while reading the file: where the build stops and what it says.
    enum class Stop { None, BeforeComponents, AfterComponents, AfterChildren };
    // components and children hold just what was read ahead of the fault, so running them and then
    // stopping gives the same result as reading while building would.
    Stop stop = Stop::None;
    std::string error;
};

// Declared ahead because nodes nest: CompileApply calls both of these for each child, and
// CompileNode calls CompileApply.
void CompileNode(const Json& node, NodePlan& p);
bool Faulty(const NodePlan& p);

bool CompileVec3(const Json& j, const std::string& key, Vec3& out, bool& hasZ, std::string& e)
{
    if (!ReadVec3(j, key, out, e)) return false;
    // The length is the only sign of a missing z, since out.z holds a number either way.
    hasZ = j.size() == 3;
    return true;
}

// Tries the built-in table first, then UiRoot and Animator, and leaves the rest to a factory.
// Faults in an Animator or a behaviour do not show in the result: the first keeps them among its
// steps, the second has its members read by the factory on every build.
bool CompileComponent(const Json& entry, ComponentStep& step, std::string& e)
{
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
        return Fail(e, "components", "entries need a \"type\"");
    step.type = entry["type"].get<std::string>();
    // Stays good because the Plan that owns this step also owns the parsed tree.
    step.entry = &entry;
    std::string why;
    bool ok = true;
    if (auto kind = BuiltIns().find(step.type); kind != BuiltIns().end()) {
        step.kind = ComponentStep::Kind::BuiltIn;
        step.add = kind->second.add;
        ok = CompileMembers(entry, kind->second.rules, step.applies, why);
    } else if (step.type == "UiRoot") {
        step.kind = ComponentStep::Kind::UiRoot;
        // The values land in the step itself rather than in a component.
        for (auto it = entry.begin(); ok && it != entry.end(); ++it) {
            if (it.key() == "type") continue;
            if (it.key() == "sortingOrder")
                ok = ReadInt(it.value(), "sortingOrder", step.order, why);
            else if (it.key() == "topLevelOnly")
                ok = ReadBool(it.value(), "topLevelOnly", step.topLevelOnly, why);
            else {
                why = "unknown member \"" + it.key() + "\"";
                ok = false;
            }
        }
    } else if (step.type == "Animator") {
        step.kind = ComponentStep::Kind::Animator;
        CompileAnimator(entry, step.animator);
    }
    if (!ok) e = step.type + ": " + why;
    return ok;
}

// The members of a node, found in one pass over it.
struct NodeMembers {
    // Null means that the node does not have the member. The pointers lead into the parsed tree,
    // and an explicit JSON null is a found member, refused later by its reader.
    const Json *name = nullptr, *tag = nullptr, *layer = nullptr, *active = nullptr, *position = nullptr,
               *scale = nullptr, *rotation = nullptr, *components = nullptr, *children = nullptr,
               *templatePath = nullptr, *dontDestroyOnLoad = nullptr, *optional = nullptr;
    const std::string* unknown = nullptr;  // the first member a node does not have

    using Slot = const Json* NodeMembers::*;
    // Leads from a member's name to the pointer it fills. A new kind of node member needs an entry
    // here, or CompileNode counts its name as unknown.
    static const std::map<std::string, Slot, std::less<>>& Slots()
    {
        static const std::map<std::string, Slot, std::less<>> slots = {
            {"name", &NodeMembers::name},
            {"tag", &NodeMembers::tag},
            {"layer", &NodeMembers::layer},
            {"active", &NodeMembers::active},
            {"position", &NodeMembers::position},
            {"scale", &NodeMembers::scale},
            {"rotation", &NodeMembers::rotation},
            {"components", &NodeMembers::components},
            {"children", &NodeMembers::children},
            {"template", &NodeMembers::templatePath},
            {"dontDestroyOnLoad", &NodeMembers::dontDestroyOnLoad},
            {"optional", &NodeMembers::optional}};
        return slots;
    }
};

// Reads the members in the order in which RunApply uses them, so that a fault stops the build
// after exactly the steps ahead of it. e refers to the plan's own error, so an early return only
// has to record the place.
void CompileApply(const NodeMembers& m, NodePlan& p)
{
    using Stop = NodePlan::Stop;
    std::string& e = p.error;
    auto stop = [&p](Stop at) { p.stop = at; };
    // Checked first, so a misspelt member is reported ahead of a bad value in the same node.
    if (m.unknown) {
        Fail(e, *m.unknown, "is not a member of a node");
        return stop(Stop::BeforeComponents);
    }
    if (m.tag) {
        if (!ReadString((*m.tag), "tag", p.tag, e)) return stop(Stop::BeforeComponents);
        p.hasTag = true;
    }
    if (m.layer) {
        if (!ReadString((*m.layer), "layer", p.layer, e)) return stop(Stop::BeforeComponents);
        p.hasLayer = true;
    }
    if (m.position) {
        if (!CompileVec3((*m.position), "position", p.position, p.positionZ, e)) return stop(Stop::BeforeComponents);
        p.hasPosition = true;
    }
    if (m.scale) {
        if (!CompileVec3((*m.scale), "scale", p.scale, p.scaleZ, e)) return stop(Stop::BeforeComponents);
        p.hasScale = true;
    }
    if (m.rotation) {
        if (!ReadFloat((*m.rotation), "rotation", p.rotation, e)) return stop(Stop::BeforeComponents);
        p.hasRotation = true;
    }
    if (m.components) {
        if (!(*m.components).is_array()) {
            Fail(e, "components", "is a list");
            return stop(Stop::BeforeComponents);
        }
        p.components.reserve(m.components->size());
        for (const Json& entry : (*m.components)) {
            ComponentStep step;
            // The faulty entry is not kept, but those ahead of it are, and they are added to the
            // object before the build stops.
            if (!CompileComponent(entry, step, e)) return stop(Stop::AfterComponents);
            p.components.push_back(std::move(step));
        }
    }
    if (m.children) {
        if (!(*m.children).is_array()) {
            Fail(e, "children", "is a list of nodes");
            return stop(Stop::AfterComponents);
        }
        p.children.reserve(m.children->size());
        for (const Json& child : (*m.children)) {
            p.children.emplace_back();
            CompileNode(child, p.children.back());
            // The build stops at a faulty child: nothing after it is read.
            if (Faulty(p.children.back())) return;
        }
    }
    if (m.active) {
        bool active = true;
        if (!ReadBool((*m.active), "active", active, e)) return stop(Stop::AfterChildren);
        // A file that leaves "active" out gets the same plan as one that says true.
        p.inactive = !active;
    }
    if (m.dontDestroyOnLoad) {
        if (!ReadBool((*m.dontDestroyOnLoad), "dontDestroyOnLoad", p.dontDestroyOnLoad, e)) return stop(Stop::AfterChildren);
    }
}

// Reads what is needed before the object exists and ends at the first fault. A missing name is no
// fault here: a template brings its own and a file's root may take rootName, so RunNode decides
// about it.
void CompileCreate(const NodeMembers& m, NodePlan& p)
{
    std::string& e = p.createError;
    if (m.name && !ReadString((*m.name), "name", p.name, e)) return;
    if (m.templatePath) {
        p.isTemplate = true;
        if (!ReadString((*m.templatePath), "template", p.templatePath, e)) return;
        // An optional template another part of the game may not provide: a plain node stands in.
        if (m.optional && !ReadBool((*m.optional), "optional", p.optional, e)) return;
        // The plain node that stands in has no template to take a name from.
        if (p.optional && p.name.empty()) e = "an optional template needs a \"name\"";
    }
}

void CompileNode(const Json& node, NodePlan& p)
{
    // The fault goes to createError, where RunNode finds it. BuildInto does not look there and
    // tests for an object itself.
    if (!node.is_object()) {
        p.createError = "a node is an object";
        return;
    }
    NodeMembers m;
    for (auto it = node.begin(); it != node.end(); ++it) {
        auto slot = NodeMembers::Slots().find(it.key());
        if (slot != NodeMembers::Slots().end())
            m.*(slot->second) = &it.value();
        else if (!m.unknown)
            m.unknown = &it.key();
    }
    CompileCreate(m, p);
    // Read even when the node itself fails: a file built onto an object skips its name.
    CompileApply(m, p);
}

// Whether building the node stops at a fault somewhere in it.
bool Faulty(const NodePlan& p)
{
    // Looking at the last child is enough, because CompileApply reads no further than the first
    // faulty one. Faults of animators and behaviours are not covered; they appear when the plan
    // runs.
    return !p.createError.empty() || p.stop != NodePlan::Stop::None || (!p.children.empty() && Faulty(p.children.back()));
}

bool RunNode(Build& b, const NodePlan& p, Object* parent, Object*& made, std::string& e);

// Carries the plan out on an object that already exists: a new one, the root of a template, or the
// target of BuildInto. Components come before children, and the switches last. At a fault it
// returns at once and leaves what it has done for the outer call to clean up.
bool RunApply(Build& b, const NodePlan& p, Object& o, std::string& e)
{
    using Stop = NodePlan::Stop;
    if (p.stop == Stop::BeforeComponents) return e = p.error, false;
    if (p.hasTag) o.SetTag(p.tag);
    if (p.hasLayer) o.SetLayer(p.layer);
    if (p.hasPosition) {
        // A position without z must not reset it: [10, 20] on an object at z 5 gives (10, 20, 5).
        const float z = o.transform.localPosition.z;
        o.transform.localPosition = p.position;
        if (!p.positionZ) o.transform.localPosition.z = z;
    }
    if (p.hasScale) {
        const float z = o.transform.localScale.z;
        o.transform.localScale = p.scale;
        if (!p.scaleZ) o.transform.localScale.z = z;
    }
    if (p.hasRotation) o.transform.localRotation = p.rotation;
    for (const ComponentStep& step : p.components) {
        std::string why;
        bool ok = true;
        // AfterTree reads these two while a factory runs, to name the node and component in a
        // later message. contextObject is cleared after the switch, so that a link queued
        // elsewhere does not carry the name of a node it has nothing to do with.
        b.contextObject = &o;
        b.contextType = &step.type;
        switch (step.kind) {
        case ComponentStep::Kind::BuiltIn: {
            Component& c = *step.add(o);
            for (const Apply& apply : step.applies) apply(b, o, c);
            break;
        }
        case ComponentStep::Kind::UiRoot:
            // With topLevelOnly set and a parent present, no UiRoot is added and the step still
            // counts as done.
            if (!step.topLevelOnly || !o.transform.parent()) o.AddComponent<UiRoot>()->sortingOrder = step.order;
            break;
        case ComponentStep::Kind::Animator:
            ok = RunAnimator(o, step.animator, why);
            break;
        case ComponentStep::Kind::Behaviour: {
            // Looked up on every build and not stored in the plan, because a registration may be
            // added or replaced after the file was compiled.
            auto f = Factories().find(step.type);
            if (f == Factories().end()) {
                e = "unknown component \"" + step.type + "\"";
                return false;
            }
            // The factory gets the raw entry, "type" included, and reads the members itself;
            // ReadSettings passes over that key for this reason.
            ok = f->second(o, *step.entry, why);
            break;
        }
        }
        b.contextObject = nullptr;
        if (!ok) {
            e = step.type + ": " + why;
            return false;
        }
    }
    // Reached only when the components ahead of the fault were built, so a failure of theirs is
    // reported in place of this one.
    if (p.stop == Stop::AfterComponents) return e = p.error, false;
    for (const NodePlan& child : p.children) {
        Object* ignored = nullptr;
        if (!RunNode(b, child, &o, ignored, e)) return false;
    }
    if (p.stop == Stop::AfterChildren) return e = p.error, false;
    // Comes after the components and children, so the file's switch does not act on the node while
    // its tree is still being put together.
    if (p.inactive) o.SetActive(false);
    if (p.dontDestroyOnLoad) Object::DontDestroyOnLoad(&o);
    return true;
}

// Makes one object, from a template or from a name, and applies the node's members to it. made is
// set before RunApply, so after a failure the caller still gets the half-built object to destroy;
// it stays untouched when no object came about.
bool RunNode(Build& b, const NodePlan& p, Object* parent, Object*& made, std::string& e)
{
    if (!p.createError.empty()) return e = p.createError, false;
    Object* o = nullptr;
    if (p.isTemplate) {
        if (++b.depth > 16) {
            e = "templates nest deeper than 16 (a template that contains itself?)";
            return false;
        }
        // CompileCreate has made sure that an optional template has a name, so the plain object is
        // never left without one. The node's own members are applied to it just as they would be
        // to the template.
        if (p.optional && !Templates::Has(p.templatePath))
            o = Object::Create(p.name, parent);
        else
            o = Templates::Instantiate(p.templatePath, parent);
        --b.depth;
        if (!o) {
            e = "template \"" + p.templatePath + "\" could not be built";
            return false;
        }
        // Replaces the name of the template's root, and paths in this file have to use the new
        // one.
        if (!p.name.empty()) o->SetName(p.name);
    } else {
        // Only the first node of a build may go unnamed; it takes the last part of the file's
        // path. A scene leaves rootName empty, so each of its roots needs a name.
        const std::string& name = p.name.empty() && !b.root ? b.rootName : p.name;
        if (name.empty()) {
            e = "a node needs a \"name\"";
            return false;
        }
        o = Object::Create(name, parent);
    }
    if (!b.root) b.root = o;
    // Listed before the members are applied, so that a root failing half-way is destroyed along
    // with the finished ones.
    if (b.scene && !parent) b.roots.push_back(o);
    made = o;
    std::string why;
    if (!RunApply(b, p, *o, why)) {
        // The innermost node names the place; outer ones only pass it on.
        e = why.rfind("node \"", 0) == 0 ? why : "node \"" + NodePath(*o, nullptr) + "\": " + why;
        return false;
    }
    return true;
}

// A file read into its plan: as one node (a template, or a root built onto an object) and,
// when it has "roots", as a scene.
struct Plan {
    // Owns the values that ComponentStep::entry and AnimatorStep::parsed point to, so it has to
    // live as long as the steps.
    std::shared_ptr<const Json> tree;
    // Also compiled for a scene file, where "roots" is an unknown member of a node. Instantiate on
    // such a file therefore fails with that kind of message, while BuildScene does not use this
    // node.
    NodePlan node;
    bool hasRoots = false;   // {"roots": ...}
    bool sceneShape = false;  // {"roots": [...]}
    bool hasTemplate = false;
    std::vector<NodePlan> roots;
};

std::shared_ptr<const Plan> Compile(std::shared_ptr<const Json> tree)
{
    auto plan = std::make_shared<Plan>();
    // Stays valid after the move below, which hands over the pointer and leaves the tree where it
    // is.
    const Json& j = *tree;
    plan->tree = std::move(tree);
    CompileNode(j, plan->node);
    if (j.is_object()) {
        plan->hasTemplate = j.contains("template");
        plan->hasRoots = j.contains("roots");
        plan->sceneShape = plan->hasRoots && j["roots"].is_array();
        if (plan->hasRoots) {
            for (const Json& root : j["roots"]) {
                plan->roots.emplace_back();
                CompileNode(root, plan->roots.back());
                // BuildScene gets no further than a faulty root, so the ones after it are not
                // needed.
                if (Faulty(plan->roots.back())) break;
            }
        }
    }
    return plan;
}

// A file's plan is kept while the file stays the same (its time and size): areas
// instantiate the same small templates many times a scene. Within one outermost build a
// file is looked at once: a scene asks for the same templates hundreds of times.
struct Cached {
    std::string file;
    std::filesystem::path path;  // kept: making one costs more than asking for its time
    std::filesystem::file_time_type time;
    std::uintmax_t size = 0;
    // Shared, so that a build under way keeps its plan even if the entry is replaced meanwhile.
    std::shared_ptr<const Plan> plan;
    unsigned checked = 0;  // the build that last found it unchanged
};

// Lives until exit: freeing every plan as the program ends is work for nothing.
std::map<std::string, Cached>& Cache()
{
    static auto* cache = new std::map<std::string, Cached>;
    return *cache;
}

// How many Outermost objects are alive; 0 means that no build is under way.
int openBuilds = 0;
// Identifies the outermost build. The first one gets 1, so an entry whose checked is still 0 does
// not pass as checked during it.
unsigned buildNumber = 0;

// Marks an outermost build: the files it reads are checked once during it.
struct Outermost {
    Outermost()
    {
        // Only the step from 0 to 1 takes a new number. A template built inside a scene keeps the
        // scene's number and so profits from the checks already made.
        if (openBuilds++ == 0) ++buildNumber;
    }
    ~Outermost() { --openBuilds; }
    Outermost(const Outermost&) = delete;
    Outermost& operator=(const Outermost&) = delete;
};

// The cached entry when the file is known unchanged; null when it must be read.
const Cached* Fresh(const std::string& resourcePath)
{
    namespace fs = std::filesystem;
    auto it = Cache().find(resourcePath);
    if (it == Cache().end()) return nullptr;
    Cached& c = it->second;
    // Asks the file system nothing more for the rest of this build. Outside a build, as when
    // Exists is called, the number proves nothing and the file is looked at again.
    if (openBuilds > 0 && c.checked == buildNumber) return &c;
    // An entry found under another data folder does not count, so after a change of folder the
    // path is resolved anew.
    if (c.file.rfind(Resources::DataFolder(), 0) != 0) return nullptr;
    std::error_code ec;
    const auto time = fs::last_write_time(c.path, ec);
    const auto size = ec ? 0 : fs::file_size(c.path, ec);
    // An error counts as a change: for a file that was deleted, ReadFile then searches again and
    // reports what it finds.
    if (ec || time != c.time || size != c.size) return nullptr;
    c.checked = buildNumber;
    return &c;
}

// Gives the plan from the cache, or reads, parses and compiles the file. It fails for a bad path,
// a missing file or text that is not JSON; other faults stay in the plan. Callers create an
// Outermost first, so that the entry is marked as checked for their build.
std::shared_ptr<const Plan> ReadFile(const std::string& resourcePath, std::string& e)
{
    namespace fs = std::filesystem;
    if (!Resources::IsSafePath(resourcePath)) {
        e = "not a resource path";
        return nullptr;
    }
    if (const Cached* c = Fresh(resourcePath)) return c->plan;
    const std::string file = Resources::Resolve(resourcePath + kExtension, {""});
    auto text = file.empty() ? std::nullopt : FileSystem::ReadFile(file);
    if (!text) {
        e = "no file " + resourcePath + kExtension;
        return nullptr;
    }
    // The last argument turns exceptions off, so bad text comes back as a discarded value.
    Json j = Json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        e = "not valid JSON";
        return nullptr;
    }
    auto plan = Compile(std::make_shared<const Json>(std::move(j)));
    fs::path path(file);
    std::error_code ec;
    const auto time = fs::last_write_time(path, ec);
    const auto size = ec ? 0 : fs::file_size(path, ec);
    // Without a time and size there would be nothing to compare next time, so the plan then serves
    // this call and is not kept.
    if (!ec) Cache()[resourcePath] = Cached{file, std::move(path), time, size, plan, buildNumber};
    return plan;
}

// Returns false in every case, so that a failing bool function can end with it. error may be null;
// the log gets the message either way.
bool Report(const std::string& resourcePath, const std::string& why, std::string* error)
{
    const std::string message = "layout \"" + resourcePath + "\": " + why;
    Log::Error(message);
    if (error) *error = message;
    return false;
}

// Ends at the first link that fails. The list is walked in place, so a link must not queue another
// one on the same build.
bool Finish(Build& b, std::string& e)
{
    for (auto& step : b.afterTree)
        if (!step(e)) return false;
    return true;
}

} // namespace

// Registering a type again replaces its earlier factory.
void Layout::RegisterComponent(const std::string& type, Factory factory) { Factories()[type] = std::move(factory); }

// Knows registered factories only; the names of the built-in table are not looked at.
bool Layout::HasComponentType(const std::string& type) { return Factories().count(type) > 0; }

void Layout::AfterTree(Link link)
{
    // With no build under way there is no tree to wait for, so the link runs at once and a failure
    // goes to the log alone.
    if (Building().empty()) {
        std::string why;
        if (!link(why)) Log::Error("layout link outside a build: " + why);
        return;
    }
    Build& b = *Building().back();
    std::string context;
    // Put together now, because contextObject is cleared again by the time Finish runs the link.
    if (b.contextObject) context = "node \"" + NodePath(*b.contextObject, nullptr) + "\": " + *b.contextType + ": ";
    b.afterTree.push_back([link = std::move(link), context = std::move(context)](std::string& error) {
        if (link(error)) return true;
        error = context + error;
        return false;
    });
}

// The public form of Resolve, for links queued through AfterTree. An empty path gives the starting
// node, and error is written only on failure.
Object* Layout::FindNode(Object& from, const std::string& path, std::string& error)
{
    Transform* t = path.empty() ? &from.transform : from.transform.Find(path);
    if (!t) {
        error = "no node \"" + path + "\" below \"" + from.name() + "\"";
        return nullptr;
    }
    return &t->gameObject();
}

// Hands each member of a component's entry to its reader. A reader gives only the end of the
// message, such as "is a text", and the key is put in front here. Members ahead of a fault have
// already been written to their targets.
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

// The result holds a reference, so out has to outlive the call of ReadSettings. A value of the
// wrong type leaves it unchanged.
Layout::Member Layout::Text(std::string& out)
{
    return [&out](const Json& value, std::string& error) {
        if (!value.is_string()) return error = "is a text", false;
        out = value.get<std::string>();
        return true;
    };
}

// Checks the whole list before it writes, so out is either replaced in full or left as it was. As
// with Text, out must outlive the reader.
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

// A single text counts as a list of one. In a list each element has to be a text, which IsTextList
// can check beforehand, because get throws for other types.
std::vector<std::string> Layout::TextList(const Json& value)
{
    if (value.is_string()) return {value.get<std::string>()};
    std::vector<std::string> out;
    for (const Json& v : value) out.push_back(v.get<std::string>());
    return out;
}

bool Layout::ReadColor(const Json& value, const std::string& key, Color& out, std::string& error)
{
    // The namespace is spelled out because a plain ReadColor would find this method again.
    return engine::ReadColor(value, key, out, error);
}

bool Layout::Exists(const std::string& resourcePath)
{
    if (!Resources::IsSafePath(resourcePath)) return false;
    // An entry that is still fresh answers without searching through Resources.
    return Fresh(resourcePath) || Resources::Exists(resourcePath + kExtension, {""});
}

// Builds the file's root node below parent, or at the top level when parent is null, and runs the
// links. On failure the half-made tree is destroyed, the reason goes to the log and to error, and
// the result is null.
Object* Layout::Instantiate(const std::string& resourcePath, Object* parent, std::string* error)
{
    // Comes ahead of ReadFile, which goes by the build number that this sets.
    Outermost outermost;
    std::string why;
    auto file = ReadFile(resourcePath, why);
    if (!file) {
        Report(resourcePath, why, error);
        return nullptr;
    }
    World::BuildScope scope;
    Build b;
    // Declared after b, so the stack lets go of the build before the build itself ends.
    Current current(b);
    b.file = resourcePath;
    const auto slash = resourcePath.rfind('/');
    // "ui/shop" gives "shop"; a path without a slash is taken whole.
    b.rootName = slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
    Object* made = nullptr;
    if (!RunNode(b, file->node, parent, made, why) || !Finish(b, why)) {
        // made is null when the fault came before an object existed, and there is nothing to
        // destroy.
        if (made) Object::Destroy(made);
        Report(resourcePath, why, error);
        return nullptr;
    }
    return made;
}

// Applies the file's root node to an object that is already there. Nothing is created for the
// root, so its name is passed over, and the two cases that RunApply could not carry out, a
// non-object and a template, are refused first.
bool Layout::BuildInto(const std::string& resourcePath, Object& root, std::string* error)
{
    Outermost outermost;
    std::string why;
    auto file = ReadFile(resourcePath, why);
    if (!file) return Report(resourcePath, why, error);
    if (!file->tree->is_object()) return Report(resourcePath, "a node is an object", error);
    if (file->hasTemplate) return Report(resourcePath, "a file built onto an object cannot be a template", error);
    World::BuildScope scope;
    Build b;
    b.file = resourcePath;
    b.root = &root;
    // The two counts mark where the file's additions begin, so a failure removes those and leaves
    // the earlier components and children. This relies on new ones being appended at the end.
    const std::size_t components = root.components().size();
    const std::size_t children = root.transform.children().size();
    if (!RunApply(b, file->node, root, why) || !Finish(b, why)) {
        std::vector<Component*> added;
        // Collected before anything is destroyed, so that the loop does not walk a list that
        // Destroy may change.
        for (std::size_t i = components; i < root.components().size(); ++i) added.push_back(root.components()[i].get());
        for (Component* c : added) Object::Destroy(c);
        std::vector<Object*> made;
        for (std::size_t i = children; i < root.transform.children().size(); ++i)
            made.push_back(&root.transform.children()[i]->gameObject());
        for (Object* o : made) Object::Destroy(o);
        // RunNode puts the node's name in front of a fault, but the root did not go through it, so
        // its own faults get the name here.
        if (why.rfind("node \"", 0) != 0) why = "node \"" + NodePath(root, nullptr) + "\": " + why;
        return Report(resourcePath, why, error);
    }
    return true;
}

// Builds the roots of one file in a single Build, so that a button in one root can target a node
// in another once Finish runs. It is all or nothing: a fault destroys the roots made so far.
bool Layout::BuildScene(const std::string& resourcePath, std::string* error)
{
    Outermost outermost;
    std::string why;
    auto file = ReadFile(resourcePath, why);
    if (!file) return Report(resourcePath, why, error);
    if (!file->sceneShape)
        return Report(resourcePath, "a scene file is {\"roots\": [node, ...]}", error);
    World::BuildScope scope;
    Build b;
    Current current(b);
    b.file = resourcePath;
    b.scene = true;
    bool ok = true;
    for (const NodePlan& node : file->roots) {
        b.root = nullptr;
        Object* root = nullptr;
        if (!RunNode(b, node, nullptr, root, why)) {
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

// Really builds the file below a scratch object and throws the result away. That finds faults
// which show only while building, such as an unknown component or a link that leads nowhere, and
// it means that component factories do run.
bool Layout::Check(const std::string& resourcePath, std::string* error)
{
    Outermost outermost;
    std::string why;
    auto file = ReadFile(resourcePath, why);
    if (!file) return Report(resourcePath, why, error);
    const bool scene = file->hasRoots;
    Object* scratch = Object::Create("LayoutCheck");
    bool ok = true;
    if (scene) {
        Build b;
        Current current(b);
        b.file = resourcePath;
        b.scene = true;
        for (const NodePlan& node : file->roots) {
            b.root = nullptr;
            Object* root = nullptr;
            if (!RunNode(b, node, scratch, root, why)) {
                ok = false;
                break;
            }
            // RunNode lists only nodes without a parent, and these sit below scratch, so they are
            // listed here for the click targets to be found.
            b.roots.push_back(root);
        }
        if (ok) ok = Finish(b, why);
        if (!ok) Report(resourcePath, why, error);
    } else {
        // Instantiate reports its own failure, so this branch adds no report.
        ok = Instantiate(resourcePath, scratch, error) != nullptr;
    }
    // Whatever was built hangs below scratch, so this removes it after success and failure alike.
    Object::Destroy(scratch);
    return ok;
}

// Gives the paths in the form Instantiate takes: relative to the data folder, with forward slashes
// and without the extension. "ui/shop.layout.json" comes back as "ui/shop".
std::vector<std::string> Layout::Files()
{
    std::vector<std::string> out;
    namespace fs = std::filesystem;
    const fs::path root = Resources::DataFolder();
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // A name must be longer than the extension, so a file called just ".layout.json" is left
        // out instead of giving a path without a name.
        const std::string name = it->path().filename().string();
        const std::string ext = kExtension;
        if (!it->is_regular_file() || name.size() <= ext.size() || name.compare(name.size() - ext.size(), ext.size(), ext) != 0)
            continue;
        std::string rel = fs::relative(it->path(), root, ec).generic_string();
        out.push_back(rel.substr(0, rel.size() - ext.size()));
    }
    // Directories are walked in no fixed order; sorting makes the list the same on each run.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace engine
