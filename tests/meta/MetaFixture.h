#pragma once
// The map's dialogs on their own, on a throw-away profile: the briefing, the booster
// shop, the achievements, the gift calendar and the weekend gift, built from their
// layout files as the map builds them, with the calendar's date fixed.
#include <string>

#include "core/CoreScenes.h"
#include "core/Lifecycle.h"
#include "core/LoadingStartMenu.h"
#include "core/MissionData.h"
#include "core/MissionPowerUp.h"
#include "core/VariableSystem.h"
#include "engine/Button.h"
#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "meta/DialogAchievement.h"
#include "meta/DialogDailyGift.h"
#include "meta/DialogMission.h"
#include "meta/DialogShop.h"
#include "meta/DialogSpecialGift.h"
#include "meta/GiftClock.h"
#include "meta/MissionControl.h"
#include "tests/core/KeyFrameFixture.h"

class MetaFixture : public KeyFrameFixture {
protected:
    void SetUp() override
    {
        KeyFrameFixture::SetUp();
        FreshEngine(3);
        // The task list and the area scenes the briefing hands over to.
        RegisterCoreScenes();
        MissionControl::LoadLanguage();
        LoadingStartMenu::showGift = false;
        // A Thursday; no weekday announcement unless a test asks for one.
        GiftClock::fixedToday = "2026-12-24";
        DialogSpecialGift::showGift = true;
        VariableSystem::diamond = 8;
        VariableSystem::heart = 5;
    }
    void TearDown() override
    {
        engine::World::Get().Clear();
        engine::Tween::KillAll();
        GiftClock::fixedToday.clear();
        LoadingStartMenu::showGift = false;
        KeyFrameFixture::TearDown();
    }

    // The map's dialogs as the map builds them (roots of the scene), boosters made afresh.
    void BuildMap()
    {
        Lifecycle::Raise(Lifecycle::MapBuilt);
        for (const char* dialog : {"DialogMission", "DialogShop", "DialogAchievement", "DialogDailyGift", "DialogSpecialGift"})
            engine::Templates::Instantiate(std::string("Meta/") + dialog);
        built = true;
        Frame();
    }
    static void Seconds(float s)
    {
        for (int i = 0; i < static_cast<int>(s * 60); i++) Frame();
    }
    // A path whose first name is a root of the scene, active or not.
    static engine::Object* At(const std::string& path)
    {
        const size_t slash = path.find('/');
        const std::string rootName = path.substr(0, slash);
        engine::Object* root = nullptr;
        for (engine::Object* r : engine::World::Get().roots())
            if (r->name() == rootName && !r->isDestroyed()) root = r;
        if (!root || slash == std::string::npos) return root;
        engine::Transform* t = root->transform.Find(path.substr(slash + 1));
        return t ? &t->gameObject() : nullptr;
    }
    bool Active(const std::string& path) const
    {
        engine::Object* o = At(path);
        return o && o->activeInHierarchy();
    }
    std::string Text(const std::string& path) const
    {
        engine::Object* o = At(path);
        auto* label = o ? o->GetComponent<engine::Label>() : nullptr;
        return label ? label->text : "<no label at " + path + ">";
    }
    // A touch on a button: only one that is on the screen answers.
    void Tap(const std::string& path)
    {
        engine::Object* o = At(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->activeInHierarchy()) << path << " is not on the screen";
        auto* button = o->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        button->Click();
    }
    // Loads mission level and opens its briefing, its panels all the way in.
    DialogMission* OpenBriefing(int level)
    {
        if (!built) BuildMap();
        // As a touch on the mission does: its definition first.
        EXPECT_TRUE(MissionData::READ_XML(level));
        DialogMission::Current()->ShowDialogMision(level);
        Seconds(1);
        return DialogMission::Current();
    }

    bool built = false;
};
