#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "tests/app/AppRun.h"

namespace {

namespace fs = std::filesystem;

// The real executable on the shipped data with the fixture missions of tests/town/missions
// laid over the shipped ones.
class TownActivitiesScenarioTest : public AppRun {
protected:
    void SetUp() override
    {
        AppRun::SetUp();
        const fs::path data = TILLMART_DATA_DIR;
        const fs::path overlay = dir / "data";
        fs::create_directories(overlay / "Mission");
        for (const fs::directory_entry& e : fs::directory_iterator(data))
            if (e.path().filename() != "Mission") fs::create_directory_symlink(e.path(), overlay / e.path().filename());
        for (const fs::directory_entry& e : fs::directory_iterator(data / "Mission"))
            fs::create_symlink(e.path(), overlay / "Mission" / e.path().filename());
        for (const fs::directory_entry& e : fs::directory_iterator(fs::path(TILLMART_TEST_DIR) / "town" / "missions"))
            if (e.path().extension() == ".xml") {
                // The fixture stands in for the shipped mission of its number.
                const fs::path to = overlay / "Mission" / e.path().filename();
                fs::remove(to);
                fs::copy_file(e.path(), to);
            }
    }
};

TEST_F(TownActivitiesScenarioTest, ACampaignALotterySpinABoardPurchaseAndAReportInOneMission)
{
    ASSERT_EQ(Run("--data '" + (dir / "data").string() + "' --script '" + Script("town_activities.txt") + "'"), 0)
        << err;
    for (const char* picture : {"town_lottery_wheel.png", "town_lottery_prize.png", "town_board.png",
                                "town_research_result.png"})
        EXPECT_GT(fs::file_size(dir / picture), 10000u) << picture;
    const nlohmann::json dump = nlohmann::json::parse(ReadAll(dir / "town_activities.json"), nullptr, false);
    ASSERT_TRUE(dump.is_object());
    // The flyer campaign ended with an increase in its range.
    const int increase = dump["town"]["media"]["lastResult"].get<int>();
    EXPECT_TRUE((increase >= 10 && increase <= 18) || increase == 20) << increase;
    EXPECT_FALSE(dump["town"]["lottery"]["isSpinning"].get<bool>());
}

} // namespace
