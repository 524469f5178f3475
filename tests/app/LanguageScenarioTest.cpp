// Every text on screen through a mission is in the player's language: an English player
// reads no Chinese or Vietnamese, a Vietnamese player no Chinese, a Chinese player no
// Vietnamese, and neither of them a word the English run shows in the same place (a label
// left in English). The texts are those of the state dump, taken with popups and panels open.
#include "AppRun.h"
#include "tests/TextScripts.h"

#include <nlohmann/json.hpp>

#include <cctype>

#include <map>
#include <set>

namespace {

using Json = nlohmann::json;

class LanguageScenarioTest : public AppRun {};

bool HasWord(const std::string& text)
{
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (std::isalpha(static_cast<unsigned char>(text[i])) && std::isalpha(static_cast<unsigned char>(text[i + 1])))
            return true;
    return false;
}

// Texts every language shows as they stand: the game's name, and the settings' language
// choices, each in its own language so that a player finds theirs.
bool SharedByAll(const std::string& path, const std::string& text)
{
    return text == "Tillmart" || path.rfind("DialogSetting/Main/Lang", 0) == 0;
}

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
    const char* dumps[] = {"menu", "special", "gift", "map", "shop", "briefing", "achievements", "settings", "lives_full", "lives",
                           "login_prompt", "friend_event", "login_offline", "newitem", "exchange", "farm", "farm_locked",
                           "farm_frame", "factory", "factory_machine", "factory_build", "factory_storage", "store", "town",
                           "pause", "pause_exit", "pause_replay"};
    // What the English run showed, by dump and path (English runs first).
    std::map<std::string, std::string> english;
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
                const std::string path = shown["path"].get<std::string>();
                texts.insert(text);
                if (SharedByAll(path, text)) continue;
                const bool foreign = (!c.chineseAllowed && HasChinese(text)) || (!c.vietnameseAllowed && HasVietnamese(text));
                EXPECT_FALSE(foreign) << name << ": " << path << " \"" << text << "\"";
                const std::string where = std::string(name) + "|" + path;
                if (std::string(c.language) == "English") {
                    english[where] = text;
                } else if (auto it = english.find(where); it != english.end() && it->second == text) {
                    EXPECT_FALSE(HasWord(text)) << name << ": " << path << " \"" << text << "\" is the English text";
                }
            }
        }
        EXPECT_TRUE(texts.count(c.ownText)) << "the menu did not speak " << c.language;
        // A bitmap-font text whose glyph is missing is a box or a gap on screen.
        EXPECT_EQ(err.find("has no glyph"), std::string::npos) << err;
    }
}

} // namespace
