#pragma once
// A profile plus frames at 1/60 s driven by hand, a key fed on a frame when given: the
// map, its dialogs and the scene flow are run this way.
#include <string>

#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "tests/core/TempProfile.h"

class KeyFrameFixture : public TempProfile {
protected:
    static void Frame(const std::string& key = "")
    {
        engine::Input::BeginFrame();
        if (!key.empty()) engine::Input::FeedKey(key);
        engine::Input::CommitFrame();
        engine::Time::Advance(1.f / 60);
        engine::World::Get().Frame();
    }
    static void Frames(int n)
    {
        for (int i = 0; i < n; i++) Frame();
    }
};
