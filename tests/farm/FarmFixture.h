/*
 * Sets up an engine with the farm's templates and scenes, starts a mission from a small
 * description and steps the game frame by frame without a main loop. SetUp registers the scenes,
 * Start fills the mission records and loads one of them, and Frame, Run and Tap then move time and
 * input forward. The state under test sits largely in statics shared by the whole process, so it
 * is reset both before and after a test. Start has to come before Cell, which reads the running
 * controller.
 */
#pragma once
// A mission with a farm: the farm's templates, a common object, the farm scene (plot
// panel) and two other area scenes, frames driven by hand.
#include <gtest/gtest.h>

#include "core/GuideRules.h"

#include <optional>
#include <string>
#include <vector>

#include "core/CommonObjectScript.h"
#include "core/CommonObjectTemplate.h"
#include "core/CoreScenes.h"
#include "core/MissionData.h"
#include "core/MissionPowerUp.h"
#include "core/VariableSystem.h"
#include "core/WarningTextView.h"
#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/PointerDispatcher.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "factory/StorageController.h"
#include "farm/FarmCenterScript.h"
#include "farm/FarmFloor.h"
#include "farm/FarmTemplates.h"
#include "farm/PlantControlScript.h"
#include "meta/DialogShop.h"
#include "presentation/AudioControl.h"
#include "tests/core/TempProfile.h"

// What Start turns into mission records. startScene 1 is the farm, 2 the factory, and another
// value the store. By default 4 + 3 + 2 cells are open, no breed has ripe copies and sickness is
// off, so a test that wants sickness must ask for it.
struct FarmMission {
    int mission = 20;
    int startScene = 1;
    bool canSick = false;
    // idField, startNumber (cells open), level.
    std::vector<std::array<int, 3>> fields{{1, 4, 1}, {2, 3, 1}, {3, 2, 1}};
    // idBreed, startNumber (ripe copies).
    std::vector<std::array<int, 2>> breeds{{1, 0}, {2, 0}, {5, 0}, {8, 0}};
    bool tutorial = false;
};

class FarmFixture : public TempProfile {
protected:
    // The scene functions registered here run when a scene is loaded, not now. The templates they
    // instantiate are therefore registered first, and Start can still fill the records before
    // anything is built.
    void SetUp() override
    {
        TempProfile::SetUp();
        FreshEngine(11);
        ResetStatics();
        RegisterCoreScenes();
        CommonObjectTemplate::Register();
        RegisterFarm();
        engine::SceneManager::Register("Farm", [] {
            engine::Templates::Instantiate(CommonObjectScript::templatePath);
            BuildFarmFloor();
        });
        // Both of these scenes create a farm controller as well, so loading one during a mission
        // tests that a second controller gives way to the first.
        for (const char* scene : {"Factory", "Store"})
            engine::SceneManager::Register(scene, [] {
                engine::Templates::Instantiate(CommonObjectScript::templatePath);
                engine::Templates::Instantiate(FarmCenterScript::templatePath);
            });
        engine::SceneManager::Register("Mission", [] {});
    }
    void TearDown() override
    {
        // The objects go first, while audio and the statics they may use are still there.
        engine::World::Get().Clear();
        engine::Audio::Shutdown();
        ResetStatics();
        TempProfile::TearDown();
    }
    // The language set here is the reason tests that don't choose one expect Vietnamese notices.
    static void ResetStatics()
    {
        ResetCommonObjectState();
        GuideRules::tutorialsBuilt = false;
        MissionData::targetCommon = TargetCommon{};
        MissionData::farmDataMission = FarmDataMission{};
        MissionData::factoryDataMission = FactoryDataMission{};
        MissionData::itemsInNew.clear();
        VariableSystem::language = "Vietnamese";
        VariableSystem::diamond = 5;
    }

    // Records set as the mission loader would, then the first area loaded and one frame run.
    FarmCenterScript* Start(const FarmMission& m)
    {
        VariableSystem::mission = m.mission;
        // One entry for each mission up to this one. For a tutorial the last is dropped, so
        // mission 20 leaves 19 entries and its own is absent. That needs a mission number of at
        // least 1, as pop_back on an empty list is undefined.
        VariableSystem::guidedLevels.assign(static_cast<std::size_t>(m.mission), true);
        if (m.tutorial) VariableSystem::guidedLevels.pop_back();
        // A test of a tutorial hook plays as if the tutorial's steps existed.
        GuideRules::tutorialsBuilt = m.tutorial;
        TargetCommon& t = MissionData::targetCommon;
        t.maxTime = 30;
        t.startMoney = 1000;
        t.maxCustomer = 10;
        t.startScene = m.startScene;
        FarmDataMission& farm = MissionData::farmDataMission;
        farm.isCanSick = m.canSick;
        // Fields and breeds are appended to the records, so a second Start in the same test would
        // add to the first one's instead of replacing them.
        for (const auto& f : m.fields) farm.fieldFarms.emplace_back(f[0], f[1], 0, f[2], f[2], 4);
        for (const auto& b : m.breeds) {
            BreedFarm record(b[0]);
            record.startNumber = b[1];
            farm.breedsFarm.push_back(record);
        }
        engine::SceneManager::LoadSceneNow(m.startScene == 1 ? "Farm" : m.startScene == 2 ? "Factory" : "Store");
        Frame();
        return FarmCenterScript::Current();
    }
    static void Frame(float dt = 1.f / 60)
    {
        engine::Input::BeginFrame();
        engine::Input::CommitFrame();
        engine::Time::Advance(dt);
        engine::PointerDispatcher::Update();
        engine::World::Get().Frame();
    }
    static void Run(float seconds, float dt = 1.f / 60)
    {
        // The added 0.5 rounds to the nearest frame count: 0.3 s at 1/60 is 18 frames, even if the
        // float division lands just under 18 and would be cut to 17.
        for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) Frame(dt);
    }
    // A touch through the input path: press one frame, release the next.
    static bool Tap(const std::string& path)
    {
        engine::Object* target = engine::Object::Find(path);
        if (!target) return false;
        // False means that the object or its point was not found. True says only that the touch
        // was sent, not that something reacted to it.
        std::optional<engine::Vec2> point = engine::PointerDispatcher::VirtualPointOf(*target);
        if (!point) return false;
        TapAt(*point);
        return true;
    }
    // The same at virtual-screen pixels.
    static void TapAt(engine::Vec2 point)
    {
        engine::Input::BeginFrame();
        engine::Input::FeedPointerDown(point);
        engine::Input::CommitFrame();
        engine::Time::Advance(1.f / 60);
        engine::PointerDispatcher::Update();
        engine::World::Get().Frame();
        engine::Input::BeginFrame();
        engine::Input::FeedPointerUp(point);
        engine::Input::CommitFrame();
        engine::Time::Advance(1.f / 60);
        engine::PointerDispatcher::Update();
        engine::World::Get().Frame();
    }
    static void LoadScene(const std::string& name)
    {
        engine::SceneManager::LoadSceneNow(name);
        Frame();
    }
    static bool WarningQueued(int type)
    {
        for (const WarningTextClass& w : WarningTextView::queueWarning)
            if (w.type == type) return true;
        return false;
    }
    // Returns the live cell, so writes change the farm. A wrong index throws, and a negative one
    // does too, as it turns into a huge unsigned number. The reference must not outlive the
    // controller.
    static Breed& Cell(int i) { return FarmCenterScript::Current()->listDatas.at(static_cast<std::size_t>(i)); }
    static PlantControlScript* Panel() { return PlantControlScript::Current(); }
};
