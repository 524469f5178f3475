// Every declared field is moved off its declared value, then each lifecycle event is
// raised: the fields declared for it are back, every other field kept what it had.
#include "TempProfile.h"

#include "core/MissionPowerUp.h"
#include "engine/StateRegistry.h"
#include "store/ShopCenterScript.h"

#include <string>
#include <vector>

namespace {

class LifecycleTest : public TempProfile {};

TEST_F(LifecycleTest, EachEventResetsExactlyTheFieldsDeclaredForIt)
{
    const auto declared = engine::StateRegistry::DeclaredResets();
    ASSERT_GT(declared.size(), 40u) << "the game's tables are declared by the fixture";
    const Lifecycle::Events events[] = {Lifecycle::ProcessStart,    Lifecycle::MapBuilt,        Lifecycle::BriefingOpened,
                                        Lifecycle::MissionStarted,  Lifecycle::MissionReplayed, Lifecycle::AreaSceneLoaded,
                                        Lifecycle::MissionEnded,    Lifecycle::TryAgain};
    for (Lifecycle::Events event : events) {
        for (const auto& field : declared) {
            field.lifecycle.perturb();
            ASSERT_FALSE(field.lifecycle.atDeclared()) << field.path << " cannot be moved off its declared value";
        }
        Lifecycle::Raise(event);
        for (const auto& field : declared) {
            const bool resets = (field.lifecycle.resetOn & event) != 0;
            EXPECT_EQ(field.lifecycle.atDeclared(), resets) << field.path << " on event " << event;
        }
        Lifecycle::Raise(Lifecycle::ProcessStart);
    }
}

TEST_F(LifecycleTest, LifetimesOfTheValuesThatCrossAnEvent)
{
    // Boosters and power-ups bought in the briefing survive the start; the result or the exit clears them.
    DialogShop::BoughtItem[3] = true;
    MissionPowerUp::MoreTime = true;
    ShopCenterScript::bonusCustomer = 7;
    Lifecycle::Raise(Lifecycle::MissionStarted);
    EXPECT_TRUE(DialogShop::BoughtItem[3]);
    EXPECT_TRUE(MissionPowerUp::MoreTime);
    EXPECT_EQ(ShopCenterScript::bonusCustomer, 0) << "owed customers never reach the next mission";
    Lifecycle::Raise(Lifecycle::MissionReplayed);
    EXPECT_TRUE(MissionPowerUp::MoreTime) << "a replay keeps the power-ups";
    Lifecycle::Raise(Lifecycle::MissionEnded);
    EXPECT_FALSE(DialogShop::BoughtItem[3]);
    EXPECT_FALSE(MissionPowerUp::MoreTime);

    // Player-wide values only go back on a fresh process.
    VariableSystem::diamond = 40;
    Lifecycle::Raise(Lifecycle::All & ~Lifecycle::ProcessStart);
    EXPECT_EQ(VariableSystem::diamond, 40);
}

} // namespace

namespace {

TEST_F(LifecycleTest, ScriptWritesStayWithinWhatPlayCanHold)
{
    using engine::StateRegistry;
    for (const char* path : {"store.bonusCustomer", "store.maxCustomer", "mission.targetCommon.maxCustomer",
                             "mission.targetCommon.startMoney"})
        EXPECT_FALSE(StateRegistry::SetFromText(path, "2147483647")) << path;
    EXPECT_TRUE(StateRegistry::SetFromText("store.bonusCustomer", "7"));
    EXPECT_EQ(ShopCenterScript::bonusCustomer, 7);
}

} // namespace
