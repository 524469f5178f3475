#pragma once
// The real menu and map scenes over the fake social network of SocialMetaFixture: for what
// the map and the menu do with the friends' dialogs, the login prompt and the login.
#include <string>

#include "core/CommonObjectScript.h"
#include "core/CommonObjectTemplate.h"
#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "meta/MetaScenes.h"
#include "meta/MissionControl.h"
#include "presentation/AudioControl.h"
#include "tests/meta/SocialMetaFixture.h"

class SocialMapFixture : public SocialMetaFixture {
protected:
    void SetUp() override
    {
        SocialMetaFixture::SetUp();
        CommonObjectScript::isViewPoppup = false;
        CommonObjectTemplate::Register();
        RegisterMetaScenes();
        AudioControl::CreatePlayer();
        MissionControl::countShowDialogLogin = 0;
        MissionControl::showDialogTryAgain = false;
        // Offline until a test logs in.
        DFB::Configure("", dir, "");
        DFB::FBInit();
    }
    void TearDown() override
    {
        engine::World::Get().Clear();
        engine::SceneManager::Reset();
        engine::Audio::Shutdown();
        CommonObjectScript::isViewPoppup = false;
        MissionControl::countShowDialogLogin = 0;
        MissionControl::showDialogTryAgain = false;
        SocialMetaFixture::TearDown();
    }
    static void OpenScene(const std::string& name)
    {
        engine::SceneManager::LoadSceneNow(name);
        Frames(2);
    }
    // A touch on a control that is on the screen.
    static void Click(const std::string& path)
    {
        engine::Object* o = engine::Object::Find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->activeInHierarchy()) << path << " is not on the screen";
        auto* button = o->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        button->Click();
    }
    static bool Shown(const std::string& path)
    {
        engine::Object* o = engine::Object::Find(path);
        return o && o->activeInHierarchy();
    }
    template <class T> static T* DialogOf(const std::string& name)
    {
        engine::Object* root = MissionControl::DialogRoot(name);
        return root ? root->GetComponent<T>() : nullptr;
    }
};
