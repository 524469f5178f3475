/*
 * Gives factory tests a known starting state without going through real pointer input. SetUp
 * resets the engine's global services, raises the lifecycle events and registers the factory and
 * its scenes; a test then calls LoadMission, enters a scene and steps time by hand. The tested
 * code keeps much of its state in statics, so it would leak from one test into the next without
 * these resets. Only a test that calls LoadMission gets the mission data built here.
 */
#pragma once
// A fresh world with the factory's templates, the shipped data and a mission built from
// a few lines of XML; scenes "Factory" (builds the controller on the first visit, as the
// floor does), "Store" and "Mission".
#include <gtest/gtest.h>

#include <string>

#include "app/GameRegistry.h"
#include "core/CommonObjectScript.h"
#include "core/Lifecycle.h"
#include "core/MissionData.h"
#include "core/MissionPowerUp.h"
#include "core/VariableSystem.h"
#include "core/WarningTextView.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "factory/FactoryRegistration.h"
#include "factory/FactoryScenesController.h"
#include "factory/MachineController.h"
#include "factory/StorageController.h"
#include "meta/DialogShop.h"

class FactoryFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::SetQuiet(true);
        engine::World::Get().Clear();
        engine::Time::Reset();
        engine::Time::SetTimeScale(1);
        engine::SceneManager::Reset();
        engine::Resources::SetDataFolder(TILLMART_DATA_DIR);
        // A fixed seed gives every test the same random sequence, whichever tests ran before it.
        engine::Random::Seed(1);
        GameRegistry::DeclareState();
        Lifecycle::Raise(Lifecycle::ProcessStart);
        // Set before MissionStarted is raised, so that anything reacting to the event reads
        // mission 20.
        VariableSystem::mission = 20;
        Lifecycle::Raise(Lifecycle::MissionStarted);
        FactoryScenesController::listMachineInfomation.clear();
        FactoryScenesController::listProductInformation.clear();
        MachineController::hooks = {};
        RegisterFactory();
        // The builder runs on each load of the scene; the isCreat check keeps a second visit from
        // instantiating another controller while the first one is still marked as created.
        engine::SceneManager::Register("Factory", [] {
            if (!FactoryScenesController::isCreat) engine::Templates::Instantiate(FactoryScenesController::templatePath);
        });
        engine::SceneManager::Register("Store", [] {});
        engine::SceneManager::Register("Mission", [] {});
    }

    void TearDown() override
    {
        // Raised before the world is cleared, so the handlers run while the test's objects still
        // exist.
        Lifecycle::Raise(Lifecycle::MissionStarted);
        engine::World::Get().Clear();
        engine::Log::SetQuiet(false);
    }

    // A mission with the given factory and store elements (defaults: one bakery given).
    void LoadMission(const std::string& factory =
                         R"(<Factory startPosition="3" fail="false"><Machine id="1" startNumber="1"/></Factory>)",
                     const std::string& shop = R"(<Shop><Product id="7" numberRequest="5"/><Product id="8" numberRequest="5"/>
                                                  <Product id="9" numberRequest="5"/></Shop>)")
    {
        // Both arguments are pasted in unescaped between the Farm and City elements, so each must
        // be well-formed XML; an empty string simply leaves that element out.
        const std::string text = R"(<Missions><Target startMoney="1000" timeMission="5" maxCustomer="15" startScreen="2"/>
            <Farm><Field id="1" startNumber="3"/><Breed id="1" startNumber="0"/></Farm>)" +
                                 factory + shop + R"(<City><Building id="0"><Staff id="1" startNumber="true"/></Building></City>
            <Star twoStar="1100" threeStar="1300" reward="1-2-3"/></Missions>)";
        // A failed ASSERT returns from this helper only. The calling test carries on unless it
        // checks HasFatalFailure().
        ASSERT_TRUE(MissionData::ReadMissionText(text, "Fixture")) << MissionData::LastError();
    }

    static void EnterScene(const std::string& name)
    {
        // The load happens at once, and one frame then runs so that the new objects have been
        // updated before the test looks at them.
        engine::SceneManager::LoadSceneNow(name);
        Frames(1);
    }

    static void Frames(int n, float dt = 1.f / 60)
    {
        for (int i = 0; i < n; ++i) {
            // Time moves before the world does, so objects updated in this frame already see the
            // new time and delta.
            engine::Time::Advance(dt);
            engine::World::Get().Frame();
        }
    }

    // Runs frames of 0.05 s for about the given number of seconds.
    static void Seconds(float s) { Frames(static_cast<int>(s / 0.05f + 0.5f), 0.05f); }

    // Returns null when no machine exists, so callers should assert on the result before using it.
    static MachineController* FirstMachine()
    {
        const auto& machines = MachineController::Machines();
        return machines.empty() ? nullptr : machines.front();
    }
};
