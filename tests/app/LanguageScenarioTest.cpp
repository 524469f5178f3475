// Every text on screen through a mission is in the player's language: an English player
// reads no Chinese or Vietnamese, a Vietnamese player no Chinese, a Chinese player no
// Vietnamese. The texts are those of the state dump, taken with popups and panels open.
#include "AppRun.h"
#include "tests/TextScripts.h"

#include <nlohmann/json.hpp>

#include <set>

namespace {

using Json = nlohmann::json;

class LanguageScenarioTest : public AppRun {};

TEST_F(LanguageScenarioTest, EveryTextShownIsInThePlayersLanguage)
{
    struct Case {
        const char* language;
        bool chineseAllowed;
        bool vietnameseAllowed;
        const char* ownText;  // something only this language shows: the run really spoke it
    };
    const Case cases[] = {
        {"English", false, false, "Touch to start"},
        {"Vietnamese", false, true, "Chạm để bắt đầu"},
        {"Chinese", true, false, "点击开始"},
    };
    const char* dumps[] = {"menu", "map", "newitem", "exchange", "farm", "farm_locked", "farm_frame", "factory", "factory_machine",
                           "factory_build", "factory_storage", "store", "town", "pause", "pause_exit", "pause_replay"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        std::filesystem::remove_all(dir / "profile");
        ASSERT_EQ(Run(std::string("--lang ") + c.language + " --script '" + Script("languages.txt") + "'"), 0) << err;
        std::set<std::string> texts;
        for (const char* name : dumps) {
            const Json dump = Json::parse(ReadAll(dir / (std::string(name) + ".json")), nullptr, false);
            ASSERT_TRUE(dump.is_object() && dump["texts"].is_array()) << name;
            for (const Json& shown : dump["texts"]) {
                const std::string text = shown["text"].get<std::string>();
                texts.insert(text);
                const bool foreign = (!c.chineseAllowed && HasChinese(text)) || (!c.vietnameseAllowed && HasVietnamese(text));
                EXPECT_FALSE(foreign) << name << ": " << shown["path"] << " \"" << text << "\"";
            }
        }
        EXPECT_TRUE(texts.count(c.ownText)) << "the menu did not speak " << c.language;
        // A bitmap-font text whose glyph is missing is a box or a gap on screen.
        EXPECT_EQ(err.find("has no glyph"), std::string::npos) << err;
    }
}

} // namespace
