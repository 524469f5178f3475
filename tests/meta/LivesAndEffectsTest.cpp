// Hearts, the refill dialog, the diamond effect, the result's firework and the frame-time
// readout.
#include "tests/core/TempProfile.h"

#include "app/GameRegistry.h"
#include "core/CommonObjectTemplate.h"
#include "core/VariableSystem.h"
#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/PlayerPrefs.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/UiRoot.h"
#include "engine/World.h"
#include "meta/DiamondEffect.h"
#include "meta/DialogRefill.h"
#include "meta/MissionControl.h"
#include "presentation/AudioControl.h"
#include "presentation/AudioControlHooks.h"
#include "presentation/FPSDisplay.h"
#include "presentation/PartcileResult.h"
#include "presentation/AnimatorSpeedControl.h"
#include "presentation/SortingOrderUpdate.h"
#include "presentation/SpriterSorting.h"
#include "presentation/ParticleSorting.h"
#include "core/MissionStart.h"
#include "engine/Animator.h"
#include "engine/SpriteRenderer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Fixture with two separate clocks: Frame and Run advance the engine's time, while the heart
// countdown reads the wall clock from the member now. Tests move the countdown by adding seconds
// to now, without running frames.
class LivesAndEffectsTest : public TempProfile {
protected:
    void SetUp() override
    {
        TempProfile::SetUp();
        FreshEngine(3);
        GameRegistry::RegisterHooks();
        CommonObjectTemplate::Register();
        MissionControl::LoadLanguage();
        // Set after RegisterHooks so that the test's clock is the one in use. The lambda holds
        // this fixture and must not be called once the test is over.
        AudioControlHooks::now = [this] { return now; };
        // The due time is static, so a countdown from an earlier test would otherwise still be
        // running.
        AudioControl::time_add_heart = 0;
    }
    void TearDown() override
    {
        engine::World::Get().Clear();
        engine::Time::Reset();
        // The firework test sets the time scale to 0, which would freeze the tests after it.
        engine::Time::SetTimeScale(1);
        // Registers the hooks anew so that the clock hook no longer refers to this fixture.
        GameRegistry::RegisterHooks();
        TempProfile::TearDown();
    }
    // One step of a sixtieth of a second. Input begins the frame and time advances before the
    // world runs, so components see the values of this frame.
    static void Frame()
    {
        engine::Input::BeginFrame();
        engine::Time::Advance(1.f / 60);
        engine::World::Get().Frame();
    }
    static void Run(float seconds)
    {
        // Rounds to the nearest frame instead of cutting off, as a product like 0.6 * 60 may fall
        // just below 36 in float and lose one.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) Frame();
    }
    std::int64_t now = 1'700'000'000;
};

TEST_F(LivesAndEffectsTest, SpendingFromFullStartsTheClockAndLaterSpendsKeepIt)
{
    VariableSystem::heart = 5;
    AudioControl::AddHeart(-1);
    EXPECT_EQ(VariableSystem::heart, 4);
    // Leaving the full five starts the countdown: the next heart is due 600 seconds from now.
    EXPECT_EQ(AudioControl::time_add_heart, now + 600);
    EXPECT_EQ(engine::PlayerPrefs::GetString(AudioControl::key_time_add_heart), std::to_string(now + 600));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("heart"), 4);
    now += 120;
    AudioControl::AddHeart(-1);
    EXPECT_EQ(VariableSystem::heart, 3);
    // now has moved on by 120, so taking that off gives the due time set by the first spend.
    EXPECT_EQ(AudioControl::time_add_heart, now - 120 + 600) << "the running countdown goes on";
    // 3 + 4 would be 7; the sum is cut at five, and the cut value is the one stored.
    AudioControl::AddHeart(4);
    EXPECT_EQ(VariableSystem::heart, 5) << "never above five";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("heart"), 5);
}

TEST_F(LivesAndEffectsTest, ARefillCostsThreeDiamondsAndFillsToFive)
{
    struct Case {
        int diamonds, hearts;
        int diamondsAfter, heartsAfter;
        bool bought;
    };
    // The price is 3 diamonds however many hearts are missing, so 10 diamonds with 3 hearts become
    // 7 and 5. One diamond too few changes nothing, neither diamonds nor hearts.
    const std::vector<Case> cases = {{3, 0, 0, 5, true}, {2, 0, 2, 0, false}, {10, 3, 7, 5, true}, {0, 4, 0, 4, false}};
    for (const Case& c : cases) {
        VariableSystem::diamond = c.diamonds;
        VariableSystem::heart = c.hearts;
        EXPECT_EQ(DialogRefill::Refill(), c.bought);
        EXPECT_EQ(VariableSystem::diamond, c.diamondsAfter) << c.diamonds << " diamonds, " << c.hearts << " hearts";
        EXPECT_EQ(VariableSystem::heart, c.heartsAfter) << c.diamonds << " diamonds, " << c.hearts << " hearts";
    }
}

TEST_F(LivesAndEffectsTest, TheRefillDialogAsksBeforeItTakesTheDiamonds)
{
    // The confirm dialog belongs to the audio player's object, so the player must exist before the
    // refill asks.
    AudioControl::CreatePlayer();
    engine::Object* o = engine::Templates::Instantiate(DialogRefill::templatePath);
    ASSERT_NE(o, nullptr);
    auto* refill = o->GetComponent<DialogRefill>();
    ASSERT_NE(refill, nullptr);
    VariableSystem::diamond = 5;
    VariableSystem::heart = 1;
    refill->ShowDialog();
    Run(0.5f);
    EXPECT_TRUE(refill->Show);
    refill->ButtonRefill();
    Run(0.5f);
    EXPECT_FALSE(refill->Show);
    EXPECT_EQ(VariableSystem::diamond, 5) << "nothing taken before the confirm";
    engine::Object* confirm = engine::Object::Find("DialogConfirm");
    ASSERT_NE(confirm, nullptr);
    // Delivers OK by method name, as a press on the confirm's button would; the 3 diamonds go at
    // this point, leaving 2.
    confirm->SendMessage("ButtonOk");
    Run(0.5f);
    EXPECT_EQ(VariableSystem::diamond, 2);
    EXPECT_EQ(VariableSystem::heart, 5);
    // Opened again to check that the other button closes the dialog too.
    refill->ShowDialog();
    Run(0.5f);
    refill->ButtonAskFriends();
    Run(0.5f);
    EXPECT_FALSE(refill->Show);
}

TEST_F(LivesAndEffectsTest, TheDiamondEffectShowsAndCreditsAtOnce)
{
    struct Case {
        int count;
        bool add, credit;
        const char* text;
        int diamondsAfter;
        float yAfter;
    };
    // add picks the sign and the direction, credit decides whether the balance of 10 changes: 10 +
    // 2 is 12, 10 - 5 is 5, and the last row shows "-3" but leaves 10.
    const std::vector<Case> cases = {
        {2, true, true, "+2", 12, 120}, {5, false, true, "-5", 5, -120}, {3, false, false, "-3", 10, -120}};
    for (const Case& c : cases) {
        VariableSystem::diamond = 10;
        DiamondEffect* effect = DiamondEffect::Spawn(nullptr, 0, 0, c.count, c.add, c.credit);
        ASSERT_NE(effect, nullptr);
        engine::Object* o = &effect->gameObject();
        // Kept because the object is destroyed during the run below; after that it may only be
        // looked up by id, not through the pointer.
        const std::uint64_t id = o->id();
        EXPECT_EQ(o->transform.Find("Count")->gameObject().GetComponent<engine::Label>()->text, c.text);
        EXPECT_EQ(VariableSystem::diamond, c.diamondsAfter) << "before the effect has moved";
        Run(0.5f);
        // Dividing by the signed end value checks rising and falling effects alike. Halfway
        // through its second the effect must have covered 80 to 100 percent of the way, so it
        // moves fast at first and then slows.
        EXPECT_NEAR(o->transform.localPosition.y / c.yAfter, 0.9f, 0.1f) << c.text;
        Run(0.6f);
        EXPECT_EQ(engine::Object::FindById(id), nullptr) << "gone after its second";
    }
}

TEST_F(LivesAndEffectsTest, TheFireworkRisesAndBurstsWhileTheGameIsPaused)
{
    engine::Object* o = engine::Templates::Instantiate("Common/PartcileResult");
    ASSERT_NE(o, nullptr);
    o->transform.localPosition = {0, -400, 0};
    // With the scale at 0, scaled time stands still, so the firework has to run on real frame time
    // to get anywhere.
    engine::Time::SetTimeScale(0);
    Frame();
    auto* firework = o->GetComponent<PartcileResult>();
    Run(3);
    EXPECT_TRUE(firework->burst);
    // It starts at -400 and has to end inside a band, since the height of the burst need not be
    // one exact value.
    EXPECT_GE(o->transform.localPosition.y, 100);
    EXPECT_LT(o->transform.localPosition.y, 300);
    EXPECT_TRUE(o->transform.Find("Phao01")->gameObject().activeSelf());
    EXPECT_EQ(o->transform.Find("PhaoBay"), nullptr);
}

TEST_F(LivesAndEffectsTest, TheFrameTimeReadout)
{
    // 1/60 s is 16.67 ms, shown with one decimal as 16.7, and the rate is rounded to a whole
    // number.
    EXPECT_EQ(FPSDisplay::Format(1.f / 60), "16.7 ms (60 fps)");
    EXPECT_EQ(FPSDisplay::Format(0.05f), "50.0 ms (20 fps)");
    engine::Object* o = engine::Object::Create("FPS");
    o->AddComponent<engine::UiRoot>();
    auto* fps = o->AddComponent<FPSDisplay>();
    Run(2);
    EXPECT_NEAR(fps->deltaTime, 1.f / 60, 0.001f);
    EXPECT_EQ(fps->label->fontSize, 28);
    EXPECT_EQ(fps->label->text, "16.7 ms (60 fps)");
}

} // namespace

namespace {

TEST_F(LivesAndEffectsTest, StartingAMissionFromFullHeartsStartsTheRefillClock)
{
    VariableSystem::heart = 5;
    // The start spends its heart by the same rules as AddHeart: from five it starts the 600 second
    // countdown, and the second start a minute later leaves the due time alone.
    ASSERT_TRUE(MissionStart::Start(1));
    EXPECT_EQ(VariableSystem::heart, 4);
    EXPECT_EQ(AudioControl::time_add_heart, now + 600);
    now += 60;
    ASSERT_TRUE(MissionStart::Start(1));
    EXPECT_EQ(VariableSystem::heart, 3);
    EXPECT_EQ(AudioControl::time_add_heart, now - 60 + 600);
}

TEST_F(LivesAndEffectsTest, SortingAndSpeedHelpers)
{
    engine::Object* root = engine::Object::Create("Effect");
    engine::Object* hidden = engine::Object::Create("Hidden", root);
    auto* sprite = hidden->AddComponent<engine::SpriteRenderer>();
    // Switched off on purpose: an effect's parts may be hidden when the sorting layer is handed
    // down, and they must get it all the same.
    hidden->SetActive(false);
    root->AddComponent<SpriterSorting>()->sortingLayerName = "14";
    auto* animator = root->AddComponent<engine::Animator>();
    root->AddComponent<AnimatorSpeedControl>()->speed = 0.5f;
    engine::Object* plain = engine::Object::Create("Plain");
    plain->AddComponent<SortingOrderUpdate>();
    engine::Object* drawn = engine::Object::Create("Drawn");
    auto* ordered = drawn->AddComponent<engine::SpriteRenderer>();
    drawn->AddComponent<SortingOrderUpdate>();
    Frame();
    // Changed from outside after the first frame; the next one must write the component's own
    // order, 0, back over the 9.
    ordered->sortingOrder = 9;
    Frame();
    EXPECT_EQ(sprite->sortingLayerName, "14") << "inactive sprites too";
    EXPECT_EQ(animator->speed(), 0.5f);
    EXPECT_EQ(plain->GetComponent<SortingOrderUpdate>(), nullptr) << "nothing to keep in order: it goes";
    EXPECT_EQ(ordered->sortingOrder, 0);

    // A paused game does not stop an effect that ignores the time scale.
    engine::Object* effect = engine::Object::Create("Sparks");
    auto* sparkSprite = effect->AddComponent<engine::SpriteRenderer>();
    engine::Object* child = engine::Object::Create("Burst", effect);
    auto* burst = child->AddComponent<engine::Animator>();
    // The component sits on the parent while the animator is on its child, so the setting has to
    // reach down the tree.
    effect->AddComponent<ParticleSorting>()->IgnoreTimeScale = true;
    engine::Object* still = engine::Object::Create("Still");
    auto* stillAnimator = still->AddComponent<engine::Animator>();
    // Same component with IgnoreTimeScale left at its default: the animator stays on scaled time
    // and stops with the game.
    still->AddComponent<ParticleSorting>();
    Frame();
    EXPECT_EQ(sparkSprite->sortingLayerName, "14");
    EXPECT_EQ(burst->updateMode(), engine::Animator::UpdateMode::Unscaled);
    EXPECT_EQ(stillAnimator->updateMode(), engine::Animator::UpdateMode::Scaled);
}

} // namespace
