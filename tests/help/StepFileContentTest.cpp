// The farm's and the store's step files as shipped: numbered from 1 without a gap, every
// step's line in the three languages (or "xxx" in all three), and a step file for every
// mission whose tutorial the area runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/GuideRules.h"
#include "core/VariableSystem.h"
#include "engine/Resources.h"
#include "engine/Xml.h"

namespace {

bool HasCjk(const std::string& s)
{
    for (std::size_t i = 0; i < s.size(); ++i)
        if (static_cast<unsigned char>(s[i]) == 0xE4 || (static_cast<unsigned char>(s[i]) >= 0xE5 &&
                                                          static_cast<unsigned char>(s[i]) <= 0xE9))
            return true;
    return false;
}

bool HasLatinLetter(const std::string& s)
{
    for (char c : s)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    return false;
}

} // namespace

TEST(StepFileContent, EveryStepSpeaksInThreeLanguagesAndEveryRunningTutorialHasItsFile)
{
    engine::Resources::SetDataFolder(TILLMART_DATA_DIR);
    struct Area {
        const char* prefix;
        int scene;
    };
    const Area areas[] = {{"Farm/XMLFile/TextGuide", 1}, {"Shop/TextGuide", 3}};
    const int mission = VariableSystem::mission;
    for (const Area& area : areas) {
        for (int m = 1; m <= 100; ++m) {
            VariableSystem::mission = m;
            const std::string file = area.prefix + std::to_string(m);
            const bool exists = engine::Resources::Exists(file, {".xml"});
            SCOPED_TRACE(file);
            // A file the game never reads is as wrong as a missing one.
            EXPECT_EQ(exists, GuideRules::AreaBuilt(area.scene));
            if (!exists) continue;
            engine::XmlDocument doc;
            ASSERT_TRUE(doc.LoadResource(file)) << doc.Error();
            int expected = 1;
            for (const engine::XmlNode& step : doc.Root().Children()) {
                SCOPED_TRACE("step " + std::to_string(expected));
                EXPECT_EQ(step.AttributeOr("id", ""), std::to_string(expected));
                ++expected;
                const std::string en = step.AttributeOr("textE", ""), vi = step.AttributeOr("textV", ""),
                                  zh = step.AttributeOr("textC", "");
                ASSERT_FALSE(en.empty() || vi.empty() || zh.empty());
                if (en == "xxx" || vi == "xxx" || zh == "xxx") {
                    EXPECT_TRUE(en == "xxx" && vi == "xxx" && zh == "xxx");
                    continue;
                }
                EXPECT_NE(en, vi);
                EXPECT_FALSE(HasCjk(en) || HasCjk(vi));
                EXPECT_TRUE(HasCjk(zh));
                EXPECT_FALSE(HasLatinLetter(zh)) << zh;
                // About two lines of the panel at most.
                EXPECT_LE(en.size(), 90u) << en;
                for (const engine::XmlNode& mark : step.Children()) {
                    EXPECT_TRUE(mark.Name() == "hand" || mark.Name() == "circle") << mark.Name();
                    EXPECT_FALSE(mark.AttributeAt(0).value_or("").empty());
                }
            }
            EXPECT_GT(expected, 1) << "no steps";
        }
    }
    VariableSystem::mission = mission;
}
