#pragma once
// A mission with its town in the test process: the whole game registered, a mission
// definition (shipped, or a fixture of tests/town/fixtures), its tutorial done, and the
// areas loaded by name, driven frame by frame through the real input path.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/GameRegistry.h"
#include "core/CommonObjectScript.h"
#include "core/Lifecycle.h"
#include "core/MissionData.h"
#include "core/PanelChangeDolarController.h"
#include "core/VariableSystem.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/PointerDispatcher.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "meta/DialogShop.h"
#include "presentation/AudioControl.h"
#include "tests/app/AppRun.h"
#include "tests/core/SceneLoopFixture.h"
#include "town/TownScenesController.h"

class TownSceneFixture : public SceneLoopFixture {
protected:
    void SetUp() override
    {
        SceneLoopFixture::SetUp();
        FreshEngine(5);
        engine::Tween::KillAll();
        GameRegistry::RegisterGame();
        AudioControl::CreatePlayer();
    }
    void TearDown() override
    {
        ClearScenes();
        SceneLoopFixture::TearDown();
    }

    static std::string FixtureMission(int mission)
    {
        return ReadAll(std::string(TILLMART_TEST_DIR) + "/town/fixtures/DataMission" + std::to_string(mission) + ".xml");
    }
    // Starts a mission (a fixture one for 11, 15, 18, 21) in `scene`, the start's
    // announcements out of the way.
    void Enter(int mission, const std::string& scene = "Town")
    {
        VariableSystem::mission = mission;
        VariableSystem::guidedLevels.assign(static_cast<std::size_t>(mission), true);
        const bool fixture = mission == 11 || mission == 15 || mission == 18 || mission == 21;
        ASSERT_TRUE(fixture ? MissionData::ReadMissionText(FixtureMission(mission), "DataMission" + std::to_string(mission))
                            : MissionData::READ_XML(mission))
            << MissionData::LastError();
        MissionData::itemsInNew.clear();
        // As from the map: the last mission's common object (and its pause panel) is gone.
        for (engine::Object* common : engine::Object::FindObjectsWithTag(CommonObjectScript::tag))
            engine::Object::Destroy(common);
        engine::Time::SetTimeScale(1);
        Frames(1);
        Lifecycle::Raise(Lifecycle::MissionStarted);
        Go(scene);
    }
    void Go(const std::string& scene) { LoadAndSettle(scene); }

    void Wait(float seconds)
    {
        for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) Frame();
    }
    void Key(const std::string& name)
    {
        Frame([name] { engine::Input::FeedKey(name); });
    }

    static engine::Object* Find(const std::string& path) { return engine::Object::Find(path); }
    static bool Shown(const std::string& path)
    {
        engine::Object* o = Find(path);
        return o && o->activeInHierarchy();
    }
    // The shortfall the open money exchange offers to cover.
    static int ExchangeShortfall()
    {
        engine::Object* o = Find("CommonObject/PanelChangeDolar");
        auto* exchange = o ? o->GetComponent<PanelChangeDolarController>() : nullptr;
        return exchange ? exchange->coinNeed : -1;
    }
    void Tap(const std::string& path)
    {
        engine::Object* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        auto at = engine::PointerDispatcher::VirtualPointOf(*o);
        ASSERT_TRUE(at.has_value()) << path << " has nothing to touch";
        const engine::Vec2 p = *at;
        Frame([p] { engine::Input::FeedPointerDown(p); });
        Frame([p] { engine::Input::FeedPointerUp(p); });
    }
    // Taps a building and waits for its panel's opening animation.
    void OpenBuilding(const std::string& building)
    {
        Tap("Town/Buildings/" + building);
        Wait(0.5f);
    }
};
