/*
 * Checks the tables behind the town's activities: campaigns, market research options and the
 * research forms. The first tests read the same table with and without its booster and compare
 * them row by row, and others cover the choice of language and records that cannot be read. The
 * last one goes through the controller, which takes the boosters from the shop's static purchase
 * flags when it reads the tables. Those flags have to be set before the read and cleared
 * afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Resources.h"
#include "meta/DialogShop.h"
#include "tests/core/TempProfile.h"
#include "town/MaketResearchInforType.h"
#include "town/MaketResearchItem.h"
#include "town/MutilmediaInfomation.h"
#include "town/TownScenesController.h"

namespace {

class TownTablesTest : public TempProfile {
protected:
    void SetUp() override
    {
        TempProfile::SetUp();
        FreshEngine(3);
    }
};

TEST_F(TownTablesTest, CampaignRatiosRiseByTenWithTheirBooster)
{
    // The same file is read twice, so any difference between the lists comes from the booster
    // flag.
    const auto plain = MutilmediaInfomation::ReadTable("Town/XMLFile/MultimediaInformation", false);
    const auto boosted = MutilmediaInfomation::ReadTable("Town/XMLFile/MultimediaInformation", true);
    ASSERT_EQ(plain.size(), 5u);
    ASSERT_EQ(boosted.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        SCOPED_TRACE(plain[i].engName);
        EXPECT_EQ(plain[i].iD, static_cast<int>(i));
        EXPECT_LT(plain[i].minRation, plain[i].maxRation);
        // Both bounds move by 10, so the width of the range stays the same, and cost and time must
        // not change.
        EXPECT_EQ(boosted[i].minRation, plain[i].minRation + 10);
        EXPECT_EQ(boosted[i].maxRation, plain[i].maxRation + 10);
        EXPECT_EQ(boosted[i].cost, plain[i].cost);
        EXPECT_EQ(boosted[i].time, plain[i].time);
    }
    EXPECT_EQ(plain[0].engName, "Flyer");
}

TEST_F(TownTablesTest, ResearchPrecisionsRiseByTenAndNeverPassAHundred)
{
    const auto plain = MaketResearchItem::ReadTable("Town/XMLFile/MaketReseachItem", false);
    const auto boosted = MaketResearchItem::ReadTable("Town/XMLFile/MaketReseachItem", true);
    ASSERT_EQ(plain.size(), 10u);
    for (std::size_t i = 0; i < plain.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LE(plain[i].precisionMin, plain[i].precisionMax);
        // The cap applies to each bound on its own: 95 + 10 would be 105 and becomes 100, while 80
        // would become 90.
        EXPECT_EQ(boosted[i].precisionMin, std::min(plain[i].precisionMin + 10, 100));
        EXPECT_EQ(boosted[i].precisionMax, std::min(plain[i].precisionMax + 10, 100));
        // An option is priced in money or in diamonds, never both and never free.
        EXPECT_NE(plain[i].costCoin == 0, plain[i].costDiamond == 0);
    }
    // 95 with the booster reads 100.
    EXPECT_EQ(plain[3].precisionMax, 95);
    EXPECT_EQ(boosted[3].precisionMax, 100);
    // Specialist options report at once.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(plain[static_cast<std::size_t>(k)].time, 0);
}

TEST_F(TownTablesTest, ResearchFormsComeInThePlayersLanguage)
{
    // A language with no texts of its own, here Klingon, falls back to English instead of giving
    // empty forms.
    const std::pair<const char*, const char*> cases[] = {
        {"English", "Specialist"}, {"Vietnamese", "Chuyên gia"}, {"Chinese", "专家"}, {"Klingon", "Specialist"}};
    for (const auto& [language, first] : cases) {
        SCOPED_TRACE(language);
        const auto forms = MaketResearchInforType::ReadTable("Town/XMLFile/MaketResearchInforType", language);
        ASSERT_EQ(forms.size(), 4u);
        EXPECT_EQ(forms[0].name, first);
        for (const auto& f : forms) EXPECT_FALSE(f.infor.empty());
    }
}

TEST_F(TownTablesTest, ABadRecordIsDroppedAndTheRestIsRead)
{
    // The local `dir` hides the fixture's member of the same name, so the member has to be reached
    // through `this`.
    const std::string dir = this->dir + "/data";
    std::filesystem::create_directories(dir + "/Town");
    std::filesystem::copy_file(std::string(TILLMART_DATA_DIR) + "/README.md", dir + "/README.md");
    // Record 1 lacks e, f and g, and record 2 has a word where a number belongs. Both are dropped
    // on their own, so the list closes up and Tivi, the fourth record, lands at index 1.
    std::ofstream(dir + "/Town/Media.xml") << R"(<r>
        <T a="0" b="Flyer" c="x" d="10" e="20" f="24" g="300"/>
        <T a="1" b="Short" c="x" d="10"/>
        <T a="2" b="Word" c="x" d="ten" e="20" f="24" g="300"/>
        <T a="3" b="Tivi" c="x" d="30" e="45" f="72" g="1000"/></r>)";
    engine::Resources::SetDataFolder(dir);
    const auto list = MutilmediaInfomation::ReadTable("Town/Media", false);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].engName, "Flyer");
    EXPECT_EQ(list[1].engName, "Tivi");
    // A table that does not exist gives an empty list, not an exception.
    EXPECT_TRUE(MutilmediaInfomation::ReadTable("Town/NoSuchTable", false).empty());
}

TEST_F(TownTablesTest, TheMissionsBoostersApplyWhenTheTablesAreRead)
{
    DialogShop::BoughtItem[13] = true;
    DialogShop::BoughtItem[14] = true;
    // Has to come after the flags are set, because the boosters are worked into the values during
    // the read. The 20 expected below is the plain 10 raised by 10.
    TownScenesController::ReadActivityTables();
    EXPECT_EQ(TownScenesController::ListMutilmediaInfomation[0].minRation, 20);
    EXPECT_EQ(TownScenesController::ListMaketResearchItem[3].precisionMax, 100);
    EXPECT_EQ(TownScenesController::MaketResearchInforType.size(), 4u);
    // The purchases are static, so they are cleared here to keep the boosters out of tests that
    // run later in the same process.
    DialogShop::BoughtItem = {};
}

} // namespace
