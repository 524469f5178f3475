/*
 * Drives the factory floor the way a player would: a test enters a mission, feeds pointer or key
 * input and lets frames run before it checks the result. SetUp clears the global state and
 * registers templates and scenes, which has to happen before Enter loads "Factory". Enter then
 * sets the mission, reads its data, raises MissionStarted and builds the scene, in that order.
 * Touches are aimed at object paths, which PointOf turns into points, so tests do not depend on
 * fixed coordinates. Frame stepping comes from the base fixture.
 */
#pragma once
// A factory scene in the test process: a mission's definition, the common object, the
// factory's tables and machines and the floor, driven frame by frame through the real
// input path (Input feed, pointer dispatcher, world frame).
#include <gtest/gtest.h>

#include "core/GuideRules.h"

#include <functional>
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
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "factory/ButtonPayController.h"
#include "factory/CameraController.h"
#include "factory/FactoryFloor.h"
#include "factory/FactoryFloorHelp.h"
#include "factory/FactoryRegistration.h"
#include "factory/FactoryScenesController.h"
#include "factory/MachineController.h"
#include "meta/DialogShop.h"
#include "presentation/AudioControl.h"
#include "tests/core/SceneLoopFixture.h"

class FactoryFloorFixture : public SceneLoopFixture {
protected:
    void SetUp() override
    {
        SceneLoopFixture::SetUp();
        engine::World::Get().Clear();
        engine::Tween::KillAll();
        engine::Time::Reset();
        engine::SceneManager::Reset();
        engine::Input::Reset();
        engine::PointerDispatcher::Reset();
        engine::Resources::SetDataFolder(TILLMART_DATA_DIR);
        engine::Audio::Init(true);
        // These flags and the help step are static and would otherwise carry over from the
        // previous test.
        ButtonPayController::isEfect = false;
        ButtonPayController::isClick = false;
        FactoryFloorHelp::Step() = 0;
        CommonObjectTemplate::Register();
        RegisterCoreScenes();
        RegisterFactory();
        RegisterFactoryFloor();
        // The common object is created first, so it is already in the world while the floor is
        // being built.
        engine::SceneManager::Register("Factory", [] {
            engine::Templates::Instantiate(CommonObjectScript::templatePath);
            BuildFactoryFloor();
        });
        engine::SceneManager::Register("Store", [] {});
        AudioControl::CreatePlayer();
    }
    void TearDown() override
    {
        ClearScenes();
        GuideRules::tutorialsBuilt = false;
        SceneLoopFixture::TearDown();
    }

    // Starts a mission on the factory floor, its tutorial already done unless asked.
    void Enter(int mission, bool tutorial = false)
    {
        VariableSystem::mission = mission;
        // One entry per mission up to this one: Enter(5) stores five true values, marking those
        // missions as guided, and Enter(5, true) stores five false ones.
        VariableSystem::guidedLevels.assign(static_cast<std::size_t>(mission), !tutorial);
        GuideRules::tutorialsBuilt = tutorial;
        ASSERT_TRUE(MissionData::READ_XML(mission)) << MissionData::LastError();
        // The mission's data must be read by now, and the scene is loaded only afterwards, so the
        // floor is built from this mission's values.
        Lifecycle::Raise(Lifecycle::MissionStarted);
        LoadAndSettle("Factory");
    }
    void Leave(const std::string& scene = "Store")
    {
        engine::SceneManager::LoadSceneNow(scene);
        Frames(2);
    }

    void Wait(float seconds)
    {
        // Runs whole frames until the summed time reaches the request: a partial frame is rounded
        // up, and zero or less runs none.
        for (float t = 0; t < seconds; t += dt) Frame();
    }

    static engine::Vec2 PointOf(const std::string& path)
    {
        // A wrong path is recorded as a failure and gives the point (0, 0), so the test goes on
        // without dereferencing null.
        engine::Object* o = engine::Object::Find(path);
        EXPECT_NE(o, nullptr) << path;
        if (!o) return {};
        auto p = engine::PointerDispatcher::VirtualPointOf(*o);
        EXPECT_TRUE(p.has_value()) << path << " has nothing to touch";
        return p.value_or(engine::Vec2{});
    }
    // Press, hold for `frames` more frames, release, moving by `move` pixels on the way.
    void TouchAt(engine::Vec2 at, int frames = 0, engine::Vec2 move = {}, float seconds = dt)
    {
        // Press and release take a frame each, so a touch lasts frames + 2 frames. The movement
        // arrives only with the release: TouchAt(at, 2, {3, 0}) runs four frames and lets go 3
        // pixels to the side.
        Frame([at] { engine::Input::FeedPointerDown(at); }, seconds);
        for (int i = 0; i < frames; ++i) Frame({}, seconds);
        const engine::Vec2 end = at + move;
        Frame([end] { engine::Input::FeedPointerUp(end); }, seconds);
    }
    void Tap(const std::string& path, int frames = 0) { TouchAt(PointOf(path), frames); }

    static engine::Object* Find(const std::string& path) { return engine::Object::Find(path); }
    static MachineController* MachineOn(int place)
    {
        // Machines already marked destroyed can still be listed, so they are skipped; null means
        // that no live machine stands on the place.
        for (MachineController* m : MachineController::Machines())
            if (m->idMachinePosition == place && !m->isDestroyed()) return m;
        return nullptr;
    }
};
