// A mission with the town played by the real executable headless through its touch path:
// the shipped content with the town fixture missions laid beside the shipped ones.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "tests/app/AppRun.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

class TownScenarioTest : public AppRun {
protected:
    // dir/data: every shipped folder linked, Mission/ with the shipped files and the fixtures.
    fs::path DataWithTownMissions()
    {
        const fs::path shipped = TILLMART_DATA_DIR;
        const fs::path data = dir / "data";
        fs::create_directories(data / "Mission");
        for (const fs::directory_entry& e : fs::directory_iterator(shipped))
            if (e.path().filename() != "Mission") fs::create_symlink(e.path(), data / e.path().filename());
        for (const fs::directory_entry& e : fs::directory_iterator(shipped / "Mission"))
            fs::create_symlink(e.path(), data / "Mission" / e.path().filename());
        for (const fs::directory_entry& e : fs::directory_iterator(fs::path(TILLMART_TEST_DIR) / "town" / "fixtures"))
            if (e.path().extension() == ".xml") {
                // The fixture stands in for the shipped mission of its number.
                const fs::path to = data / "Mission" / e.path().filename();
                fs::remove(to);
                fs::copy_file(e.path(), to);
            }
        return data;
    }
};

TEST_F(TownScenarioTest, AResearchAndAHireWhileFarmingAndSellingReachTheFarmAndTheStore)
{
    const fs::path data = DataWithTownMissions();
    ASSERT_EQ(Run("--data '" + data.string() + "' --script '" + Script("town.txt") + "'"), 0) << err;
    const Json dump = Json::parse(ReadAll(dir / "town.json"), nullptr, false);
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump["scene"], "Town");
    EXPECT_EQ(dump["store"]["numberOfStaff"], 2);
    EXPECT_EQ(dump["mission"]["farmDataMission"]["fieldFarms"][0]["currentLevel"], 2);
    EXPECT_TRUE(dump["town"]["queuePopup"].empty());
    EXPECT_TRUE(dump["town"]["timers"].empty());
    EXPECT_EQ(err.find("no handler"), std::string::npos) << "every animation event reaches its handler: " << err;
    for (const char* shot : {"town_buildings.png", "town_staff_house.png", "town_research_result.png"}) {
        ASSERT_TRUE(fs::exists(dir / shot)) << shot;
        EXPECT_GT(fs::file_size(dir / shot), 20000u) << shot;
    }
}

} // namespace
