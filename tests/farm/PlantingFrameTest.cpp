#include "tests/farm/FarmFixture.h"

namespace {

class PlantingFrameTest : public FarmFixture {
protected:
    static engine::Object* FrameObject() { return Panel()->KhungItem; }
};

// The frame shrinks when it closes and must then leave the field, not stay behind as a
// small copy over the cell.
TEST_F(PlantingFrameTest, TheFrameIsHiddenAtTheEndOfItsClosingAnimation)
{
    Start({});
    CommonObjectScript::dollar = 1000;
    ASSERT_NE(FrameObject(), nullptr);

    // Closed by planting.
    ASSERT_TRUE(Tap("UI Root/PanelPlant/cell0"));
    Run(0.5f);
    ASSERT_TRUE(FrameObject()->activeSelf());
    ASSERT_TRUE(Tap("UI Root/PanelPlant/KhungItem/Item0"));
    Run(0.5f);
    EXPECT_EQ(Cell(0).idBreed, 1);
    EXPECT_FALSE(FrameObject()->activeSelf());

    // Closed by a touch on the background.
    ASSERT_TRUE(Tap("UI Root/PanelPlant/cell1"));
    Run(0.5f);
    ASSERT_TRUE(FrameObject()->activeSelf());
    Panel()->BG_Click();
    Run(0.5f);
    EXPECT_FALSE(FrameObject()->activeSelf());
    EXPECT_EQ(Panel()->indexPopup, -1);
}

} // namespace
