/*
 * Checks the storage panel and the arrival order behind it. The order is kept in static arrays of
 * goods indices, filled through checknewMaterial and checknewProduct, and the panel turns it into
 * cells by looking up the current stock of each index. OpenPanel builds the panel once per test
 * and afterwards only switches it on again, so the tests can compare a first opening with a later
 * one. The last test feeds raw pointer input frame by frame, because the order of input, dispatch
 * and world update decides its outcome.
 */
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/PointerDispatcher.h"
#include "engine/ScrollView.h"
#include "engine/UiRoot.h"
#include "tests/factory/FactoryFixture.h"

namespace {
// Each place is written out because an array filled by default would hold 0, which is a valid
// material index.
const std::array<int, 9> kNoMaterials{-1, -1, -1, -1, -1, -1, -1, -1, -1};
}

class StorageTest : public FactoryFixture {
protected:
    // Creates the panel under a UI root on the first call and reuses it later. It is switched off
    // right after creation, so the first opening goes from inactive to active just like the
    // following ones.
    StorageController* OpenPanel()
    {
        if (!panel) {
            engine::Object* root = engine::Object::Create("CommonObject");
            root->AddComponent<engine::UiRoot>();
            panel = engine::Templates::Instantiate(StorageController::templatePath, root);
            panel->SetActive(false);
        }
        panel->SetActive(true);
        return panel->GetComponent<StorageController>();
    }
    // These helpers index Items directly, so the cell must lie below its size.
    static std::string Count(StorageController& s, int cell) { return s.Items[static_cast<std::size_t>(cell)].label->text; }
    static std::string Icon(StorageController& s, int cell) { return s.Items[static_cast<std::size_t>(cell)].icon->sprite(); }
    static bool Shown(StorageController& s, int cell) { return s.Items[static_cast<std::size_t>(cell)].object->activeSelf(); }

    // Null until OpenPanel has run; tests that use it directly call OpenPanel first.
    engine::Object* panel = nullptr;
};

TEST_F(StorageTest, ArrivalOrderKeepsFirstPositionsAndIgnoresRepeats)
{
    StorageController::checknewMaterial(4);
    StorageController::checknewMaterial(0);
    StorageController::checknewMaterial(4);  // used up and harvested again: same place
    StorageController::checknewMaterial(2);
    EXPECT_EQ(StorageController::memoryMaterial, (std::array<int, 9>{4, 0, 2, -1, -1, -1, -1, -1, -1}));

    // Adds the six indices still absent, which fills all nine places. A repeat on the full list
    // must then change nothing.
    for (int e : {8, 7, 6, 5, 3, 1}) StorageController::checknewMaterial(e);
    const std::array<int, 9> full = StorageController::memoryMaterial;
    EXPECT_EQ(std::count(full.begin(), full.end(), -1), 0);
    StorageController::checknewMaterial(3);
    EXPECT_EQ(StorageController::memoryMaterial, full);

    // A product bought on the town board before any factory product comes first.
    StorageController::checknewProduct(11);
    StorageController::checknewProduct(0);
    EXPECT_EQ(StorageController::memoryProduct[0], 11);
    EXPECT_EQ(StorageController::memoryProduct[1], 0);
    StorageController::ResetMemory();
    EXPECT_EQ(StorageController::memoryMaterial, kNoMaterials);
}

TEST_F(StorageTest, PanelListsGoodsInArrivalOrderAndGreysEmptyKinds)
{
    CommonObjectScript::arrayMaterials[3] = 4;
    CommonObjectScript::arrayMaterials[1] = 0;
    StorageController::checknewMaterial(3);
    StorageController::checknewMaterial(1);
    // Material 7 arrived without being recorded: it joins at the end and is recorded.
    CommonObjectScript::arrayMaterials[6] = 2;
    // Expected cells: index 3 with 4 units, index 1 with none and therefore grey, then the
    // unrecorded index 6 with 2 units.
    StorageController* s = OpenPanel();
    ASSERT_GE(s->Items.size(), 16u);
    EXPECT_EQ(s->state, "material");
    EXPECT_EQ(Count(*s, 0), "4");
    EXPECT_EQ(Icon(*s, 0), "Factory/Button/Images/Material/4.strawberry");
    EXPECT_EQ(Count(*s, 1), "0");
    // Grey pictures share one numbering: material index 1 is 17, while product index 5 further
    // down is 05.
    EXPECT_EQ(Icon(*s, 1), "Storage/black-white/17");
    EXPECT_EQ(Count(*s, 2), "2");
    EXPECT_EQ(StorageController::memoryMaterial[2], 6);
    EXPECT_TRUE(Shown(*s, 2));
    EXPECT_FALSE(Shown(*s, 3));

    CommonObjectScript::arrayProducts[5] = 3;
    StorageController::checknewProduct(5);
    // Both tabs use the same cells, so the product list has to hide those the materials filled:
    // cell 1 was visible a moment ago.
    s->Product_Click();
    EXPECT_EQ(s->state, "product");
    EXPECT_FALSE(s->btnMar->activeSelf());
    EXPECT_TRUE(s->btnPro->activeSelf());
    EXPECT_EQ(Count(*s, 0), "3");
    EXPECT_EQ(Icon(*s, 0), "Factory/Button/Images/Product/05");
    EXPECT_FALSE(Shown(*s, 1));
    CommonObjectScript::arrayProducts[5] = 0;
    s->Redraw();
    EXPECT_EQ(Icon(*s, 0), "Storage/black-white/05");
}

TEST_F(StorageTest, OpenPanelRedrawsEveryHalfSecond)
{
    CommonObjectScript::arrayMaterials[0] = 1;
    StorageController::checknewMaterial(0);
    StorageController* s = OpenPanel();
    Frames(1, 0.05f);
    CommonObjectScript::arrayMaterials[0] = 5;
    // Together with the first frame this makes 0.35 s, short of the half second. Four more frames
    // reach 0.55 s and the new count appears.
    Frames(6, 0.05f);
    EXPECT_EQ(Count(*s, 0), "1");
    Frames(4, 0.05f);
    EXPECT_EQ(Count(*s, 0), "5");
}

TEST_F(StorageTest, NegativeStockShowsZeroAndIsReported)
{
    StorageController* s = OpenPanel();
    CommonObjectScript::arrayMaterials[2] = -3;
    StorageController::checknewMaterial(2);
    // Read after the index is recorded and just before the redraw, so the two extra errors belong
    // to that redraw alone.
    const int errors = engine::Log::Count(engine::Log::Level::Error);
    s->Redraw();
    EXPECT_EQ(Count(*s, 0), "0");
    EXPECT_EQ(engine::Log::Count(engine::Log::Level::Error), errors + 2);
    // The cell shows 0, but the log keeps the material index and the real value of -3.
    EXPECT_EQ(engine::Log::LastLine().find("Nguyên liệu 2 còn -3") != std::string::npos, true) << engine::Log::LastLine();
}

TEST_F(StorageTest, OpeningAlwaysShowsTheMaterialsTabAtTheTop)
{
    StorageController* s = OpenPanel();
    s->Product_Click();
    s->Close_Click();
    // Closing is animated, so the panel is hidden only some frames after the click.
    Frames(30);
    EXPECT_FALSE(panel->activeSelf());
    s = OpenPanel();
    EXPECT_EQ(s->state, "material");
    EXPECT_TRUE(s->btnMar->activeSelf());
    EXPECT_FALSE(s->btnPro->activeSelf());
    EXPECT_EQ(s->scrollView->scrollOffset().y, 0);
    EXPECT_EQ(s->scrollView->transform().localPosition, (engine::Vec3{-525, 75, 0}));
}

TEST_F(StorageTest, TheTabsAndTheCloseButtonAnswerTheirTouches)
{
    StorageController* s = OpenPanel();
    Frames(20);
    // Goes through the Button component at each path, which tests the prefab's wiring as well as
    // the handler. The ASSERT leaves only this lambda, not the test.
    auto click = [this](const std::string& path) {
        engine::Transform* t = panel->transform.Find(path);
        ASSERT_NE(t, nullptr) << path;
        t->gameObject().GetComponent<engine::Button>()->Click();
    };
    click("Main/TabProduct");
    EXPECT_EQ(s->state, "product");
    EXPECT_TRUE(s->btnPro->activeSelf());
    click("Main/TabMaterial");
    EXPECT_EQ(s->state, "material");
    EXPECT_FALSE(s->btnPro->activeSelf());
    click("Main/BtnClose");
    Frames(30);
    EXPECT_FALSE(panel->activeSelf()) << "the close ends the closing animation by hiding the panel";
}

TEST_F(StorageTest, TheTouchThatOpensThePanelDoesNotCloseItButTheNextOnTheRightHalfDoes)
{
    // Called just to build the panel, which is then switched off so that the opener's tap is what
    // shows it.
    OpenPanel();
    panel->SetActive(false);
    engine::Object* opener = engine::Object::Create("Opener", panel->parent());
    opener->AddComponent<engine::Image>()->size = {100, 100};
    opener->transform.localPosition = {560, -290, 0};
    opener->AddComponent<engine::Button>()->AddOnClick([this] { panel->SetActive(true); });
    Frames(1);
    const std::optional<engine::Vec2> found = engine::PointerDispatcher::VirtualPointOf(*opener);
    ASSERT_TRUE(found);
    const engine::Vec2 at = *found;
    ASSERT_GT(at.x, 640) << "the storage button's place: the right half";
    // One full frame by hand. Input is fed between BeginFrame and CommitFrame, and clicks are
    // dispatched before the world runs, so a panel opened by a tap gets its first update while
    // that tap is still the current input.
    auto frame = [](const std::function<void()>& feed) {
        engine::Input::BeginFrame();
        feed();
        engine::Input::CommitFrame();
        engine::Time::Advance(1.f / 60);
        engine::PointerDispatcher::Update();
        engine::World::Get().Frame();
    };
    // Pressed and released within one frame, as a quick tap gives.
    frame([at] {
        engine::Input::FeedPointerDown(at);
        engine::Input::FeedPointerUp(at);
    });
    ASSERT_TRUE(panel->activeSelf());
    // Half a second at 60 frames per second, long enough for a wrongly started closing to have
    // hidden the panel.
    for (int i = 0; i < 30; ++i) frame([] {});
    EXPECT_TRUE(panel->activeSelf());
    // At x 900 the touch lies right of the middle at 640, the half where a touch closes the panel.
    frame([] { engine::Input::FeedPointerDown({900, 300}); });
    frame([] { engine::Input::FeedPointerUp({900, 300}); });
    for (int i = 0; i < 30; ++i) frame([] {});
    EXPECT_FALSE(panel->activeSelf());
}
