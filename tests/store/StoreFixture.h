#pragma once
// A mission in the store: the mission records set in memory, a store controller whose
// frames the test drives by hand (Step), and optionally a common object and the floor.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/CommonObjectScript.h"
#include "core/MissionData.h"
#include "core/MissionPowerUp.h"
#include "core/VariableSystem.h"
#include "core/WarningTextView.h"
#include "core/CommonObjectTemplate.h"
#include "core/CoreScenes.h"
#include "engine/Application.h"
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
#include "meta/DialogShop.h"
#include "social/DataCache.h"
#include "store/ShopCenterScript.h"
#include "store/StoreFloor.h"
#include "store/StoreTemplates.h"
#include "tests/core/TempProfile.h"

class StoreFixture : public TempProfile {
protected:
    void SetUp() override
    {
        TempProfile::SetUp();
        FreshEngine(11);
        DataCache::GetAchievementCacheData();
        ResetStatics();
        RegisterStore();
        VariableSystem::mission = 20;
        MissionData::targetCommon = TargetCommon{};
        MissionData::targetCommon.maxTime = 10;
        MissionData::targetCommon.maxCustomer = 20;
        MissionData::shopDataMission = ShopDataMission{};
        MissionData::townDataMission = TownDataMission{};
        Products({{8, 0, 5}});
    }
    void TearDown() override
    {
        if (appOpen) {
            engine::Application::Get().SetInputHook(nullptr);
            engine::World::Get().Clear();
            engine::Application::Get().Shutdown();
            appOpen = false;
        }
        engine::World::Get().Clear();
        engine::Audio::Shutdown();
        ResetStatics();
        TempProfile::TearDown();
    }
    static void ResetStatics()
    {
        ResetCommonObjectState();
        CommonObjectScript::maxTimeOfMission = 10;
    }

    struct ProductRow {
        int id, startNumber, numberRequest;
    };
    static void Products(const std::vector<ProductRow>& rows)
    {
        auto& list = MissionData::shopDataMission.listProducts;
        list.clear();
        for (const ProductRow& r : rows) {
            ProductData p;
            p.idProduct = r.id;
            p.startNumber = r.startNumber;
            p.numberRequest = r.numberRequest;
            list.push_back(p);
        }
    }
    // Staff types hired at the start, in counter order.
    static void HiredStaff(const std::vector<int>& types, int level = 1, bool canSick = false)
    {
        auto& staff = MissionData::townDataMission.staffsData;
        staff.clear();
        for (int type : types) staff.emplace_back(type, level, 4, 2, true);
        MissionData::townDataMission.isCanSick = canSick;
    }

    // The controller after its start; its own per-frame update is off so Step drives it.
    ShopCenterScript* StartStore(bool withCommon = false)
    {
        if (withCommon) {
            // A mission whose tutorial is done, so the common object does not start one.
            VariableSystem::guidedLevels.assign(static_cast<std::size_t>(VariableSystem::mission), true);
            MissionData::itemsInNew.clear();
            engine::Object::Create("CommonObject")->AddComponent<CommonObjectScript>();
        }
        engine::Templates::Instantiate(ShopCenterScript::templatePath);
        Frame();
        if (withCommon) {
            common = CommonObjectScript::Current();
            common->SetEnabled(false);
        }
        CommonObjectScript::maxTimeOfMission = static_cast<float>(MissionData::targetCommon.maxTime);
        shop = ShopCenterScript::Current();
        shop->SetEnabled(false);
        return shop;
    }
    static void Frame(float dt = 1.f / 60)
    {
        engine::Input::BeginFrame();
        engine::Time::Advance(dt);
        engine::World::Get().Frame();
    }
    // Runs the store's rules for `seconds` in steps of dt.
    void Run(float seconds, float dt = 0.05f)
    {
        for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) shop->Step(dt);
    }
    // Puts a customer wanting product id `id` at the end of a counter's queue.
    void Queue(int row, int id, int type = 0)
    {
        auto& line = shop->cusDatas[static_cast<std::size_t>(row)];
        for (Customer& place : line)
            if (place.isEmpty()) {
                Customer c(type);
                c.indexRow = row;
                c.indexcolum = place.indexcolum;
                c.indexProduct = id - 7;
                place = c;
                return;
            }
        FAIL() << "row " << row << " is full";
    }
    static int& Stock(int id) { return CommonObjectScript::arrayProducts[static_cast<std::size_t>(id - 7)]; }
    static int Achievement(int group) { return DataCache::AchievementEntry(group)->Value; }

    // The headless loop with `feed` as its input, the core scenes and the common object's
    // template registered, the mission's tutorial done: what an area scene opens on.
    // False when the application does not start.
    [[nodiscard]] bool StartApp()
    {
        engine::ApplicationConfig config;
        config.headless = true;
        const bool started = engine::Application::Get().Init(config);
        appOpen = true;
        engine::Application::Get().SetInputHook([this] {
            if (feed) feed();
            feed = nullptr;
        });
        VariableSystem::guidedLevels.assign(static_cast<std::size_t>(VariableSystem::mission), true);
        MissionData::itemsInNew.clear();
        RegisterCoreScenes();
        CommonObjectTemplate::Register();
        return started;
    }

    // The store scene through the real loop (headless): heads-up display and floor.
    ShopCenterScript* OpenStore()
    {
        EXPECT_TRUE(StartApp());
        engine::SceneManager::Register("Store", [] {
            engine::Templates::Instantiate(CommonObjectScript::templatePath);
            BuildStoreFloor();
        });
        engine::SceneManager::LoadSceneNow("Store");
        Frames(2);
        common = CommonObjectScript::Current();
        shop = ShopCenterScript::Current();
        ShopCenterScript::maxCustomer = 0;  // the test decides who comes
        return shop;
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) engine::Application::Get().RunFrame();
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    // A touch on the object, through the pointer like a player's.
    void Tap(const std::string& path)
    {
        engine::Object* o = engine::Object::Find(path);
        ASSERT_NE(o, nullptr) << path;
        auto at = engine::PointerDispatcher::VirtualPointOf(*o);
        ASSERT_TRUE(at.has_value()) << path;
        const engine::Vec2 p = *at;
        feed = [p] { engine::Input::FeedPointerDown(p); };
        engine::Application::Get().RunFrame();
        feed = [p] { engine::Input::FeedPointerUp(p); };
        engine::Application::Get().RunFrame();
    }

    ShopCenterScript* shop = nullptr;
    CommonObjectScript* common = nullptr;
    bool appOpen = false;
    std::function<void()> feed;
};
