/*
 * Walks through the factory floor with simulated touches and saves a screenshot after each stage,
 * for looking at by eye. It runs only when FLOOR_SHOTS is set and is skipped otherwise. The stages
 * build on each other: a button on the floor leads to a machine, the machine's button fills its
 * queue, and the sell button comes last.
 */
#include "tests/factory/FactoryFloorFixture.h"
#include "engine/Application.h"
#include "engine/SpriteRenderer.h"
#include "engine/SortingLayers.h"
#include "core/CommonObjectScript.h"

namespace {
class ZzFloorShot : public FactoryFloorFixture {};
TEST_F(ZzFloorShot, Shots)
{
    if (!std::getenv("FLOOR_SHOTS")) GTEST_SKIP();
    engine::ApplicationConfig config;
    config.headless = true;
    ASSERT_TRUE(engine::Application::Get().Init(config));
    engine::Resources::SetDataFolder(TILLMART_DATA_DIR);
    Enter(5);
    // Gives each material 20 units, so that orders are not refused for lack of stock.
    CommonObjectScript::arrayMaterials.fill(20);
    Wait(0.5f);
    engine::Application::Get().Screenshot("/tmp/floor0.png");
    Tap("ButtonBG/5");
    Wait(0.4f);
    engine::Application::Get().Screenshot("/tmp/floor1.png");
    const engine::Vec2 at = PointOf("ButtonBG/5/buttonView/Button0");
    // Press and release are separate frames with a wait between them, so the picture shows the
    // button while it is held.
    Frame([at] { engine::Input::FeedPointerDown(at); });
    Wait(0.3f);
    engine::Application::Get().Screenshot("/tmp/floor2.png");
    Frame([at] { engine::Input::FeedPointerUp(at); });
    Wait(0.3f);
    MachineController* m = MachineOn(6);
    // value() throws when the machine has no point on the screen, which ends the test here.
    TouchAt(engine::PointerDispatcher::VirtualPointOf(m->gameObject()).value());
    Wait(0.4f);
    auto* b = m->gameObject().transform.Find("buttonView/Button0");
    if (b) { for (int i = 0; i < 3; ++i) TouchAt(engine::PointerDispatcher::VirtualPointOf(b->gameObject()).value()); }
    Wait(0.3f);
    engine::Application::Get().Screenshot("/tmp/floor3.png");
    if (auto* g = m->gameObject().transform.Find("ProductQueue/ButtonPay/Button/Gem")) {
        auto* s = g->gameObject().GetComponent<engine::SpriteRenderer>();
        g->localPosition = {-0.9f, 0.5f, 0};
        // ADD_FAILURE records its message without stopping the test. It serves to print the
        // sprite's values, so a run that gets this far is reported as failed.
        s->size = {0.6f, 0.6f}; s->SetSprite("Common/Images/coin"); ADD_FAILURE() << "ord " << s->sortingOrder << " layer rank " << engine::SortingLayers::Rank(s->sortingLayerName) << " world " << g->position().x << "," << g->position().y << " scale " << g->lossyScale().x;
        Frames(1);
        engine::Application::Get().Screenshot("/tmp/floor3b.png");
        ADD_FAILURE() << "gem " << engine::PointerDispatcher::VirtualPointOf(g->gameObject()).has_value() << " " << s->enabled() << " " << s->sortingLayerName << " " << s->sprite() << " act " << g->gameObject().activeInHierarchy() << " a " << s->color().a;
    } else ADD_FAILURE() << "no gem";
    if (b) {
        const engine::Vec2 p = engine::PointerDispatcher::VirtualPointOf(b->gameObject()).value();
        Frame([p] { engine::Input::FeedPointerDown(p); });
        Wait(0.3f);
        engine::Application::Get().Screenshot("/tmp/floor4.png");
        Frame([p] { engine::Input::FeedPointerUp(p); });
    }
    // Lets production run on for 12 s before the next picture.
    Wait(12);
    engine::Application::Get().Screenshot("/tmp/floor5.png");
    auto* sell = m->gameObject().transform.Find("buttonView/Sell");
    // The sell button is optional: without it the picture is still taken, with no touch before it.
    if (sell) TouchAt(engine::PointerDispatcher::VirtualPointOf(sell->gameObject()).value());
    Wait(0.4f);
    engine::Application::Get().Screenshot("/tmp/floor6.png");
    engine::Application::Get().Shutdown();
}
}
