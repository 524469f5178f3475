#include "engine/Layout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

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
#include "engine/World.h"

namespace fs = std::filesystem;
using engine::Layout;
using engine::Object;

namespace {

// A behaviour that counts the clicks its handler receives.
class Counter : public engine::Component {
public:
    int clicks = 0;
    int start = 0;
    void Awake() override
    {
        AddHandler("Count", [this] { ++clicks; });
    }
};

// A behaviour whose setting is a colour, read the way the widgets read theirs.
class Tinted : public engine::Component {
public:
    engine::Color tint{1, 1, 1, 1};
};

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::SetQuiet(true);
        engine::World::Get().Clear();
        saved = engine::Resources::DataFolder();
        char pattern[] = "/tmp/tillmart-layout-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        engine::Resources::SetDataFolder(root + "/");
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
    }
    void TearDown() override
    {
        engine::World::Get().Clear();
        engine::Resources::SetDataFolder(saved);
        std::error_code ec;
        fs::remove_all(root, ec);
        engine::Log::SetQuiet(false);
    }
    void Write(const std::string& path, const std::string& text)
    {
        fs::create_directories(fs::path(root + "/" + path).parent_path());
        std::ofstream(root + "/" + path + ".layout.json") << text;
    }
    std::string saved, root;
};

TEST_F(LayoutTest, BuildsTheTreeWithWidgetsBehaviourNestedTemplatesAndClicks)
{
    Write("Common/Badge", R"({"components": [{"type": "Label", "text": "New!", "fontSize": 20}]})");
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
    EXPECT_NEAR(image->color().a, 128 / 255.f, 1e-4);
    EXPECT_TRUE(popup->GetComponent<engine::Animator>()->HasState("Visible"));
    auto* counter = popup->GetComponent<Counter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->start, 3);

    Object* flag = popup->transform.Find("Flag") ? &popup->transform.Find("Flag")->gameObject() : nullptr;
    ASSERT_NE(flag, nullptr);
    EXPECT_FALSE(flag->activeSelf());
    EXPECT_EQ(flag->GetComponent<engine::Label>()->text, "New!");

    popup->transform.Find("Ok")->gameObject().GetComponent<engine::Button>()->Click();
    EXPECT_EQ(counter->clicks, 1) << "the click reaches the handler of the root's behaviour";
}

TEST_F(LayoutTest, AMalformedFileNamesTheFileAndTheNodeAndBuildsNothing)
{
    struct Case {
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {R"({"children": [{"name": "A", "components": [{"type": "Imgae"}]}]})", "node \"Bad/A\": unknown component \"Imgae\""},
        {R"({"children": [{"name": "A", "components": [{"type": "Image", "szie": [1, 1]}]}]})", "unknown member \"szie\""},
        {R"({"children": [{"name": "A", "components": [{"type": "Label", "color": "red"}]}]})", "\"color\" is"},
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
        engine::World::Get().Frame();
        EXPECT_EQ(Object::Find("Bad"), nullptr) << "nothing of the file is left";
    }
    std::string error;
    EXPECT_EQ(Layout::Instantiate("../etc/passwd", nullptr, &error), nullptr);
    EXPECT_EQ(Layout::Instantiate("Absent", nullptr, &error), nullptr);
    EXPECT_NE(error.find("no file Absent.layout.json"), std::string::npos) << error;
}

TEST_F(LayoutTest, ASceneBuildsEveryRootAndClicksReachOtherRoots)
{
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
    EXPECT_EQ(Layout::Files(), std::vector<std::string>{"Scenes/Demo"});
    EXPECT_TRUE(Layout::Check("Scenes/Demo"));
}

TEST_F(LayoutTest, AFactoryReadsColoursAsTheWidgetsDo)
{
    Layout::RegisterComponent("Tinted", [](Object& o, const nlohmann::json& entry, std::string& e) {
        auto* c = o.AddComponent<Tinted>();
        return !entry.contains("tint") || Layout::ReadColor(entry["tint"], "tint", c->tint, e);
    });
    struct Case {
        const char* tint;
        bool ok;
        engine::Color expected;
    };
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
    Write("Common/Panel", R"({"name": "Ignored", "tag": "Popup", "position": [5, 6],
        "components": [{"type": "Counter", "start": 3}],
        "children": [{"name": "Close", "components": [{"type": "Image", "size": [40, 40]},
                                                      {"type": "Button", "onClick": [{"handler": "Count"}]}]}]})");
    Object* holder = Object::Create("Holder");
    Object* panel = Object::Create("PanelStorage", holder);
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

    Write("Common/Broken", R"({"components": [{"type": "Counter"}], "children": [{"name": "Lid", "components": [{"type": "Nope"}]}]})");
    Object* other = Object::Create("Other");
    std::string error;
    EXPECT_FALSE(Layout::BuildInto("Common/Broken", *other, &error));
    EXPECT_NE(error.find("Other/Lid"), std::string::npos) << error;
    engine::World::Get().Frame();
    EXPECT_EQ(other->GetComponent<Counter>(), nullptr);
    EXPECT_TRUE(other->transform.children().empty());
    EXPECT_FALSE(Layout::BuildInto("Absent", *other));
}

} // namespace

