/*
 * Checks the registry that gives the program's state dotted names, through which it can be dumped,
 * read and written as JSON. The tests register getters, and for some entries setters, then go
 * through Dump, Get, Set and SetFromText and look at both the answer and the variables behind it.
 * The entries live in one static registry and may hold lambdas that refer to a test's local
 * variables, so it is cleared before and after each test.
 */
#include "engine/StateRegistry.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace {

using engine::StateRegistry;
using Json = nlohmann::json;

class StateRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { StateRegistry::Clear(); }
    // Runs after the test's locals are gone, so the callbacks referring to them are dropped here
    // without being called. The world and clock are reset too, since the engine test adds objects
    // and stops time.
    void TearDown() override
    {
        StateRegistry::Clear();
        engine::World::Get().Clear();
        engine::Time::Reset();
    }
};

TEST_F(StateRegistryTest, DumpNestsByDotsAndGetReachesIntoArrays)
{
    int dollar = 500;
    StateRegistry::RegisterField("common.dollar", [&] { return Json(dollar); });
    StateRegistry::RegisterField("common.day", [] { return Json(3); });
    StateRegistry::RegisterSection("farm.cells", [] { return Json::array({{{"type", 1}}, {{"type", 4}}}); });

    Json dump = StateRegistry::Dump();
    EXPECT_EQ(dump["common"]["dollar"], 500);
    EXPECT_EQ(dump["common"]["day"], 3);
    EXPECT_EQ(dump["farm"]["cells"][1]["type"], 4);

    dollar = 750;
    EXPECT_EQ(StateRegistry::Get("common.dollar"), Json(750));
    EXPECT_EQ(StateRegistry::Get("farm.cells.1.type"), Json(4));
    EXPECT_EQ(StateRegistry::Get("common"), Json({{"dollar", 750}, {"day", 3}}));
    // An index past the end, a word as index, a step below a plain number, an unknown name and a
    // negative index all give an empty result.
    for (const char* missing : {"farm.cells.2.type", "farm.cells.x", "common.dollar.more", "nothing", "farm.cells.-1"})
        EXPECT_FALSE(StateRegistry::Get(missing)) << missing;
}

TEST_F(StateRegistryTest, SetGoesToTheLongestWritablePrefix)
{
    int dollar = 0;
    std::string lastSub;
    StateRegistry::RegisterField("common.dollar", [&] { return Json(dollar); },
                                 [&](const Json& v, std::string& error) {
                                     if (!v.is_number_integer()) {
                                         error = "whole number expected";
                                         return false;
                                     }
                                     dollar = v.get<int>();
                                     return true;
                                 });
    // The handler gets what is left of the path after the section's own name. The section reads as
    // an empty array here, yet 3.type still reaches the handler.
    StateRegistry::RegisterSection("farm.cells", [] { return Json::array(); },
                                   [&](const std::string& sub, const Json&, std::string&) {
                                       lastSub = sub;
                                       return true;
                                   });
    StateRegistry::RegisterField("common.day", [] { return Json(1); });

    std::string error;
    EXPECT_TRUE(StateRegistry::SetFromText("common.dollar", "1200", &error)) << error;
    EXPECT_EQ(dollar, 1200);
    // The plain word becomes a string, which the setter refuses; its message comes back in error
    // and the dollar stays at 1200.
    EXPECT_FALSE(StateRegistry::SetFromText("common.dollar", "lots", &error));
    EXPECT_NE(error.find("whole number expected"), std::string::npos);
    EXPECT_EQ(dollar, 1200);

    EXPECT_TRUE(StateRegistry::Set("farm.cells.3.type", Json(2), &error));
    EXPECT_EQ(lastSub, "3.type");

    EXPECT_FALSE(StateRegistry::Set("common.day", Json(2), &error));
    EXPECT_NE(error.find("not writable"), std::string::npos);
    // Writing below common.dollar fails though the field itself is writable; the section above did
    // take the rest of a path.
    EXPECT_FALSE(StateRegistry::Set("common.dollar.x", Json(2), &error));
    EXPECT_NE(error.find("not writable"), std::string::npos);
    EXPECT_FALSE(StateRegistry::Set("store.queue", Json(2), &error));
    EXPECT_NE(error.find("no state"), std::string::npos);
}

TEST_F(StateRegistryTest, ValueTextIsJsonWhenItLooksLikeIt)
{
    EXPECT_EQ(StateRegistry::ParseValueText("12"), Json(12));
    EXPECT_EQ(StateRegistry::ParseValueText("0.5"), Json(0.5));
    EXPECT_EQ(StateRegistry::ParseValueText("true"), Json(true));
    EXPECT_EQ(StateRegistry::ParseValueText("\"12\""), Json("12"));
    EXPECT_EQ(StateRegistry::ParseValueText("Farm"), Json("Farm"));
    // Brackets are not parsed: a list stays a plain string.
    EXPECT_EQ(StateRegistry::ParseValueText("[1,2]"), Json("[1,2]"));
}

TEST_F(StateRegistryTest, EngineFieldsShowTimeAndTheObjectTree)
{
    StateRegistry::RegisterEngineFields();
    auto* root = engine::Object::Create("UI Root");
    root->SetTag("UI");
    auto* panel = engine::Object::Create("Panel", root);
    panel->SetActive(false);

    Json dump = StateRegistry::Dump();
    ASSERT_TRUE(dump["objects"].is_array());
    const Json& ui = dump["objects"][0];
    EXPECT_EQ(ui["name"], "UI Root");
    EXPECT_EQ(ui["tag"], "UI");
    // Whole-object equality also shows that a childless object gets no children key.
    EXPECT_EQ(ui["children"][0], Json({{"name", "Panel"}, {"tag", "Untagged"}, {"active", false}}));

    std::string error;
    ASSERT_TRUE(StateRegistry::SetFromText("time.timeScale", "0", &error)) << error;
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(StateRegistry::Get("time.timeScale"), Json(0.0));
    EXPECT_FALSE(StateRegistry::SetFromText("time.timeScale", "-1", &error));
    EXPECT_FALSE(StateRegistry::SetFromText("time.frame", "10", &error));
}

} // namespace
