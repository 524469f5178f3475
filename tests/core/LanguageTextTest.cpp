/*
 * Checks how a LanguageText component in a layout file sets the text of the Label beside it. The
 * test writes small layouts into the temporary profile, points the resource folder at them and
 * instantiates them once per language. Refresh must then follow a later change of language, and a
 * layout lacking one of the languages must fail to load.
 */
#include "TempProfile.h"

#include "core/LanguageText.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "engine/Object.h"

#include <fstream>

namespace {

class LanguageTextTest : public TempProfile {
protected:
    void Write(const std::string& name, const std::string& json)
    {
        // Files land under data/T, so once the data folder is switched to dir/data they are found
        // as "T/Good" and "T/NoChinese".
        std::filesystem::create_directories(dir + "/data/T");
        std::ofstream(dir + "/data/T/" + name + ".layout.json") << json;
    }
};

TEST_F(LanguageTextTest, TheLabelShowsThePlayersLanguageAndEveryLanguageIsRequired)
{
    Write("Good", R"({"components": [{"type": "Label", "text": "Play"},
                     {"type": "LanguageText", "en": "Play", "vi": "Chơi", "zh": "开始"}]})");
    Write("NoChinese", R"({"components": [{"type": "Label", "text": "Play"},
                          {"type": "LanguageText", "en": "Play", "vi": "Chơi"}]})");
    LanguageText::Register();
    // The data folder is shared by the whole process, so the old one is kept to be restored at the
    // end.
    const std::string saved = engine::Resources::DataFolder();
    engine::Resources::SetDataFolder(dir + "/data");

    // The last row shows that names match by exact case: "chinese" is not recognised and falls
    // back to the English text.
    const std::pair<const char*, const char*> cases[] = {
        {"English", "Play"}, {"Vietnamese", "Chơi"}, {"Chinese", "开始"}, {"chinese", "Play"}};
    for (const auto& [language, shown] : cases) {
        VariableSystem::language = language;
        engine::Object* o = engine::Layout::Instantiate("T/Good");
        ASSERT_NE(o, nullptr) << language;
        EXPECT_EQ(o->GetComponent<engine::Label>()->text, shown) << language;
        // A change of language shows on the next refresh.
        VariableSystem::language = "Chinese";
        o->GetComponent<LanguageText>()->Refresh();
        EXPECT_EQ(o->GetComponent<engine::Label>()->text, "开始");
        engine::Object::Destroy(o);
    }
    std::string error;
    // The failure must also say which key is absent, so that a layout's author can find it.
    EXPECT_EQ(engine::Layout::Instantiate("T/NoChinese", nullptr, &error), nullptr);
    EXPECT_NE(error.find("\"zh\""), std::string::npos) << error;

    engine::Resources::SetDataFolder(saved);
}

} // namespace
