#pragma once
// A mission in the town: the store's fixture (mission records in memory, a store that
// the test can run) plus a "Town" scene through the real loop, with the common object and
// the activity panels under the scene's interface root, touched through the pointer.
#include <string>

#include "core/CoreHooks.h"
#include "core/PanelChangeDolarController.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "tests/store/StoreFixture.h"
#include "town/CreatTownScenesController.h"
#include "town/LotteryController.h"
#include "town/MaketController.h"
#include "town/TownActivities.h"
#include "town/TownRegistration.h"
#include "engine/Label.h"
#include "town/MultimediaResultController.h"
#include "town/TownScenesController.h"

class TownFixture : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        GameRegistry::RegisterHooks();
        RegisterTown();
        RegisterTownActivities();
        TownScenesController::townsBusy = {};
        TownScenesController::isHelp = false;
        CreatTownScenesController::isDenyContinue = false;
    }

    // The town scene with the panels of these templates, each inactive under the root.
    void OpenTown(std::initializer_list<const char*> panels)
    {
        ASSERT_TRUE(StartApp());
        std::vector<std::string> paths(panels.begin(), panels.end());
        engine::SceneManager::Register("Town", [paths] {
            engine::Templates::Instantiate(CommonObjectScript::templatePath);
            engine::Object* root = engine::Templates::Instantiate("Scenes/Area");
            for (const std::string& p : paths) engine::Templates::Instantiate(p, root);
        });
        engine::SceneManager::LoadSceneNow("Town");
        Frames(2);
        common = CommonObjectScript::Current();
    }
    // The game's own town (buildings, panels, timers, result queue) and survey scene, the
    // store running beside them as in a mission.
    void OpenRealTown()
    {
        ASSERT_TRUE(StartApp());
        AddMissionTemplate(ShopCenterScript::templatePath);
        SetAreaContent("Town", BuildTownFloor);
        SetAreaContent("VilageResearch", BuildVilageResearch);
        engine::SceneManager::LoadSceneNow("Town");
        Frames(2);
        common = CommonObjectScript::Current();
        shop = ShopCenterScript::Current();
    }
    static engine::Object* UiPanel(const std::string& name)
    {
        engine::Object* root = engine::Object::Find("UI Root");
        engine::Transform* t = root ? root->transform.Find(name) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    int Waiting() const
    {
        int n = 0;
        for (int r = 0; r < ShopCenterScript::rows; ++r) n += shop->CountInRow(r);
        return n;
    }

    // Shows a panel as its building does.
    engine::Object* Show(const std::string& name)
    {
        engine::Object* panel = Panel(name);
        EXPECT_NE(panel, nullptr) << name;
        if (!panel) return nullptr;
        panel->SetActive(true);
        CreatTownScenesController::isDenyContinue = true;
        Seconds(0.6f);
        return panel;
    }
    static engine::Object* Panel(const std::string& name)
    {
        engine::Object* root = engine::Object::Find("Area");
        engine::Transform* t = root ? root->transform.Find(name) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    static bool Active(const std::string& path)
    {
        engine::Object* o = engine::Object::Find(path);
        return o && o->activeInHierarchy();
    }
};
