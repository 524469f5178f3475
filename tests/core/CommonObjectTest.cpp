/*
 * Runs missions without a window and checks the object that all area scenes share: money, rating,
 * calendar, weather, HUD buttons and panels. Start fills in the mission record before it loads an
 * area, because the object reads that record on its first frame; Frame and Run then move input,
 * time and world forward by hand. Much of the state is static and outlives scenes and objects, so
 * the fixture resets it before and after each of its tests. A derived fixture adds a headless
 * application to check that pictures load and are drawn. The last test needs no scene and checks
 * only the limits of the money sum.
 */
#include <climits>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/AdvertisingSystem.h"
#include "core/CommonObjectScript.h"
#include "core/CommonObjectTemplate.h"
#include "core/CommonObjectScript.h"
#include "core/DialogResult.h"
#include "core/MissionData.h"
#include "core/MissionPowerUp.h"
#include "core/VariableSystem.h"
#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/PointerDispatcher.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/StateRegistry.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/Widget.h"
#include "engine/World.h"
#include "farm/FarmCenterScript.h"
#include "presentation/AudioControl.h"
#include "social/DataCache.h"
#include "store/ShopCenterScript.h"
#include "tests/core/TempProfile.h"
#include "town/LotteryController.h"
#include "town/VilageResearchController.h"

using engine::Object;
using C = CommonObjectScript;

namespace {

// Describes a mission for Start. Tests name just the fields they care about and take the rest from
// these defaults.
struct MissionSetup {
    int mission = 20;
    int maxTime = 10;
    int startMoney = 1000;
    int maxCustomer = 25;
    // Zero makes the object fall back to four stars per customer, so 25 customers give a target of
    // 100.
    int targetCustomerRate = 100;
    // 2 loads the factory and 3 the store; any other number loads the farm. The object also reads
    // the number itself, so 4 loads the farm scene here but still gives the previous-screen name
    // "Town".
    int startScene = 1;
    bool tutorial = false;  // false: the mission's guide is already completed
};

class CommonObjectTest : public TempProfile {
protected:
    void SetUp() override
    {
        TempProfile::SetUp();
        FreshEngine(7);
        // Tests compare absolute counts of sounds and ads, so entries left by an earlier test
        // would spoil them.
        engine::Audio::ClearPlayedLog();
        AdvertisingSystem::ClearSent();
        DataCache::GetAchievementCacheData();
        ResetStatics();
        // The template has to be registered before an area loads, since each area scene builds its
        // own copy of the common object from the template's path.
        CommonObjectTemplate::Register();
        for (const char* scene : {"Farm", "Factory", "Store", "Town"})
            engine::SceneManager::Register(scene, [] { engine::Templates::Instantiate(C::templatePath); });
        // The map scene is left empty on purpose: it creates no common object, so one found after
        // loading it must have survived from an area.
        engine::SceneManager::Register("Mission", [] {});
    }
    void TearDown() override
    {
        // The objects go first, while audio, time and the static fields they refer to are still in
        // place.
        engine::World::Get().Clear();
        engine::Audio::Shutdown();
        engine::Time::Reset();
        ResetStatics();
        TempProfile::TearDown();
    }
    static void ResetStatics()
    {
        // These fields belong to classes, not objects, so clearing the world does not touch them
        // and one test's money or guide state would reach the next.
        C::dollar = 0;
        C::maxTimeOfMission = 0;
        C::idDay = 1;
        C::isGuide = false;
        C::isEndGame = false;
        C::isLeavedFarm = false;
        C::isViewPoppup = false;
        C::isViewComplete = false;
        C::isChangedDollar = false;
        C::audioControl = nullptr;
        MissionData::targetCommon = TargetCommon{};
        MissionData::itemsInNew.clear();
        DialogResult::showResultCount = 0;
        LotteryController::countSpin = 1;
        LotteryController::isSpinning = false;
        FarmCenterScript::isNeedWarning = false;
        ShopCenterScript::bonusCustomer = 0;
        VilageResearchController::nameScreenPre = "Town";
    }

    // A mission started the way the briefing does: records set, first area loaded, one frame run.
    C* Start(const MissionSetup& m)
    {
        // Destroys the objects of an earlier Start, so a pointer it returned must not be used
        // afterwards. Tests that start again assign the new pointer to the same variable.
        engine::World::Get().Clear();
        engine::SceneManager::Reset();
        AudioControl::CreatePlayer();
        VariableSystem::mission = m.mission;
        // Entry mission - 1 tells whether that mission's guide is done. Mission 20 gets twenty
        // true entries; a tutorial drops the last, which leaves the list one short and makes this
        // a first play.
        VariableSystem::guidedLevels.assign(static_cast<std::size_t>(m.mission), true);
        if (m.tutorial) VariableSystem::guidedLevels.pop_back();
        // The record must be complete before the scene loads, because money, days and targets are
        // taken from it when the object starts.
        TargetCommon& t = MissionData::targetCommon;
        t.maxTime = m.maxTime;
        t.startMoney = m.startMoney;
        t.maxCustomer = m.maxCustomer;
        t.targetCustomerRate = m.targetCustomerRate;
        t.startScene = m.startScene;
        engine::SceneManager::LoadSceneNow(m.startScene == 2 ? "Factory" : m.startScene == 3 ? "Store" : "Farm");
        // One frame lets the object finish its start-up, so callers can read labels and fields at
        // once.
        Frame();
        return C::Current();
    }
    static void Frame(float dt = 1.f / 60)
    {
        // Input begins its new frame before time advances and the world runs, the same order that
        // PressBack keeps.
        engine::Input::BeginFrame();
        engine::Time::Advance(dt);
        engine::World::Get().Frame();
    }
    // Runs frames until `seconds` of game time have passed.
    static void Run(float seconds)
    {
        // The half added before the cast rounds to the nearest frame. 13.9 seconds are 834 frames,
        // and without it a float product just below 834 would lose one.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) Frame();
    }
    static void PressBack()
    {
        // The key has to arrive after BeginFrame and before the world's frame. That is why this
        // repeats the steps of Frame instead of feeding the key and calling it.
        engine::Input::BeginFrame();
        engine::Input::FeedKey("Escape");
        engine::Time::Advance(1.f / 60);
        engine::World::Get().Frame();
    }
    // Label 0 is the weekday, 1 the days left, 2 the money and 3 the diamonds. The checked access
    // throws on a wrong index instead of reading past the end.
    static std::string LabelText(C* c, int i) { return c->labelsInCommon.at(static_cast<std::size_t>(i))->text; }
    static engine::Color LabelColor(C* c, int i) { return c->labelsInCommon.at(static_cast<std::size_t>(i))->color(); }
    static engine::Object* Hud(C* c, const std::string& path) { return &c->transform().Find(path)->gameObject(); }
};

TEST_F(CommonObjectTest, HudIsFoundByItsChildNamesInTheButtonOrder)
{
    C* c = Start({});
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->gameObject().name(), "CommonObject");
    EXPECT_TRUE(c->gameObject().isPersistent());
    EXPECT_NE(c->btnStorage, nullptr);
    EXPECT_NE(c->starIcon, nullptr);
    EXPECT_NE(c->starBar, nullptr);
    EXPECT_NE(c->coinIcon, nullptr);
    EXPECT_NE(c->clockBar, nullptr);
    EXPECT_NE(c->iconWeather, nullptr);
    EXPECT_EQ(c->audioControl, AudioControl::Instance());
    ASSERT_EQ(c->labelsInCommon.size(), 4u);
    ASSERT_EQ(c->buttonsCommon.size(), 8u);
    // This child order is a contract: the object finds its buttons by position, so moving a child
    // in the template would connect the wrong ones.
    const std::vector<std::string> order = {"Btn_City",  "Btn_Shop",    "Btn_Factory", "Btn_Farm",
                                            "Btn_Pause", "Btn_Diamond", "Btn_Task",    "Btn_Storage"};
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(c->buttonsCommon[i]->gameObject().name(), order[i]);

    // setActiveButton takes its arguments in area order, not in child order.
    c->setActiveButton(true, false, false, false, false, false, false, false);
    // The first argument stands for the farm, which is child 3. In the call below, the fifth
    // argument reaches the diamond button at 5 and the eighth the storage button at 7.
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(c->buttonsCommon[i]->interactable, i == 3) << order[i];
    c->setActiveButton(false, false, false, false, true, false, false, true);
    EXPECT_TRUE(c->buttonsCommon[7]->interactable);
    EXPECT_TRUE(c->buttonsCommon[5]->interactable);
    EXPECT_FALSE(c->buttonsCommon[3]->interactable);

    EXPECT_FALSE(c->arrayButton[5]->activeSelf()) << "the result button starts hidden";
    c->ResultButtonVisible();
    EXPECT_TRUE(c->arrayButton[5]->activeSelf());
}

// UI-space rectangle of what a touch can hit.
struct HitRect {
    // The origin is the centre of the screen, with x0, y0 the lower corner values and x1, y1 the
    // higher ones.
    float x0, y0, x1, y1;
    float w() const { return x1 - x0; }
    float h() const { return y1 - y0; }
    // The comparisons are strict, so rectangles that merely share an edge do not overlap: one
    // ending at x = 100 and one starting there are fine.
    bool Overlaps(const HitRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// The object a touch on `o` goes to: the nearest one upwards with a button, else `o`.
Object* TouchOwner(Object* o)
{
    // The walk starts at the object itself, so a button owns its own picture, and a label or icon
    // inside a button counts as that button.
    for (Object* p = o; p; p = p->parent())
        if (p->GetComponent<engine::Button>()) return p;
    return o;
}

// Every touchable widget under t, merged into one rectangle per owner.
void CollectHitRects(engine::Transform& t, std::map<Object*, HitRect>& out)
{
    for (engine::Widget* w : t.gameObject().GetComponents<engine::Widget>()) {
        // Widgets that ignore touches take no space here, however large they are drawn.
        if (!w->raycastTarget) continue;
        const engine::Widget::Placement p = w->Place();
        const HitRect r{p.centre.x - p.size.x / 2, p.centre.y - p.size.y / 2, p.centre.x + p.size.x / 2,
                        p.centre.y + p.size.y / 2};
        Object* owner = TouchOwner(&t.gameObject());
        // The first rectangle of an owner is stored as it is; emplace then leaves it alone and
        // reports false, and later ones widen it. The result is a bounding box, so it may also
        // cover gaps between an owner's widgets.
        auto [it, added] = out.emplace(owner, r);
        if (!added)
            it->second = {std::min(it->second.x0, r.x0), std::min(it->second.y0, r.y0), std::max(it->second.x1, r.x1),
                          std::max(it->second.y1, r.y1)};
    }
    for (engine::Transform* c : t.children()) CollectHitRects(*c, out);
}

TEST_F(CommonObjectTest, EveryHudControlTakesAFingerSizedTouchAndNoneOverlapsAnother)
{
    C* c = Start({});
    // The result button starts hidden, so it is shown to be measured together with the eight
    // others.
    c->ResultButtonVisible();
    Frame();
    // The first pass measures the HUD at rest and ends by starting the storage pulse. The second
    // pass therefore runs the same checks on the enlarged picture.
    for (const char* when : {"at rest", "while the storage button pulses"}) {
        SCOPED_TRACE(when);
        // The HUD: the common object's children but its panels, which cover it when open.
        std::map<Object*, HitRect> rects;
        for (engine::Transform* t : c->transform().children()) {
            const std::string& name = t->gameObject().name();
            // Searching from position 0 only makes rfind a test for the prefix, so all children
            // whose names begin with "Panel" are left out.
            if (name.rfind("Panel", 0) == 0 || name == "NewItemsPopup") continue;
            CollectHitRects(*t, rects);
        }
        std::vector<Object*> buttons;
        for (engine::Button* b : c->buttonsCommon) buttons.push_back(&b->gameObject());
        buttons.push_back(c->arrayButton[5]);
        for (Object* button : buttons) {
            ASSERT_TRUE(rects.count(button)) << button->name() << " has nothing to touch";
            const HitRect& r = rects[button];
            EXPECT_GE(r.w(), 64) << button->name();
            EXPECT_GE(r.h(), 64) << button->name();
            // The interface is 1280 by 720 units around a centre at 0, 0, which gives the limits
            // of 640 and 360 on either side.
            EXPECT_TRUE(r.x0 >= -640 && r.x1 <= 640 && r.y0 >= -360 && r.y1 <= 360) << button->name() << " leaves the screen";
            // The real hit test agrees at the centre and just inside each corner.
            const float inset = 2;
            // Staying two units inside the corners keeps the result independent of whether the hit
            // test counts the edge itself.
            const engine::Vec2 points[] = {{(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2}, {r.x0 + inset, r.y0 + inset},
                                           {r.x1 - inset, r.y0 + inset}, {r.x0 + inset, r.y1 - inset},
                                           {r.x1 - inset, r.y1 - inset}};
            for (const engine::Vec2& ui : points) {
                // The rectangles are in UI space, while the hit test takes virtual screen
                // coordinates. It may return a label or icon inside the button, so the owner is
                // compared, not the object hit.
                Object* hit = engine::PointerDispatcher::HitTest(engine::Screen::UiToVirtual(ui));
                EXPECT_EQ(hit ? TouchOwner(hit) : nullptr, button) << button->name() << " at " << ui.x << ", " << ui.y;
            }
        }
        // The inner loop starts after a, so each pair is compared once and no rectangle with
        // itself.
        for (auto a = rects.begin(); a != rects.end(); ++a)
            for (auto b = std::next(a); b != rects.end(); ++b)
                EXPECT_FALSE(a->second.Overlaps(b->second)) << a->first->name() << " overlaps " << b->first->name();
        // The pulse enlarges the picture, not the place a touch goes to.
        c->Storage_Active();
        Frame();
    }
}

TEST_F(CommonObjectTest, FirstFrameSetsMoneyDaysWeekdayAndLabels)
{
    VariableSystem::language = "Vietnamese";
    VariableSystem::diamond = 1234;
    // 1500000 and the 1234 diamonds are long enough to show the thousands separators in the
    // labels.
    C* c = Start({.maxTime = 10, .startMoney = 1500000});
    EXPECT_EQ(C::dollar, 1500000);
    EXPECT_EQ(C::maxTimeOfMission, 10);
    EXPECT_EQ(C::idDay, 1);
    EXPECT_EQ(c->weatherDay, "may");
    EXPECT_EQ(LabelText(c, 0), "Thứ 2");
    EXPECT_EQ(LabelText(c, 1), "Còn lại 10 ngày!");
    EXPECT_EQ(LabelText(c, 2), "1,500,000");
    EXPECT_EQ(LabelText(c, 3), "1,234");
    EXPECT_EQ(c->iconWeather->sprite(), "Common/Hud/may");
    // Either of two tracks may be chosen, so the sum of both counts is what must be exactly one.
    EXPECT_EQ(engine::Audio::PlayCount("Nhac nen 1") + engine::Audio::PlayCount("Nhac nen 2"), 1);
    Object* music = Object::FindWithTag("MusicPlaying");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPersistent());
    EXPECT_FLOAT_EQ(engine::Audio::PlayedLog().back().volume, 0.23f);

    VariableSystem::language = "Chinese";
    // The mission starts again after the language changes, because the labels checked here are
    // written during start-up.
    c = Start({.maxTime = 1});
    EXPECT_EQ(LabelText(c, 0), "星期一");
    EXPECT_EQ(LabelText(c, 1), "1 天 剩下!");
    c = Start({.mission = 9, .maxTime = 3});
    EXPECT_EQ(LabelText(c, 1), "3 天 剩下!");
    EXPECT_EQ(c->weatherDay, "nang") << "mission 9 starts in the sun";
    EXPECT_EQ(c->iconWeather->sprite(), "Common/Hud/nang");
    EXPECT_TRUE(c->isBigWeather()) << "a sunny first day is drawn enlarged";
    EXPECT_FLOAT_EQ(c->iconWeather->transform().localScale.x, 1.5f);
    // An English player reads English.
    VariableSystem::language = "English";
    c = Start({.maxTime = 1});
    EXPECT_EQ(LabelText(c, 0), "Monday");
    EXPECT_EQ(LabelText(c, 1), "1 day left!");
    c = Start({.mission = 8});
    EXPECT_FALSE(c->isBigWeather());
    EXPECT_FLOAT_EQ(c->iconWeather->transform().localScale.x, 1.f);
}

TEST_F(CommonObjectTest, MoreTimeAddsHalfTheDaysRoundingUp)
{
    MissionPowerUp::MoreTime = true;
    // The extra is half the days, rounded up: 5 days gain 3 and become 8, 7 gain 4 and become 11,
    // and a single day becomes 2.
    const std::map<int, int> cases = {{5, 8}, {6, 9}, {7, 11}, {10, 15}, {1, 2}};
    for (auto [days, expected] : cases) {
        Start({.maxTime = days});
        EXPECT_EQ(C::maxTimeOfMission, expected) << days << " days";
    }
    // The power-up flags are static and ResetStatics does not touch them, so the test has to
    // switch them off itself.
    MissionPowerUp::MoreTime = false;
    Start({.maxTime = 7});
    EXPECT_EQ(C::maxTimeOfMission, 7);
}

TEST_F(CommonObjectTest, PowerUpsApplyBeforeTheRatingTargetFallsBackToFourStarsPerCustomer)
{
    MissionPowerUp::FillRateMeter = true;
    // FillRateMeter grants 40 percent of the target. At that moment the target is still 0, so it
    // grants nothing, and only then does the fallback set 4 * 25 = 100.
    C* c = Start({.maxCustomer = 25, .targetCustomerRate = 0});
    EXPECT_EQ(c->targetStar, 100);
    EXPECT_EQ(c->currentStar, 0) << "the fallback target comes after FillRateMeter";

    c = Start({.maxCustomer = 25, .targetCustomerRate = 100});
    EXPECT_EQ(c->targetStar, 100);
    EXPECT_EQ(c->currentStar, 40);
    EXPECT_EQ(C::rewardCustomerRate, 0);
    // The mission record mirrors the running values: currentLevel follows the stars and
    // currentNumber, further down, the money.
    EXPECT_EQ(MissionData::targetCommon.currentLevel, 40);
    EXPECT_FLOAT_EQ(c->starBar->fillAmount, 0.4f);
    MissionPowerUp::FillRateMeter = false;

    MissionPowerUp::MoreMoney = true;
    MissionPowerUp::CustomerIncrease = true;
    // Both bonuses are half, rounded down: 1001 gains 500 and becomes 1501, and 25 customers bring
    // 12 more. MoreTime rounds the other way.
    c = Start({.startMoney = 1001, .maxCustomer = 25});
    EXPECT_EQ(C::dollar, 1501);
    EXPECT_EQ(LabelText(c, 2), "1,501");
    EXPECT_EQ(MissionData::targetCommon.currentNumber, 1501);
    EXPECT_EQ(ShopCenterScript::bonusCustomer, 12);
}

TEST_F(CommonObjectTest, RatingRewardTurnsOnAtExactlyEightyPercentAndSticksAtTheTarget)
{
    C* c = Start({.targetCustomerRate = 50});
    // Read before any stars are added, since the check at the end is about the difference. The
    // achievement follows the signed sum, 39 + 1 + 9 + 3 - 20 = 32, not just the gains.
    int before = DataCache::AchievementEntry(20)->Value;
    c->AddStar(39);
    EXPECT_EQ(C::rewardCustomerRate, 0);
    c->AddStar(1);  // 40 of 50: exactly 80 %
    EXPECT_EQ(C::rewardCustomerRate, 1);
    c->AddStar(9);
    EXPECT_EQ(C::rewardCustomerRate, 1);
    // 49 + 3 = 52 passes the target of 50 and sets the reward to 2. The bar is capped at 1 while
    // currentStar keeps the full 52, which is why taking 20 away leaves 32.
    c->AddStar(3);
    EXPECT_EQ(C::rewardCustomerRate, 2);
    EXPECT_FLOAT_EQ(c->starBar->fillAmount, 1.f) << "the bar stops full";
    c->AddStar(-20);
    EXPECT_EQ(C::rewardCustomerRate, 2) << "once reached it no longer changes";
    EXPECT_EQ(c->currentStar, 32);
    EXPECT_EQ(MissionData::targetCommon.currentLevel, 32);
    EXPECT_EQ(DataCache::AchievementEntry(20)->Value, before + 32);

    // Targets where 80 % is not a round share still compare exactly.
    c = Start({.targetCustomerRate = 7});
    c->AddStar(5);  // 71 %
    EXPECT_EQ(C::rewardCustomerRate, 0);
    c->AddStar(1);  // 86 %
    EXPECT_EQ(C::rewardCustomerRate, 1);
}

TEST_F(CommonObjectTest, MoneyRedrawsAtOnceOrOnTheNextFrame)
{
    C* c = Start({.startMoney = 500});
    // The member call redraws the label at once. The static call has no object to draw with, so it
    // only raises isChangedDollar, and the next frame redraws and lowers the flag.
    c->AddDollar(-700);
    EXPECT_EQ(C::dollar, -200) << "money may go below zero; callers check before paying";
    EXPECT_EQ(LabelText(c, 2), "-200");
    C::AddDollarStatic(1200);
    EXPECT_EQ(MissionData::targetCommon.currentNumber, 1000);
    EXPECT_EQ(LabelText(c, 2), "-200");
    Frame();
    EXPECT_EQ(LabelText(c, 2), "1,000");
    EXPECT_FALSE(C::isChangedDollar);

    c->AddDiamond(-3);
    Frame();
    EXPECT_EQ(LabelText(c, 3), "5");
    // A change that would go below zero is refused as a whole: 5 - 50 leaves 5, not 0.
    c->AddDiamond(-50);
    EXPECT_EQ(VariableSystem::diamond, 5) << "diamonds never go below zero";
}

TEST_F(CommonObjectTest, WeekdayTurnsRedOnSundayAndYellowOnMonday)
{
    VariableSystem::language = "Vietnamese";
    C* c = Start({.maxTime = 12});
    // Five steps from day 1 reach day 6 and leave 12 - 5 = 7 days. The days-left label turns red
    // one step later, at 6.
    for (int i = 0; i < 5; ++i) c->Nextday();
    EXPECT_EQ(C::idDay, 6);
    EXPECT_EQ(LotteryController::countSpin, 1);
    EXPECT_EQ(LabelText(c, 1), "Còn lại 7 ngày!");
    EXPECT_NE(LabelColor(c, 1), engine::Color::Rgb255(255, 0, 0)) << "seven days left is not red yet";
    c->Nextday();
    EXPECT_EQ(C::idDay, 7);
    EXPECT_EQ(LabelText(c, 0), "CN");
    EXPECT_EQ(LabelColor(c, 0), engine::Color::Rgb255(255, 0, 0));
    EXPECT_EQ(LotteryController::countSpin, 0) << "Sunday makes the next spin free";
    EXPECT_EQ(LabelColor(c, 1), engine::Color::Rgb255(255, 0, 0));
    // The weekday wraps from 7 back to 1. All seven steps count toward the achievement of group
    // 21.
    c->Nextday();
    EXPECT_EQ(C::idDay, 1);
    EXPECT_EQ(LabelText(c, 0), "Thứ 2");
    EXPECT_EQ(LabelColor(c, 0), engine::Color::Rgb255(255, 255, 0));
    EXPECT_EQ(DataCache::AchievementEntry(21)->Value, 7);

    VariableSystem::language = "Chinese";
    c = Start({.maxTime = 3});
    // The first-frame label and the one written by Nextday end in different Chinese characters, so
    // both wordings are checked in their own tests.
    c->Nextday();
    EXPECT_EQ(LabelText(c, 1), "2 天 日期!");
    c->Nextday();
    EXPECT_EQ(LabelText(c, 1), "1 天 日期!");
    VariableSystem::language = "English";
    c = Start({.maxTime = 3});
    c->Nextday();
    EXPECT_EQ(LabelText(c, 1), "2 days left!");
}

TEST_F(CommonObjectTest, LastDayAlarmsOnceAtFourteenSecondsAndTheResultOpensAtTwentyFour)
{
    // The Chinese literals the game shows; English and Vietnamese have their own texts.
    VariableSystem::language = "Chinese";
    C* c = Start({.maxTime = 1});
    // A day lasts 24 seconds and the alarm comes at 14, so this stops just short of it. The clock
    // bar empties as the day passes: 1 - 13.9 / 24 is about 0.42.
    Run(13.9f);
    EXPECT_EQ(engine::Audio::PlayCount("Het gio"), 0);
    EXPECT_NEAR(c->clockBar->fillAmount, 1 - 13.9f / 24, 0.01f);
    Run(0.2f);
    EXPECT_EQ(engine::Audio::PlayCount("Het gio"), 1);
    // Brings the total to 23.8 seconds, just before the day ends; the 0.3 that follow cross 24 and
    // open the result.
    Run(9.7f);
    EXPECT_EQ(engine::Audio::PlayCount("Het gio"), 1) << "the alarm plays once";
    EXPECT_EQ(DialogResult::showResultCount, 0);
    EXPECT_FALSE(C::isEndGame);
    Run(0.3f);
    EXPECT_EQ(DialogResult::showResultCount, 1);
    EXPECT_TRUE(C::isEndGame);
    EXPECT_EQ(C::maxTimeOfMission, 0);
    EXPECT_EQ(LabelText(c, 1), "时间到");
    for (engine::Button* b : c->buttonsCommon) EXPECT_FALSE(b->interactable) << b->gameObject().name();
    // Longer than a whole day, so a clock still running would open a second result.
    Run(30);
    EXPECT_EQ(DialogResult::showResultCount, 1) << "the clock stops with the last day";
    EXPECT_EQ(c->countTimeOneDay, 0);
}

TEST_F(CommonObjectTest, MissionWithoutDaysNeverRunsTheClock)
{
    C* c = Start({.maxTime = 0});
    // Sixty seconds would be two and a half days, enough for both the alarm and the result if the
    // clock ran.
    Run(60);
    EXPECT_EQ(c->countTimeOneDay, 0);
    EXPECT_EQ(DialogResult::showResultCount, 0);
    EXPECT_EQ(engine::Audio::PlayCount("Het gio"), 0);
}

TEST_F(CommonObjectTest, ClockStopsForPopupsTutorialAndFrozenTime)
{
    C* c = Start({.maxTime = 5});
    // The baseline is taken after Start, whose first frame may already have moved the clock. Exact
    // comparison is right below, because a stopped clock adds nothing at all.
    const float started = c->countTimeOneDay;
    c->isOpennew = true;
    Run(2);
    EXPECT_EQ(c->countTimeOneDay, started);
    c->isOpennew = false;
    // Frames still run at a scale of zero, but they carry no game time.
    engine::Time::SetTimeScale(0);
    Run(2);
    EXPECT_EQ(c->countTimeOneDay, started);
    engine::Time::SetTimeScale(1);
    Run(2);
    EXPECT_NEAR(c->countTimeOneDay, started + 2, 0.02f);

    c = Start({.mission = 4, .maxTime = 5, .tutorial = true});
    EXPECT_TRUE(C::isGuide);
    Run(2);
    EXPECT_EQ(c->countTimeOneDay, 0);
}

TEST_F(CommonObjectTest, WeatherIconTravelsItsThreeLegsAndTheDayTurnsTheWeather)
{
    // The icon moves right for 8 seconds, diagonally up to the right until 16, then straight up
    // until 24. The times 4, 12 and 20 test the middle of each leg, the others its ends.
    const std::vector<std::pair<float, engine::Vec3>> path = {
        {0, {-75, -50, 0}}, {4, {-37.5f, -50, 0}}, {8, {0, -50, 0}}, {12, {25, -25, 0}},
        {16, {50, 0, 0}},   {20, {50, 37.5f, 0}},  {24, {50, 75, 0}}};
    for (auto [t, expected] : path) {
        engine::Vec3 p = C::WeatherIconPosition(t);
        EXPECT_NEAR(p.x, expected.x, 1e-3f) << t;
        EXPECT_NEAR(p.y, expected.y, 1e-3f) << t;
    }

    C* c = Start({.maxTime = 5});
    c->weatherDay = "sap mua";
    Run(4);
    // The first leg covers 75 units in 8 seconds, about 0.16 a frame, so the tolerance allows for
    // roughly three frames.
    EXPECT_NEAR(c->iconWeather->transform().localPosition.x, -37.5f, 0.5f);
    Run(20.1f);
    EXPECT_EQ(c->weatherDay, "mua") << "a forecast comes true the next day";
    EXPECT_EQ(c->iconWeather->sprite(), "Common/Hud/mua");
    EXPECT_TRUE(c->isBigWeather());
    EXPECT_FLOAT_EQ(c->iconWeather->transform().localScale.x, 1.5f);
    EXPECT_NEAR(c->iconWeather->transform().localPosition.x, -75, 1.f);
    Run(24);
    // The day before was real weather without a forecast, so this one can only be cloudy or a
    // forecast, and the icon returns to its normal size.
    EXPECT_FALSE(c->weatherDay == "nang" || c->weatherDay == "mua" || c->weatherDay == "tuyet");
    EXPECT_FALSE(c->isBigWeather());
    EXPECT_FLOAT_EQ(c->iconWeather->transform().localScale.x, 1.f);
}

TEST_F(CommonObjectTest, RealWeatherOnlyFollowsAForecast)
{
    C* c = Start({});
    std::map<std::string, int> afterReal;
    int realDays = 0;
    // Three seeds with 3000 days each, so the result does not depend on one lucky sequence.
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        engine::Random::Seed(seed);
        c->weatherDay = "may";
        for (int day = 0; day < 3000; ++day) {
            const std::string before = c->weatherDay;
            const std::string next = c->getNextDay();
            if (before.rfind("sap ", 0) == 0) {
                // Dropping the four characters of "sap " leaves the weather itself, so "sap mua"
                // must be followed by "mua".
                ASSERT_EQ(next, before.substr(4));
            } else {
                ASSERT_TRUE(next == "may" || next == "sap nang" || next == "sap mua" || next == "sap tuyet") << next;
            }
            if (before == "nang" || before == "mua" || before == "tuyet") {
                ++realDays;
                ++afterReal[next];
            }
            // Makes the result the current weather for the next step, so the loop walks a chain of
            // days instead of testing one transition repeatedly.
            c->weatherDay = next;
        }
    }
    // Guards the share computed next. With 1000 samples its standard error is about 0.014, so a
    // tolerance of 0.05 leaves ample room.
    ASSERT_GT(realDays, 1000);
    const double clouds = static_cast<double>(afterReal["may"]) / realDays;
    EXPECT_NEAR(clouds, 0.25, 0.05) << "clouds follow a day of real weather one time in four";
    for (const char* forecast : {"sap nang", "sap mua", "sap tuyet"}) EXPECT_GT(afterReal[forecast], 0) << forecast;
}

TEST_F(CommonObjectTest, SecondAreaSceneKeepsTheRunningCommonObject)
{
    C* c = Start({.maxTime = 5, .startMoney = 300});
    c->AddDollar(50);
    // A value set by hand in the running mission. If the second area's copy started up fully, it
    // would reset this along with the money and the clock.
    C::arrayProducts[3] = 4;
    Run(3);
    // The factory scene builds a second common object. It has to give way to the one already
    // running, so a single tagged object, the same pointer, must remain.
    engine::SceneManager::LoadSceneNow("Factory");
    Frame();
    std::vector<Object*> commons = Object::FindObjectsWithTag("CommonObject");
    ASSERT_EQ(commons.size(), 1u);
    EXPECT_EQ(commons[0], &c->gameObject());
    EXPECT_EQ(C::Current(), c);
    EXPECT_EQ(C::dollar, 350) << "the discarded copy reset nothing";
    EXPECT_EQ(C::arrayProducts[3], 4);
    EXPECT_GT(c->countTimeOneDay, 3.f);
    EXPECT_EQ(Object::FindObjectsWithTag("MusicPlaying").size(), 1u);

    engine::SceneManager::LoadSceneNow("Mission");
    Frame();
    EXPECT_NE(Object::FindWithTag("CommonObject"), nullptr) << "only the map itself removes it";
}

TEST_F(CommonObjectTest, TutorialStateAndDiamondGiftFollowTheGuidedList)
{
    VariableSystem::guidedLevels.clear();
    VariableSystem::diamond = 8;
    const std::map<int, int> gifts = {{1, 2}, {2, 0}, {3, 1}, {8, 2}, {11, 3}, {15, 1}, {16, 0}};
    for (auto [mission, gift] : gifts) {
        // Diamonds carry over from one mission to the next, so the gift is measured as a
        // difference.
        const int before = VariableSystem::diamond;
        Start({.mission = mission, .tutorial = true});
        EXPECT_TRUE(C::isGuide) << mission;
        EXPECT_EQ(VariableSystem::diamond - before, gift) << "mission " << mission;
    }

    // A first play with a short guided list grows it.
    VariableSystem::mission = 5;
    // Start would write a guided list of its own, so this part loads the scene by hand. With
    // mission 5 the list of two grows to five, the new entries being false.
    VariableSystem::guidedLevels = {true, true};
    MissionData::targetCommon.maxTime = 4;
    engine::World::Get().Clear();
    engine::SceneManager::LoadSceneNow("Farm");
    Frame();
    EXPECT_TRUE(C::isGuide);
    EXPECT_EQ(VariableSystem::guidedLevels.size(), 5u);

    // Completing the guide marks entry 4, ends the guide with step -1 and saves the list. Entries
    // 2 and 3 stay false, since those missions were never played.
    C::CompleteGuide();
    EXPECT_FALSE(C::isGuide);
    EXPECT_EQ(C::indexGuide, -1);
    EXPECT_TRUE(VariableSystem::guidedLevels[4]);
    EXPECT_EQ(engine::PlayerPrefs::GetString("guidedLevels"), "True;True;False;False;True;");

    const int before = VariableSystem::diamond;
    VariableSystem::guidedLevels.assign(1, true);
    Start({.mission = 1});
    EXPECT_FALSE(C::isGuide);
    EXPECT_EQ(VariableSystem::diamond, before) << "a later play of mission 1 gives nothing";

    VariableSystem::guidedLevels.clear();
    C* c = Start({.mission = 7, .tutorial = true});
    EXPECT_EQ(C::idDay, 7) << "the town tutorial starts on a Sunday";
    (void)c;
}

TEST_F(CommonObjectTest, AreaButtonsChangeSceneThroughTheLoaderAndFlagLeavingTheFarm)
{
    C* c = Start({.mission = 1});
    // Set after Start so that the store button meets the guide step it advances, from 1 to 2.
    C::indexGuide = 1;
    Hud(c, "Btn_Farm")->GetComponent<engine::Button>()->Click();
    EXPECT_TRUE(AdvertisingSystem::Sent().empty()) << "the farm button does nothing in the farm";

    Hud(c, "Btn_Shop")->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(AdvertisingSystem::Count("ADShowNative", "102"), 1);
    EXPECT_EQ(engine::Audio::PlayCount("Click 1"), 1);
    EXPECT_TRUE(C::isLeavedFarm);
    EXPECT_EQ(C::indexGuide, 2) << "mission 1's store button advances the guide";
    // The name of the previous screen changes with the click itself, before the new scene has
    // loaded.
    EXPECT_EQ(VilageResearchController::nameScreenPre, "Store");

    FarmCenterScript::isNeedWarning = true;
    // Moves the object off its place to show that arriving in a new area puts it back at 0.
    c->transform().localPosition = {5, 5, 0};
    // The scene changes through the loader, which takes more than the click. The limit of three
    // frames makes a stuck change fail at the assertion instead of looping forever.
    for (int i = 0; i < 3 && engine::SceneManager::ActiveSceneName() != "Store"; ++i) Frame();
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "Store");
    Frame();
    EXPECT_FALSE(C::isLeavedFarm);
    EXPECT_FLOAT_EQ(c->transform().localPosition.x, 0);
    EXPECT_EQ(engine::Audio::PlayCount("Canh bao button"), 1) << "the farm's pending warning blinks its button";
    EXPECT_TRUE(Hud(c, "Btn_Farm")->GetComponent<engine::Animator>()->IsInState("Active"));
    c->WarningInvisible(C::Button::Farm);
    // "Nomal" is the state's name as the animator knows it; correcting the spelling here alone
    // would break the check.
    EXPECT_TRUE(Hud(c, "Btn_Farm")->GetComponent<engine::Animator>()->IsInState("Nomal"));

    Hud(c, "Btn_Farm")->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(AdvertisingSystem::Count("ADShowNative", "102"), 2);
    EXPECT_FALSE(C::isLeavedFarm) << "going to the farm is not leaving it";
    EXPECT_EQ(VilageResearchController::nameScreenPre, "Farm");

    Start({.startScene = 2});
    EXPECT_EQ(VilageResearchController::nameScreenPre, "Factory");
    Start({.startScene = 4});
    EXPECT_EQ(VilageResearchController::nameScreenPre, "Town");
}

TEST_F(CommonObjectTest, BackKeyClosesStorageOrOpensPauseUnlessSomethingCoversTheGame)
{
    C* c = Start({});
    Object* pause = c->panelPause;
    Object* storage = Hud(c, "PanelStorage");
    ASSERT_NE(pause, nullptr);

    Hud(c, "Btn_Storage")->GetComponent<engine::Button>()->Click();
    EXPECT_TRUE(c->isOpenStorage);
    EXPECT_TRUE(storage->activeSelf());
    // The same key press must not also open the pause panel, so closing the storage has to use it
    // up.
    PressBack();
    EXPECT_FALSE(c->isOpenStorage);
    EXPECT_FALSE(storage->activeSelf());
    EXPECT_FALSE(pause->activeSelf()) << "one back press does one thing";

    // An open popup and a spinning lottery wheel each block the key on their own, so they are set
    // and cleared one after the other.
    C::isViewPoppup = true;
    PressBack();
    EXPECT_FALSE(pause->activeSelf());
    C::isViewPoppup = false;
    LotteryController::isSpinning = true;
    PressBack();
    EXPECT_FALSE(pause->activeSelf());
    LotteryController::isSpinning = false;
    // Emptied here so that the check below speaks of this key press alone and not of earlier
    // clicks.
    AdvertisingSystem::ClearSent();
    PressBack();
    EXPECT_TRUE(pause->activeSelf());
    EXPECT_TRUE(AdvertisingSystem::Sent().empty()) << "the back key shows the panel without the button's ad";

    pause->SetActive(false);
    c->Storage_Click();
    // Setting the flag is enough: the object notices it on its next frame and closes the storage
    // itself.
    C::isEndGame = true;
    Frame();
    EXPECT_FALSE(c->isOpenStorage) << "the mission's end closes the storage";
}

TEST_F(CommonObjectTest, ReturningFromTheBackgroundPausesTheMission)
{
    C* c = Start({});
    // Going to the background does nothing yet. The panel and both ads come with the call that
    // passes false, the return to the game.
    engine::World::Get().ApplicationPause(true);
    EXPECT_FALSE(c->panelPause->activeSelf());
    engine::World::Get().ApplicationPause(false);
    EXPECT_TRUE(c->panelPause->activeSelf());
    EXPECT_EQ(AdvertisingSystem::Count("ADShowNative", "101"), 1);
    EXPECT_EQ(AdvertisingSystem::Count("ADInterstitial", ""), 1);

    c->panelPause->SetActive(false);
    c->Storage_Click();
    // The spinning wheel prevents only the pause panel; the open storage is closed on return all
    // the same.
    LotteryController::isSpinning = true;
    engine::World::Get().ApplicationPause(false);
    EXPECT_FALSE(c->isOpenStorage);
    EXPECT_FALSE(c->panelPause->activeSelf()) << "no pause while the wheel turns";
    LotteryController::isSpinning = false;

    c = Start({.mission = 6, .tutorial = true});
    engine::World::Get().ApplicationPause(false);
    EXPECT_FALSE(c->panelPause->activeSelf()) << "tutorials are not interrupted";
}

TEST_F(CommonObjectTest, PulsesShrinkBackFrameByFrame)
{
    C* c = Start({});
    c->Storage_Active();
    c->Star_Active();
    c->Coin_Active();
    EXPECT_FLOAT_EQ(c->btnStorage->size.x, 168);
    EXPECT_FLOAT_EQ(c->starIcon->size.x, 82);
    // The storage button grows by 50 to 168 and loses 2 a frame, so ten frames leave 148 and 25
    // bring it back to 118. The 30 frames that follow show that it stops there and does not keep
    // shrinking.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FLOAT_EQ(c->btnStorage->size.x, 148);
    EXPECT_FLOAT_EQ(c->coinIcon->size.y, 72);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FLOAT_EQ(c->btnStorage->size.x, 118);
    EXPECT_FLOAT_EQ(c->btnStorage->size.y, 120);
    EXPECT_FLOAT_EQ(c->starIcon->size.x, 62);
    EXPECT_FLOAT_EQ(c->coinIcon->size.x, 62);
    EXPECT_LE(c->storageActiveTime, 0);
}

TEST_F(CommonObjectTest, ChangeMoneyPanelStopsTheClock)
{
    C* c = Start({.maxTime = 5});
    const float started = c->countTimeOneDay;
    // Opening the panel raises isOpennew, the same flag that stops the clock in the popup test.
    c->ChangeDolar(450);
    EXPECT_TRUE(c->isOpennew);
    EXPECT_TRUE(c->panelChangeDolar->activeSelf());
    Run(1);
    EXPECT_EQ(c->countTimeOneDay, started);

    // Without a panel to close, nothing would restart the clock.
    c = Start({.maxTime = 5});
    c->panelChangeDolar = nullptr;
    c->ChangeDolar(450);
    EXPECT_FALSE(c->isOpennew);
    Run(1);
    EXPECT_GT(c->countTimeOneDay, 0.9f);
}

TEST_F(CommonObjectTest, ResultButtonOpensTheSurveyOrTheResearchResultAndOnlyItsGuideStepInTutorials)
{
    // The fixture registers only the areas and the map, so the survey scene is added here for the
    // click to load.
    engine::SceneManager::Register("VilageResearch", [] {});
    C* c = Start({});
    c->typeReasearch = 1;
    c->Result_Click();
    EXPECT_EQ(AdvertisingSystem::Count("ADShowNative", "101"), 1);
    EXPECT_EQ(engine::Audio::PlayCount("Click 1"), 1);
    EXPECT_TRUE(C::isViewPoppup);
    Frame();
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "VilageResearch");

    // A waiting market-research result is brought to the front of the interface.
    auto researchPanel = [](C* common) {
        // Each Start clears the world, so the root usually has to be made again for the next case.
        Object* root = Object::Find("UI Root");
        if (!root) root = Object::Create("UI Root");
        // The panel begins under the common object, off centre and at half size. Each of these
        // must change when it is shown, so a missing step cannot go unnoticed.
        Object* panel = Object::Create("MarketResearchResult", &common->gameObject());
        panel->transform.localPosition = {300, 200, 0};
        panel->transform.localScale = {0.5f, 0.5f, 1};
        panel->SetActive(false);
        common->maketResearchResult = panel;
        return std::make_pair(root, panel);
    };
    struct Case {
        int mission;
        bool tutorial;
        int step;
        bool shown;
        int stepAfter;
    };
    // Outside tutorials the result opens and the step stays. In a tutorial only mission 11 at step
    // 11 opens it and moves on to 12; the wrong step or the wrong mission blocks the click.
    const std::vector<Case> cases = {
        {20, false, 1, true, 1}, {11, true, 11, true, 12}, {11, true, 10, false, 10}, {5, true, 11, false, 11}};
    for (const Case& k : cases) {
        c = Start({.mission = k.mission, .tutorial = k.tutorial});
        auto [root, panel] = researchPanel(c);
        C::indexGuide = k.step;
        c->Result_Click();
        EXPECT_EQ(panel->activeSelf(), k.shown) << "mission " << k.mission << " step " << k.step;
        EXPECT_EQ(C::indexGuide, k.stepAfter) << "mission " << k.mission << " step " << k.step;
        if (!k.shown) continue;
        EXPECT_EQ(panel->transform.parent(), &root->transform);
        EXPECT_FLOAT_EQ(panel->transform.localPosition.x, 0);
        EXPECT_FLOAT_EQ(panel->transform.localPosition.y, 0);
        EXPECT_FLOAT_EQ(panel->transform.localScale.x, 1);
    }
}

TEST_F(CommonObjectTest, StateRegistryReadsAndWritesTheCommonFields)
{
    engine::StateRegistry::Clear();
    CommonObjectScript::DeclareState();
    // No common object exists yet. The registry must then report its absence, read object fields
    // as null and refuse to write them.
    EXPECT_EQ(engine::StateRegistry::Get("common.present"), nlohmann::json(false));
    EXPECT_TRUE(engine::StateRegistry::Get("common.currentStar")->is_null());
    std::string error;
    EXPECT_FALSE(engine::StateRegistry::Set("common.currentStar", 3, &error));

    C* c = Start({.maxTime = 6, .startMoney = 900});
    EXPECT_EQ(engine::StateRegistry::Get("common.dollar"), nlohmann::json(900));
    EXPECT_EQ(engine::StateRegistry::Get("common.maxTimeOfMission"), nlohmann::json(6));
    EXPECT_EQ(engine::StateRegistry::Get("common.weatherDay"), nlohmann::json("may"));
    EXPECT_TRUE(engine::StateRegistry::Set("common.arrayProducts.3", 7, &error)) << error;
    EXPECT_EQ(C::arrayProducts[3], 7);
    // Index 16 lies outside the product array, so the write is refused instead of landing beyond
    // it.
    EXPECT_FALSE(engine::StateRegistry::Set("common.arrayProducts.16", 1, &error));
    EXPECT_TRUE(engine::StateRegistry::Set("common.weatherDay", "sap tuyet", &error));
    EXPECT_EQ(c->weatherDay, "sap tuyet");
    // Only the known weather names are accepted; another one would have no icon and no rule for
    // the following day.
    EXPECT_FALSE(engine::StateRegistry::Set("common.weatherDay", "fog", &error));
    EXPECT_TRUE(engine::StateRegistry::Set("common.countTimeOneDay", 23.5, &error));
    EXPECT_EQ(engine::StateRegistry::Get("common.labels")->size(), 4u);
    // Removes the declarations so that they do not remain registered for later tests.
    engine::StateRegistry::Clear();
}

} // namespace

#include "engine/Application.h"
#include "engine/Renderer.h"
#include "engine/UiRoot.h"

namespace {

class CommonHudRender : public CommonObjectTest {
protected:
    void SetUp() override
    {
        // The engine state is made fresh first and the application started on top of it. Headless
        // and silent, it needs neither a window nor a sound device.
        CommonObjectTest::SetUp();
        engine::ApplicationConfig config;
        config.headless = true;
        config.silentAudio = true;
        ASSERT_TRUE(engine::Application::Get().Init(config));
        engine::Resources::SetDataFolder(TILLMART_DATA_DIR);
    }
    void TearDown() override
    {
        // The objects are destroyed while the renderer still exists. The base class clears the
        // world once more, which does nothing when it is already empty.
        engine::World::Get().Clear();
        engine::Application::Get().Shutdown();
        CommonObjectTest::TearDown();
    }
};

void CollectImages(engine::Transform& t, std::vector<engine::Image*>& out)
{
    // Adds the object's own pictures before those of its children, so the list follows the tree
    // from the top down.
    for (engine::Image* i : t.gameObject().GetComponents<engine::Image>()) out.push_back(i);
    for (engine::Transform* c : t.children()) CollectImages(*c, out);
}

TEST_F(CommonHudRender, EveryHudPictureLoadsAndTheDisplayDraws)
{
    VariableSystem::language = "Vietnamese";
    C* c = Start({.maxTime = 6, .startMoney = 125000});
    // 60 of 100 stars and 10 of 24 seconds leave both bars partly filled, and the factory warning
    // is lit, so the captured frame shows a HUD in use.
    c->AddStar(60);
    Run(10);
    c->WarningVisible(C::Button::Factory);
    Frame();

    std::vector<engine::Image*> images;
    CollectImages(c->transform(), images);
    // Without a minimum, a HUD that built no pictures would pass the loop below unchecked.
    ASSERT_GT(images.size(), 20u);
    engine::Renderer* renderer = engine::Renderer::Current();
    ASSERT_NE(renderer, nullptr);
    for (engine::Image* image : images) {
        // A picture without a sprite name has nothing to load and is skipped; for the others a
        // texture of 0 means that loading failed.
        if (!image->sprite().empty()) {
            EXPECT_NE(renderer->Texture(image->sprite()), 0) << image->sprite();
        }
    }
    // Only one weather icon is on screen at a time, so the seven are requested by name.
    for (const char* weather : {"nang", "mua", "tuyet", "may", "sap nang", "sap mua", "sap tuyet"})
        EXPECT_NE(renderer->Texture(std::string("Common/Hud/") + weather), 0) << weather;

    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(engine::Application::Get().Capture(rgba, w, h));
    ASSERT_EQ(w, 1280);
    // The centre of the storage button (568, -292 in UI space) is drawn, not background.
    const std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(360 + 292) * w + 640 + 568) * 4;
    // UI y points up and the image rows run down, so -292 becomes row 652 and x 568 becomes column
    // 1208, at four bytes a pixel. The three colour bytes add up as int, to at most 765.
    EXPECT_GT(p[0] + p[1] + p[2], 200);
    // Runs only when the environment variable names a file, so an ordinary run writes no pictures.
    if (const char* shot = std::getenv("TILLMART_HUD_SCREENSHOT")) {
        // Over a scene background, to look at the art as players see it.
        Object* scene = Object::Create("UI Root");
        scene->AddComponent<engine::UiRoot>();
        Object* back = Object::Create("Background", scene);
        back->AddComponent<engine::Image>("UI/Background")->size = {1280, 720};
        Frame();
        engine::Application::Get().Screenshot(shot);
        C::Current()->weatherDay = "sap nang";
        for (const char* weather : {"nang", "mua", "tuyet", "may", "sap nang", "sap mua", "sap tuyet"}) {
            Object* o = Object::Create(weather, scene);
            o->AddComponent<engine::Image>(std::string("Common/Hud/") + weather)->size = {128, 128};
            // Being static, x keeps its value between passes: the seven icons stand at -450, -300
            // and so on up to 450.
            static float x = -450;
            o->transform.localPosition = {x, 0, 0};
            x += 150;
        }
        Frame();
        engine::Application::Get().Screenshot(std::string(shot) + ".weather.png");
    }
}

} // namespace

TEST(CommonObjectMoney, SumsSaturateAtTheEndsInsteadOfWrapping)
{
    // This test uses no fixture, so nothing else would restore the shared amount for the tests
    // that follow.
    const int saved = CommonObjectScript::dollar;
    CommonObjectScript::dollar = INT_MAX - 10;
    // The true sum would be 90 above INT_MAX. Signed overflow is undefined in C++, so the limit
    // has to be applied without ever computing that sum as an int.
    CommonObjectScript::AddDollarStatic(100);
    EXPECT_EQ(CommonObjectScript::dollar, INT_MAX);
    CommonObjectScript::dollar = INT_MIN + 5;
    // The lower end mirrors this: five above INT_MIN, minus 100, must stop at INT_MIN.
    CommonObjectScript::AddDollarStatic(-100);
    EXPECT_EQ(CommonObjectScript::dollar, INT_MIN);
    CommonObjectScript::dollar = saved;
}
