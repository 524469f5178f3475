// The ads host and the farm camera through the real executable: what tests/scripts/ads.txt
// does and what it leaves in the profile folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/AppRun.h"

namespace {

class AdsScenarioTest : public AppRun {};

#ifdef TILLMART_DEV_KEYS
TEST_F(AdsScenarioTest, TheVideoPaysOnlyWhenWatchedAndTheScreensGoToTheAnalyticsFile)
{
    ASSERT_EQ(Run("--script '" + Script("ads.txt") + "'"), 0) << err;
    std::ifstream in(dir / "profile" / "analytics.jsonl");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* line : {"\"screen\":\"Play level 5\"", "\"screen\":\"Farm Screen\"", "\"action\":\"Rewarded video\""})
        EXPECT_NE(all.find(line), std::string::npos) << line << " in\n" << all;
}
#endif

} // namespace
