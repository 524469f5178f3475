#pragma once
// A profile plus the frame loop driven by hand: input fed, time advanced, pointer and
// world updated, one frame at a time. The area scene fixtures build on it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/CommonObjectScript.h"
#include "core/Lifecycle.h"
#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/PointerDispatcher.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "tests/core/TempProfile.h"

class SceneLoopFixture : public TempProfile {
protected:
    static constexpr float dt = 1.f / 60.f;

    // What a fixture's tear-down clears before the profile goes.
    static void ClearScenes()
    {
        Lifecycle::Raise(Lifecycle::MissionStarted);
        engine::World::Get().Clear();
        engine::Tween::KillAll();
        engine::SceneManager::Reset();
        engine::Time::SetTimeScale(1);
        engine::Audio::Shutdown();
    }

    // Loads `scene` and lets it settle, the mission's new-items popup out of the way.
    void LoadAndSettle(const std::string& scene)
    {
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(scene));
        Frames(3);
        if (engine::Object* news = engine::Object::Find("NewItemsPopup")) engine::Object::Destroy(news);
        if (CommonObjectScript* common = CommonObjectScript::Current()) common->isOpennew = false;
        Frames(1);
    }

    void Frame(const std::function<void()>& feed = {}, float seconds = dt)
    {
        engine::Input::BeginFrame();
        if (feed) feed();
        engine::Input::CommitFrame();
        engine::Time::Advance(seconds);
        engine::PointerDispatcher::Update();
        engine::World::Get().Frame();
    }
    void Frames(int n, float seconds = dt)
    {
        for (int i = 0; i < n; ++i) Frame({}, seconds);
    }
};
