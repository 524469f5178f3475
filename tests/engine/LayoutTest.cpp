/*
 * Writes small layout files into a temporary data folder, builds object trees from them and checks
 * the components, nested templates, click links and error texts. Component factories are
 * registered under the type names the files use: a factory adds its component, reads the settings
 * from the JSON entry, and returns false with a message to make the build fail. Links to other
 * nodes are filled in after the tree exists, so a setting may name a node further down the file.
 * The world, the data folder and the log's quiet flag are global, which is why the fixture sets
 * them up and puts them back around each test.
 */
#include "engine/Layout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/UiRoot.h"

#include "engine/TouchBlocker.h"
#include "engine/World.h"

namespace fs = std::filesystem;
using engine::Layout;
using engine::Object;

namespace {

// A behaviour whose settings name nodes of its file.
class Wiring : public engine::Component {
public:
    // Filled by Layout::NodeRef from a path such as "Main/Title". The pointer type decides which
    // component the node must have, so a node without a Label is an error.
    engine::Label* title = nullptr;
    // Filled by Layout::NodeRefs in the order in which the file lists the paths. Plain objects are
    // wanted here, so the nodes need no particular component.
    std::vector<Object*> slots;
    std::vector<std::string> pictures;
    std::string mode;
    // Stays -1 until the AfterTree callback runs, which tells a callback that did not run from one
    // that saw an empty list.
    int slotsSeenAfterTree = -1;
};

// A behaviour that counts the clicks its handler receives.
class Counter : public engine::Component {
public:
    // Raised by the "Count" handler, which is added in Awake, so a click can be counted only after
    // the component has awoken.
    int clicks = 0;
    // Keeps 0 when the entry has no "start".
    int start = 0;
    void Awake() override
    {
        AddHandler("Count", [this] { ++clicks; });
    }
};

// A behaviour whose setting is a colour, read the way the widgets read theirs.
class Tinted : public engine::Component {
public:
    // Opaque white unless the entry gives a "tint".
    engine::Color tint{1, 1, 1, 1};
};

// Gives each test an empty world, a fresh data folder and the factories for Counter and Wiring.
// Tests put their files in place with Write before they build anything.
class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::SetQuiet(true);
        engine::World::Get().Clear();
        saved = engine::Resources::DataFolder();
        char pattern[] = "/tmp/tillmart-layout-XXXXXX";
        // mkdtemp replaces the X's in place and creates the folder, so the pattern has to be a
        // writable array and not a pointer to a literal.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        // From here on "Common/Badge" stands for the file Common/Badge.layout.json under root,
        // which is where Write puts it.
        engine::Resources::SetDataFolder(root + "/");
        // The message set here does not name the component. The text that reaches the caller reads
        // Counter: "start" is a whole number, so the type name is put in front outside the
        // factory.
        Layout::RegisterComponent("Counter", [](Object& o, const nlohmann::json& entry, std::string& e) {
            auto* c = o.AddComponent<Counter>();
            if (entry.contains("start")) {
                if (!entry["start"].is_number_integer()) {
                    e = "\"start\" is a whole number";
                    return false;
                }
                c->start = entry["start"].get<int>();
            }
            return true;
        });
        Layout::RegisterComponent("Wiring", [](Object& o, const nlohmann::json& entry, std::string& e) {
            auto* w = o.AddComponent<Wiring>();
            // The table lists the settings Wiring accepts, and a member outside it, such as
            // "colour", is refused as unknown; "type" needs no row. NodeRef and NodeRefs only take
            // note of the destination at this point, and the pointers are set once the whole tree
            // is built.
            if (!Layout::ReadSettings(entry,
                                      {{"title", Layout::NodeRef(o, w->title)},
                                       {"slots", Layout::NodeRefs(o, w->slots)},
                                       {"pictures", Layout::Texts(w->pictures)},
                                       {"mode", Layout::Text(w->mode)}},
                                      e))
                return false;
            // Has to come after ReadSettings. Queued behind the node links, it finds slots already
            // filled and records 2 for two paths; queued ahead of them it would see an empty list.
            Layout::AfterTree([w](std::string&) {
                w->slotsSeenAfterTree = static_cast<int>(w->slots.size());
                return true;
            });
            return true;
        });
    }
    void TearDown() override
    {
        engine::World::Get().Clear();
        engine::Resources::SetDataFolder(saved);
        // With an error code remove_all does not throw on a file system error, so the log setting
        // below is still put back.
        std::error_code ec;
        fs::remove_all(root, ec);
        engine::Log::SetQuiet(false);
    }
    // Creates the missing folders and replaces a file of the same name, which lets a loop reuse
    // "Bad" for each case. The temporary stream closes at the end of its statement, so the text is
    // on disk before a build reads it.
    void Write(const std::string& path, const std::string& text)
    {
        fs::create_directories(fs::path(root + "/" + path).parent_path());
        std::ofstream(root + "/" + path + ".layout.json") << text;
    }
    // saved is the data folder in use before the test. root is the temporary one and has no
    // trailing slash, so each use adds its own.
    std::string saved, root;
};

TEST_F(LayoutTest, BuildsTheTreeWithWidgetsBehaviourNestedTemplatesAndClicks)
{
    Write("Common/Badge", R"({"components": [{"type": "Label", "text": "New!", "fontSize": 20}]})");
    // Flag takes its Label from Common/Badge, while its name and inactive state come from the node
    // in this file. The empty "target" of the button stands for the root of the file, where the
    // Counter with the "Count" handler sits.
    Write("Common/Popup", R"({
        "tag": "Popup", "position": [10, 20], "scale": [2, 2],
        "components": [{"type": "Image", "sprite": "Common/Board", "size": [300, 200], "depth": 4, "color": "#ff000080"},
                       {"type": "Counter", "start": 3},
                       {"type": "Animator", "controller": {"states": [{"name": "Visible", "length": 0.2}]}}],
        "children": [
            {"name": "Ok", "position": [0, -60],
             "components": [{"type": "Image", "size": [100, 64]},
                            {"type": "Button", "pressScale": 0.9, "onClick": [{"target": "", "handler": "Count"}]}]},
            {"name": "Flag", "template": "Common/Badge", "active": false}]})");
    // No code registers this template: the name is answered by the layout file alone.
    ASSERT_TRUE(engine::Templates::Has("Common/Popup"));
    Object* popup = engine::Templates::Instantiate("Common/Popup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->name(), "Popup") << "a template's root is named after its path";
    EXPECT_EQ(popup->tag(), "Popup");
    EXPECT_FLOAT_EQ(popup->transform.localPosition.x, 10);
    EXPECT_FLOAT_EQ(popup->transform.localScale.y, 2);
    auto* image = popup->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite(), "Common/Board");
    EXPECT_EQ(image->depth, 4);
    // The last two hex digits of "#ff000080" are the alpha: 0x80 is 128, and 128 / 255 is about
    // 0.502.
    EXPECT_NEAR(image->color().a, 128 / 255.f, 1e-4);
    EXPECT_TRUE(popup->GetComponent<engine::Animator>()->HasState("Visible"));
    auto* counter = popup->GetComponent<Counter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->start, 3);

    // A child path also reaches inactive children, so Flag can be fetched although it was built
    // switched off.
    Object* flag = popup->transform.Find("Flag") ? &popup->transform.Find("Flag")->gameObject() : nullptr;
    ASSERT_NE(flag, nullptr);
    EXPECT_FALSE(flag->activeSelf());
    EXPECT_EQ(flag->GetComponent<engine::Label>()->text, "New!");

    popup->transform.Find("Ok")->gameObject().GetComponent<engine::Button>()->Click();
    EXPECT_EQ(counter->clicks, 1) << "the click reaches the handler of the root's behaviour";
}

TEST_F(LayoutTest, AMalformedFileNamesTheFileAndTheNodeAndBuildsNothing)
{
    // text is a whole layout file and says is a fragment its error message must contain.
    struct Case {
        const char* text;
        const char* says;
    };
    // Node paths in messages start with the root, which is named after the file, hence "Bad/A".
    // The object form of a colour needs r, g and b in the range 0 to 1, so a g of 2 and a missing
    // b are both refused. The button case fails while building, without a click, because its
    // target node "D" does not exist.
    const Case cases[] = {
        {R"({"children": [{"name": "A", "components": [{"type": "Imgae"}]}]})", "node \"Bad/A\": unknown component \"Imgae\""},
        {R"({"children": [{"name": "A", "components": [{"type": "Image", "szie": [1, 1]}]}]})", "unknown member \"szie\""},
        {R"({"children": [{"name": "A", "components": [{"type": "Label", "color": "red"}]}]})", "\"color\" is"},
        {R"({"children": [{"name": "A", "components": [{"type": "Image", "color": {"r": 1, "g": 2, "b": 0}}]}]})", "\"color\" is"},
        {R"({"children": [{"name": "A", "components": [{"type": "Image", "color": {"r": 1, "g": 1}}]}]})", "\"color\" is"},
        {R"({"children": [{"name": "A", "template": "Nowhere"}]})", "template \"Nowhere\" could not be built"},
        {R"({"children": [{"name": "A", "positon": [0, 0]}]})", "\"positon\" is not a member of a node"},
        {R"({"children": [{"components": []}]})", "a node needs a \"name\""},
        {R"({"children": [{"name": "B", "components": [{"type": "Counter", "start": "x"}]}]})", "Counter: \"start\" is a whole number"},
        {R"({"children": [{"name": "C", "components": [{"type": "Button", "onClick": [{"target": "D", "handler": "X"}]}]}]})",
         "no node \"D\""},
        {R"({"children": [)", "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Write("Bad", c.text);
        std::string error;
        EXPECT_EQ(Layout::Instantiate("Bad", nullptr, &error), nullptr);
        EXPECT_NE(error.find("layout \"Bad\""), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_FALSE(Layout::Check("Bad"));
        // Destruction can be deferred to the end of a frame, so one frame is run before looking
        // for leftovers and going on to the next case.
        engine::World::Get().Frame();
        EXPECT_EQ(Object::Find("Bad"), nullptr) << "nothing of the file is left";
    }
    std::string error;
    EXPECT_EQ(Layout::Instantiate("../etc/passwd", nullptr, &error), nullptr);
    EXPECT_EQ(Layout::Instantiate("Absent", nullptr, &error), nullptr);
    // Both calls above share the error string, and the text checked here is that of the second.
    EXPECT_NE(error.find("no file Absent.layout.json"), std::string::npos) << error;
}

TEST_F(LayoutTest, ASceneBuildsEveryRootAndClicksReachOtherRoots)
{
    // A scene file lists several nodes under "roots" instead of being one node itself. The target
    // "Logic" is a different root from the one holding the button, so click targets are looked up
    // across the whole scene.
    Write("Scenes/Demo", R"({"roots": [
        {"name": "Logic", "components": [{"type": "Counter"}]},
        {"name": "UI Root", "children": [
            {"name": "Play", "components": [{"type": "Image", "size": [96, 96]},
                                            {"type": "Button", "onClick": [{"target": "Logic", "handler": "Count"}]}]}]}]})");
    ASSERT_TRUE(Layout::BuildScene("Scenes/Demo"));
    Object* play = Object::Find("UI Root/Play");
    ASSERT_NE(play, nullptr);
    play->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(Object::Find("Logic")->GetComponent<Counter>()->clicks, 1);
    // Files gives paths relative to the data folder and without the .layout.json ending, the same
    // form that BuildScene and Check take.
    EXPECT_EQ(Layout::Files(), std::vector<std::string>{"Scenes/Demo"});
    EXPECT_TRUE(Layout::Check("Scenes/Demo"));
}

TEST_F(LayoutTest, SettingsNameNodesOfTheFileResolvedOnceTheTreeExists)
{
    Write("Common/Slot", R"({"components": [{"type": "Image", "size": [10, 10]}]})");
    // Wiring sits on the root but names nodes below it, with paths that start beneath the root.
    // The two slots are themselves built from a template, so links also reach nodes that come from
    // another file.
    Write("Common/Wired", R"({
        "components": [{"type": "Wiring", "title": "Main/Title", "slots": ["Main/Slot0", "Main/Slot1"],
                        "pictures": ["A/0", "A/1"], "mode": "fast"}],
        "children": [{"name": "Main", "children": [
            {"name": "Title", "components": [{"type": "Label", "text": "Hi"}]},
            {"name": "Slot0", "template": "Common/Slot"},
            {"name": "Slot1", "template": "Common/Slot"}]}]})");
    Object* wired = Layout::Instantiate("Common/Wired");
    ASSERT_NE(wired, nullptr);
    auto* w = wired->GetComponent<Wiring>();
    ASSERT_NE(w->title, nullptr);
    EXPECT_EQ(w->title->text, "Hi");
    ASSERT_EQ(w->slots.size(), 2u);
    EXPECT_EQ(w->slots[1]->name(), "Slot1");
    EXPECT_EQ(w->slotsSeenAfterTree, 2) << "links run in the order they were asked for";
    EXPECT_EQ(w->pictures, (std::vector<std::string>{"A/0", "A/1"}));
    EXPECT_EQ(w->mode, "fast");

    // settings is a single member of the Wiring entry, and says is a fragment of the expected
    // error.
    struct Case {
        const char* settings;
        const char* says;
    };
    // "Main" exists but has no Label, so its message differs from that of "Main/Nothing", which
    // does not exist at all. A lone text where a list is wanted is refused, not taken as a list of
    // one.
    const Case cases[] = {
        {R"("title": "Main/Nothing")", "no node \"Main/Nothing\""},
        {R"("title": "Main")", "\"Main\" lacks the component"},
        {R"("title": 3)", "\"title\" is a node path"},
        {R"("slots": "Main")", "\"slots\" is a list of node paths"},
        {R"("pictures": [1])", "\"pictures\" is a list of texts"},
        {R"("mode": false)", "\"mode\" is a text"},
        {R"("colour": "red")", "unknown member \"colour\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        // The setting is spliced into the entry, so the first case reads {"type": "Wiring",
        // "title": "Main/Nothing"}. The file also holds an empty node "Main" for the cases that
        // name it.
        Write("Bad", std::string(R"({"components": [{"type": "Wiring", )") + c.settings +
                         R"(}], "children": [{"name": "Main"}]})");
        std::string error;
        EXPECT_EQ(Layout::Instantiate("Bad", nullptr, &error), nullptr);
        EXPECT_NE(error.find("Wiring: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        engine::World::Get().Frame();
        EXPECT_EQ(Object::Find("Bad"), nullptr);
    }
}

TEST_F(LayoutTest, ARootOnlyWhenAloneAndAnOptionalTemplateThatIsMissing)
{
    // "topLevelOnly" makes the component depend on where the file is built: without a parent the
    // object gets its UiRoot with order 200, and under a parent the UiRoot is left out while the
    // rest is built.
    Write("Common/Popup", R"({"components": [{"type": "UiRoot", "sortingOrder": 200, "topLevelOnly": true}]})");
    Object* alone = Layout::Instantiate("Common/Popup");
    ASSERT_NE(alone, nullptr);
    ASSERT_NE(alone->GetComponent<engine::UiRoot>(), nullptr);
    EXPECT_EQ(alone->GetComponent<engine::UiRoot>()->sortingOrder, 200);
    Object* inside = Layout::Instantiate("Common/Popup", alone);
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->GetComponent<engine::UiRoot>(), nullptr) << "inside another tree it draws on that root";

    // Common/Storage has not been written yet. Being optional, the missing template leaves a bare
    // node that keeps its name and its "active" setting, so code that looks for PanelStorage still
    // finds it.
    Write("Common/Hud", R"({"children": [{"name": "PanelStorage", "template": "Common/Storage", "optional": true, "active": false},
                                           {"name": "PanelPause", "template": "Common/Popup", "optional": true}]})");
    Object* hud = Layout::Instantiate("Common/Hud");
    ASSERT_NE(hud, nullptr);
    engine::Transform* storage = hud->transform.Find("PanelStorage");
    ASSERT_NE(storage, nullptr);
    EXPECT_FALSE(storage->gameObject().activeSelf());
    EXPECT_NE(hud->transform.Find("PanelPause"), nullptr);

    Write("Common/Storage", R"({"components": [{"type": "Label", "text": "Stock"}]})");
    // The file was absent during the first build and is found now, so a failed template lookup
    // must not be remembered.
    hud = Layout::Instantiate("Common/Hud");
    ASSERT_NE(hud, nullptr);
    EXPECT_NE(hud->transform.Find("PanelStorage")->gameObject().GetComponent<engine::Label>(), nullptr)
        << "a template that exists is built";

    // "optional" excuses a missing template but not a missing name: this node would otherwise be
    // built with nothing to call it.
    Write("Bad", R"({"children": [{"template": "Common/Nowhere", "optional": true}]})");
    std::string error;
    EXPECT_EQ(Layout::Instantiate("Bad", nullptr, &error), nullptr);
    EXPECT_NE(error.find("an optional template needs a \"name\""), std::string::npos) << error;
}

TEST_F(LayoutTest, AFactoryReadsColoursAsTheWidgetsDo)
{
    Layout::RegisterComponent("Tinted", [](Object& o, const nlohmann::json& entry, std::string& e) {
        auto* c = o.AddComponent<Tinted>();
        // Without a "tint" the short circuit returns true and the default colour stays. Otherwise
        // ReadColor either stores the colour or puts its message in e and returns false, which
        // fails the build.
        return !entry.contains("tint") || Layout::ReadColor(entry["tint"], "tint", c->tint, e);
    });
    struct Case {
        const char* tint;
        bool ok;
        engine::Color expected;
    };
    // Hex digits are read in pairs, so "#1a120a80" is 26, 18, 10 with alpha 128, and a list holds
    // whole numbers on the 0 to 255 scale. Colour names and lists of fractions are refused.
    const Case cases[] = {
        {R"("#ff8000")", true, engine::Color::Rgb255(255, 128, 0)},
        {R"("#1a120a80")", true, engine::Color::Rgb255(26, 18, 10, 128)},
        {"[10, 20, 30]", true, engine::Color::Rgb255(10, 20, 30)},
        {R"("red")", false, {}},
        {"[0.5, 0.5, 0.5]", false, {}},
    };
    for (const Case& c : cases) {
        Write("Tint", std::string(R"({"components": [{"type": "Tinted", "tint": )") + c.tint + "}]}");
        std::string error;
        Object* o = Layout::Instantiate("Tint", nullptr, &error);
        EXPECT_EQ(o != nullptr, c.ok) << c.tint << ": " << error;
        // A refused colour leaves no object to read, so the case ends once the message is seen to
        // name both the component and the setting.
        if (!o) {
            EXPECT_NE(error.find("Tinted: \"tint\""), std::string::npos) << error;
            continue;
        }
        const engine::Color got = o->GetComponent<Tinted>()->tint;
        EXPECT_FLOAT_EQ(got.r, c.expected.r) << c.tint;
        EXPECT_FLOAT_EQ(got.g, c.expected.g) << c.tint;
        EXPECT_FLOAT_EQ(got.b, c.expected.b) << c.tint;
        EXPECT_FLOAT_EQ(got.a, c.expected.a) << c.tint;
        Object::Destroy(o);
    }
}

TEST_F(LayoutTest, BuildIntoFillsAnExistingObjectAndTakesBackAMalformedFile)
{
    // The button entry has no "target" at all, which counts the same as an empty one.
    Write("Common/Panel", R"({"name": "Ignored", "tag": "Popup", "position": [5, 6],
        "components": [{"type": "Counter", "start": 3}],
        "children": [{"name": "Close", "components": [{"type": "Image", "size": [40, 40]},
                                                      {"type": "Button", "onClick": [{"handler": "Count"}]}]}]})");
    Object* holder = Object::Create("Holder");
    Object* panel = Object::Create("PanelStorage", holder);
    // BuildInto applies the tag, position, components and children of the file to an object that
    // already has a place in the tree. Only the "name" of the file's root is passed over.
    ASSERT_TRUE(Layout::BuildInto("Common/Panel", *panel));
    EXPECT_EQ(panel->name(), "PanelStorage") << "the object keeps its name";
    EXPECT_EQ(panel->tag(), "Popup");
    EXPECT_FLOAT_EQ(panel->transform.localPosition.x, 5);
    auto* counter = panel->GetComponent<Counter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->start, 3);
    Object* close = Object::Find("Holder/PanelStorage/Close");
    ASSERT_NE(close, nullptr);
    close->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(counter->clicks, 1) << "an empty target is the object built into";

    // The Counter on the root is valid and the fault lies in a child, so a failed build has a
    // component to take back as well as a node.
    Write("Common/Broken", R"({"components": [{"type": "Counter"}], "children": [{"name": "Lid", "components": [{"type": "Nope"}]}]})");
    Object* other = Object::Create("Other");
    std::string error;
    EXPECT_FALSE(Layout::BuildInto("Common/Broken", *other, &error));
    // The path in the message starts with the existing object's own name, not with the name of the
    // file.
    EXPECT_NE(error.find("Other/Lid"), std::string::npos) << error;
    engine::World::Get().Frame();
    // Checked after a frame, when deferred removals are done. The object itself stays, without the
    // Counter and without children.
    EXPECT_EQ(other->GetComponent<Counter>(), nullptr);
    EXPECT_TRUE(other->transform.children().empty());
    EXPECT_FALSE(Layout::BuildInto("Absent", *other));
}

} // namespace

// A tint in 0..1 keeps the exact value; one handler serves several buttons and tells them apart.
TEST_F(LayoutTest, TintsInUnitsAndAHandlerThatKnowsItsButton)
{
    // No component has a handler called "Which" when this is built, yet the build succeeds:
    // handlers are looked up at the click, whereas a missing target node already fails the build.
    Write("Common/Choice", R"({
        "components": [{"type": "TouchBlocker", "size": [100, 100], "color": {"r": 0.1, "g": 0.07, "b": 0.04, "a": 0.45}},
                       {"type": "Counter"}],
        "children": [
            {"name": "Yes", "components": [{"type": "Image", "size": [10, 10]},
                                           {"type": "Button", "onClick": [{"handler": "Which"}]}]},
            {"name": "No", "components": [{"type": "Image", "size": [10, 10], "color": {"r": 1, "g": 1, "b": 1}},
                                          {"type": "Button", "onClick": [{"handler": "Which"}]}]}]})");
    Object* choice = engine::Templates::Instantiate("Common/Choice");
    ASSERT_NE(choice, nullptr);
    const engine::Color tint = choice->GetComponent<engine::TouchBlocker>()->color();
    // The comparison is exact on purpose. Had the tint passed through 0 to 255 steps, 0.1 would
    // have become 26 / 255, about 0.102.
    EXPECT_EQ(tint.r, 0.1f);
    EXPECT_EQ(tint.g, 0.07f);
    EXPECT_EQ(tint.b, 0.04f);
    EXPECT_EQ(tint.a, 0.45f);
    // The colour of this node leaves out "a", which makes it opaque.
    EXPECT_EQ(choice->transform.Find("No")->gameObject().GetComponent<engine::Image>()->color().a, 1.f);

    std::vector<std::string> senders;
    // senders is captured by reference, so the handler must not be called after this test body has
    // ended.
    choice->GetComponent<Counter>()->AddHandler("Which", [&] {
        senders.push_back(engine::Button::current() ? engine::Button::current()->gameObject().name() : "none");
    });
    // The buttons are clicked in the reverse of their order in the file, so the recorded names can
    // only match if current() follows the click.
    choice->transform.Find("No")->gameObject().GetComponent<engine::Button>()->Click();
    choice->transform.Find("Yes")->gameObject().GetComponent<engine::Button>()->Click();
    EXPECT_EQ(senders, (std::vector<std::string>{"No", "Yes"}));
    EXPECT_EQ(engine::Button::current(), nullptr) << "no button outside a click";
}

