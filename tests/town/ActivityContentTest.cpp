// The pictures the market research, advertising, lottery and board code composes, and the
// village survey's layout.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Resources.h"
#include "tests/app/AppRun.h"
#include "tests/town/LayoutSprites.h"
#include "town/LotteryController.h"
#include "town/MaketResearchController.h"

namespace {

// Collects the names from the layout and from the controllers into one set, so a picture named
// twice is looked up once.
TEST(TownActivityContent, EveryPictureTheActivitiesNameExists)
{
    engine::Resources::SetDataFolder(TILLMART_DATA_DIR);
    std::set<std::string> houses;
    std::set<std::string> sprites = LayoutSprites("VilageResearch");
    // Houses go into a set of their own, so the later loop does not insert into the set it is
    // walking.
    for (const std::string& s : sprites)
        if (s.starts_with("VilageResearch/House")) houses.insert(s);
    // With no houses the lit-picture loop would add nothing and the test could pass without having
    // checked one.
    ASSERT_FALSE(houses.empty());
    // A chosen house shows the lit picture of the same name.
    for (const std::string& h : houses) sprites.insert("VilageResearch/House/" + h.substr(h.rfind('/') + 1));
    for (int f = 0; f < 3; ++f) sprites.insert("Town/Lottery/Lights" + std::to_string(f));
    // Item ids 23 to 27 become picture numbers 0 to 4.
    for (int id = 23; id <= 27; ++id) sprites.insert(LotteryController::prizePictures + std::to_string(id - 23));
    for (int id = 7; id <= 22; ++id) sprites.insert(LotteryController::ProductPicture(id));
    for (int k = 0; k < 5; ++k) sprites.insert("Town/Multimedia/Type" + std::to_string(k));
    for (int k = 0; k < MaketResearchController::formCount * MaketResearchController::optionsPerForm / 2; ++k)
        sprites.insert(MaketResearchController::optionPictures + std::to_string(k));
    // EXPECT keeps the loop going after a failure, so one run lists each missing name.
    for (const std::string& s : sprites) EXPECT_TRUE(engine::Resources::Exists(s, {".svg", ".png"})) << s;
}

} // namespace
