/*
 * Writes and reads game state through the registry's text paths and checks that changes reach the
 * live variables and, for diamonds, the stored preferences. Out-of-range values, read-only fields
 * and indexes past the end must be refused. The fields are statics that outlive a single test, so
 * the registry is emptied after each one.
 */
#include "TempProfile.h"

#include "core/MissionPowerUp.h"
#include "engine/StateRegistry.h"
#include "meta/DialogShop.h"

#include <nlohmann/json.hpp>

using engine::StateRegistry;
using Json = nlohmann::json;

namespace {

class CoreStateFieldsTest : public TempProfile {
protected:
    void TearDown() override
    {
        StateRegistry::Clear();
        TempProfile::TearDown();
    }
    // Returns whether the value was accepted; a bare word such as Vietnamese counts as a string
    // without quotes.
    static bool Set(const std::string& path, const std::string& text)
    {
        return StateRegistry::SetFromText(path, text);
    }
};

TEST_F(CoreStateFieldsTest, PlayerValuesReadAndWrite)
{
    VariableSystem::Start();
    EXPECT_EQ(StateRegistry::Get("player.diamond"), Json(8));
    ASSERT_TRUE(Set("player.diamond", "30"));
    EXPECT_EQ(VariableSystem::diamond, 30);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("diamond"), 30);
    ASSERT_TRUE(Set("player.language", "Vietnamese"));
    EXPECT_EQ(VariableSystem::language, "Vietnamese");
    ASSERT_TRUE(Set("player.guidedLevels.2", "true"));
    // Writing index 2 leaves a list of exactly three entries, with the two before it false.
    EXPECT_EQ(VariableSystem::guidedLevels, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(StateRegistry::Get("player.guidedLevels.2"), Json(true));

    // Values the game would never hold are refused and change nothing.
    EXPECT_FALSE(Set("player.diamond", "-1"));
    EXPECT_FALSE(Set("player.heart", "6"));
    EXPECT_FALSE(Set("player.language", "\"\""));
    EXPECT_EQ(VariableSystem::diamond, 30);
    EXPECT_EQ(VariableSystem::heart, 5);
}

TEST_F(CoreStateFieldsTest, AchievementTableAndFlags)
{
    EXPECT_EQ(StateRegistry::Get("achievement.table"), Json()) << "not loaded, and reading does not load it";
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Achievement_data_key"));

    ASSERT_TRUE(Set("achievement.table.5.Value", "12"));
    EXPECT_EQ(DataCache::dataAchievementCache[5].Value, 12);
    EXPECT_EQ(StateRegistry::Get("achievement.table.5.Value"), Json(12));
    // Nothing here wrote this group, so its value shows that the write to entry 5 loaded the table
    // first.
    EXPECT_EQ(StateRegistry::Get("achievement.table.5.Group"), Json(6));
    EXPECT_FALSE(Set("achievement.table.22.Value", "1"));
    EXPECT_FALSE(Set("achievement.table.5.Group", "3"));

    ASSERT_TRUE(Set("boosters.BoughtItem.16", "true"));
    // 1 is accepted as true for a boolean field.
    ASSERT_TRUE(Set("boosters.MissionPowerUp.MoreTime", "1"));
    EXPECT_TRUE(DialogShop::BoughtItem[16]);
    EXPECT_TRUE(MissionPowerUp::MoreTime);
    // Indexes run from 0 to 16, which makes the 17 entries of the dump below.
    EXPECT_FALSE(Set("boosters.BoughtItem.17", "true"));
    const Json dump = StateRegistry::Dump();
    EXPECT_EQ(dump["boosters"]["BoughtItem"].size(), 17u);
    EXPECT_EQ(dump["boosters"]["MissionPowerUp"]["MoreTime"], Json(true));

    StateRegistry::Clear();
    EXPECT_FALSE(StateRegistry::IsRegistered("player.diamond"));
    EXPECT_FALSE(StateRegistry::IsRegistered("achievement.table"));
}

} // namespace
