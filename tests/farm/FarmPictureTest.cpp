/*
 * Puts crops and animals of several stages into the farm, opens frames by tapping and walks the
 * object tree to see that the named pictures exist. It then captures the rendered frame and checks
 * one pixel, which catches a cell whose picture exists but is not drawn. The application is
 * started after the fixture's engine state and before the mission is loaded, and it is shut down
 * only once the world is empty.
 */
#include <cstdlib>

#include "engine/Application.h"
#include "engine/Image.h"
#include "engine/Screen.h"
#include "tests/farm/FarmFixture.h"

namespace {

// Renders the farm headless with a planting frame open; every picture the panel names
// must load. TILLMART_FARM_SHOT=<file.png> also writes the frame for a look.
class FarmPictureTest : public FarmFixture {
protected:
    void SetUp() override
    {
        FarmFixture::SetUp();
        engine::ApplicationConfig config;
        config.headless = true;
        config.silentAudio = true;
        ASSERT_TRUE(engine::Application::Get().Init(config));
    }
    void TearDown() override
    {
        // The base class clears the world too, but only after the application is gone; the objects
        // have to go while it still runs.
        engine::World::Get().Clear();
        engine::Application::Get().Shutdown();
        FarmFixture::TearDown();
    }
    static void CheckPictures(engine::Object& o)
    {
        static const std::vector<std::string> kExtensions = {".svg", ".png"};
        for (engine::Image* image : o.GetComponents<engine::Image>()) {
            // An image without a sprite name is passed over, not counted as a missing picture.
            if (!image->sprite().empty()) {
                EXPECT_TRUE(engine::Resources::Exists(image->sprite(), kExtensions)) << o.name() << ": " << image->sprite();
            }
        }
        for (engine::Transform* child : o.transform.children()) CheckPictures(child->gameObject());
    }
};

TEST_F(FarmPictureTest, EveryCellFigureAndFrameHasItsPicture)
{
    FarmMission m;
    m.fields = {{1, 9, 2}, {2, 5, 3}, {3, 3, 4}};
    m.breeds = {{1, 2}, {2, 0}, {3, 1}, {4, 0}, {5, 1}, {6, 0}, {7, 1}, {8, 1}, {9, 1}};
    Start(m);
    FarmCenterScript* farm = FarmCenterScript::Current();
    auto plant = [farm](int cell, int id, int stage, bool sick) {
        Breed& b = farm->listDatas[static_cast<std::size_t>(cell)];
        // The last argument makes the breed ripe at once for stage 3. Stage 1 has to be written
        // afterwards together with a growth time of 0, and stage 2 keeps what the constructor
        // sets.
        b = Breed(id, farm->LevelOfCell(cell), farm->RowOf(id), sick, stage == 3);
        if (stage == 1) {
            b.stage = 1;
            b.timeGrowUp = 0;
        }
    };
    plant(3, 2, 1, false);
    plant(4, 4, 3, false);
    plant(5, 3, 2, true);
    plant(6, 2, 3, false);
    plant(7, 1, 2, false);
    plant(14, 6, 1, false);
    plant(15, 5, 2, true);
    // The cells were written directly into the list, so the update mark is set by hand before the
    // next frame.
    farm->idNeedUpdate = 0;
    CommonObjectScript::dollar = 1000;
    Frame();
    // Cells 3 to 7 were filled above; 8 is the last of the nine open ones and was left alone, so
    // its tap opens a frame for planting.
    ASSERT_TRUE(Tap("UI Root/PanelPlant/cell8"));
    Run(0.5f);
    ASSERT_EQ(Panel()->indexPopup, 8);
    for (engine::Object* root : engine::World::Get().roots()) {
        if (root->name() == "UI Root") {
            CheckPictures(*root);
        }
    }

    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(engine::Application::Get().Capture(rgba, w, h));
    ASSERT_EQ(w, 1280);
    // The middle of cell 0 shows tilled soil, not the grass behind it (wherever the
    // camera's glide to the fields has put it).
    engine::Object* cell0 = engine::Object::Find("UI Root/PanelPlant/cell0");
    ASSERT_NE(cell0, nullptr);
    const std::optional<engine::Vec2> middle = engine::PointerDispatcher::VirtualPointOf(*cell0);
    ASSERT_TRUE(middle.has_value());
    const engine::Vec2 at = *middle;
    // Four bytes a pixel, row by row: the point (640, 360) starts at (360 x 1280 + 640) x 4 =
    // 1845760, with red first and green next. The width check above makes sure that virtual and
    // captured pixels match.
    const std::size_t p = (static_cast<std::size_t>(at.y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(at.x)) * 4;
    EXPECT_GT(rgba[p], rgba[p + 1]) << "soil is more red than green";
    if (const char* shot = std::getenv("TILLMART_FARM_SHOT")) {
        EXPECT_TRUE(engine::Application::Get().Screenshot(shot));
    }

    // A pen's frame at the right edge slides onto the screen; the unlock confirmation.
    ASSERT_TRUE(Tap("UI Root/PanelPlant/cell17"));
    Run(0.5f);
    // The third area starts at cell 18 and has 3 cells open, so 21 is still closed and its tap
    // brings up a popup instead of a planting frame.
    ASSERT_TRUE(Tap("UI Root/PanelPlant/cell21"));
    Run(0.5f);
    ASSERT_TRUE(CommonObjectScript::isViewPoppup);
    for (engine::Object* root : engine::World::Get().roots()) {
        if (root->name() == "UI Root") {
            CheckPictures(*root);
        }
    }
    if (const char* shot = std::getenv("TILLMART_FARM_SHOT2")) {
        EXPECT_TRUE(engine::Application::Get().Screenshot(shot));
    }
}

} // namespace
