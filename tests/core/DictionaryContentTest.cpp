#include "TempProfile.h"

#include "core/LanguageDictionary.h"
#include "engine/Resources.h"
#include "engine/Xml.h"
#include "factory/FactoryScenesController.h"
#include "meta/MissionControl.h"
#include "town/TownScenesController.h"

#include <string>
#include <vector>

namespace {

// Every key the code of the player state, mission play and factory looks up.
const std::vector<std::string> MissionKeys = {
    "MISSION", "COMPLETE", "Cancel", "Ok", "Quest_finish_detail", "day_reamain_equal", "Require",
    "Your_Score", "Reward", "Try_Again", "try_again_detail", "Bonus_customer_rate", "All_target",
    // The words of the target rows, the on-track mark and the lives dialog.
    "Earned", "Customers_rate_is", "star", "Open", "fields", "barns", "ponds", "Upgrade_fields", "Upgrade_barns",
    "Upgrade_ponds", "Harvest", "wheat", "tomato_field", "grapes_field", "strawberry_field", "chicken_thighs", "pock",
    "milk_crates", "fishs", "shrimph", "Unlock", "position_put_machine", "Buy", "Bakery_machine", "BBQ_machine",
    "Fruit_machine", "Dairy_machine", "Upgrade_bakery", "Upgrade_BBQ", "Upgrade_Fruit", "Upgrade_Dairy", "Produce",
    "Sell", "breads", "cookie", "grapes_pie", "strawberry_pie", "shirmp_cake", "fish_roast", "chicken_roast",
    "Humburger", "tomato", "grapes", "strawberry", "strawberry_milk", "fresh_milk", "butter", "grapes_milk", "cheess",
    "products", "products_with_weather_gift", "Training", "staffs_to_level", "Spin_lucky_wheel_in", "times",
    "On_track", "REFILL", "Refill", "refill_heart", "Ask_friends",
};
const std::vector<std::string> FactoryKeys = {
    "AGREE", "CANCEL", "CHANGEDOLAR", "COMFIRCHANGEDOLAR", "EXIT", "COMFIREXIT", "SELLMACHINE", "COMFIRMSELLMACHINE",
    "UNLOCKPOSITION", "COMFIRUNLOCKPOSITION", "DAY", "DAYS", "HOUR", "HOURS", "FULLQUEU", "LACKOFMATERIAL", "LOCKED",
    "MACHINEFAIL", "UNLOCKPRODUCT", "Level", "MAKET", "WARNING", "TAPANDHOLD",
    // Product names, products 7–22 in order.
    "Bread", "Cookie", "Grape_pie", "Strawberry_pie", "Shrimp_cake", "Roast_fish", "Roast_chicken", "Hamburger",
    "Tomato_juice", "Grape_juice", "Strawberry_juice", "Strawberry_milk", "Fresh_milk", "Butter", "Grape_milk", "Cheese",
};
const std::vector<std::string> TownKeys = {"Unlock", "MAKET"};
// Texts that a number follows directly keep their separating blank.
const std::vector<std::string> FactoryTextsBeforeANumber = {"UNLOCKPRODUCT", "Level"};

bool HasCombiningMark(const std::string& text)
{
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        const auto a = static_cast<unsigned char>(text[i]);
        const auto b = static_cast<unsigned char>(text[i + 1]);
        if ((a == 0xCC && b >= 0x80) || (a == 0xCD && b <= 0xAF)) return true;
    }
    return false;
}

bool HasNonAscii(const std::string& text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

class DictionaryContentTest : public TempProfile {
protected:
    void SetUp() override
    {
        TempProfile::SetUp();
        MissionControl::LoadLanguage();
        FactoryScenesController::SetLaguage();
        TownScenesController::LoadLanguageTowns();
    }

    static void ExpectSet(const char* name, const LanguageDictionary& en, const LanguageDictionary& vi,
                          const std::vector<std::string>& used)
    {
        SCOPED_TRACE(name);
        ASSERT_TRUE(en.IsLoaded());
        ASSERT_TRUE(vi.IsLoaded());
        for (const std::string& key : used) {
            EXPECT_TRUE(en.Has(key) && !en[key].empty()) << "English lacks " << key;
            EXPECT_TRUE(vi.Has(key) && !vi[key].empty()) << "Vietnamese lacks " << key;
        }
        EXPECT_EQ(en.Keys(), vi.Keys()) << "both languages must hold the same keys";
        int accented = 0;
        for (const std::string& key : vi.Keys()) {
            EXPECT_FALSE(HasCombiningMark(vi[key])) << key << " is not precomposed";
            accented += HasNonAscii(vi[key]);
        }
        EXPECT_GT(accented, 0) << "Vietnamese texts carry their diacritics";
    }
};

TEST_F(DictionaryContentTest, EveryKeyUsedExistsInBothLanguages)
{
    ExpectSet("mission texts", MissionControl::LanguageEN, MissionControl::LanguageVI, MissionKeys);
    ExpectSet("factory texts", FactoryScenesController::factoryLanguageEN, FactoryScenesController::factoryLanguageVI,
              FactoryKeys);
    ExpectSet("town texts", TownScenesController::languageTownsEN, TownScenesController::languageTownsVI, TownKeys);

    for (const std::string& key : FactoryTextsBeforeANumber) {
        EXPECT_EQ(FactoryScenesController::factoryLanguageEN[key].back(), ' ') << key;
        EXPECT_EQ(FactoryScenesController::factoryLanguageVI[key].back(), ' ') << key;
    }
    EXPECT_EQ(TownScenesController::languageTownsEN["Unlock"].back(), ' ');
    EXPECT_EQ(TownScenesController::languageTownsVI["Unlock"].back(), ' ');
    EXPECT_EQ(MissionControl::LanguageVI["Cancel"], "Hủy");
}

// The product table names each product by a key of the factory texts.
TEST_F(DictionaryContentTest, EveryProductNameOfTheProductTableIsAFactoryText)
{
    if (!engine::Resources::Exists("Factory/XMLFile/ProductInfomation", {".xml"}))
        GTEST_SKIP() << "no product table shipped yet";
    engine::XmlDocument table;
    ASSERT_TRUE(table.LoadResource("Factory/XMLFile/ProductInfomation")) << table.Error();
    for (const engine::XmlNode& product : table.Root().Children()) {
        const auto rows = product.Children();
        ASSERT_GE(rows.size(), 2u);
        const std::string name = rows[1].AttributeAt(1).value_or("");
        EXPECT_TRUE(FactoryScenesController::factoryLanguageEN.Has(name)) << name;
        EXPECT_TRUE(FactoryScenesController::factoryLanguageVI.Has(name)) << name;
    }
}

TEST_F(DictionaryContentTest, CurrentTextsFollowThePlayersLanguage)
{
    const std::pair<std::string, bool> cases[] = {
        {"Vietnamese", true}, {"English", false}, {"Chinese", false}, {"vietnamese", false}};
    for (const auto& [language, vietnamese] : cases) {
        VariableSystem::language = language;
        MissionControl::LoadLanguage();
        FactoryScenesController::SetLaguage();
        TownScenesController::LoadLanguageTowns();
        EXPECT_EQ(MissionControl::Language, vietnamese ? &MissionControl::LanguageVI : &MissionControl::LanguageEN)
            << language;
        EXPECT_EQ(FactoryScenesController::factoryLanguage, vietnamese ? &FactoryScenesController::factoryLanguageVI
                                                                       : &FactoryScenesController::factoryLanguageEN)
            << language;
        EXPECT_EQ(TownScenesController::languageTowns,
                  vietnamese ? &TownScenesController::languageTownsVI : &TownScenesController::languageTownsEN)
            << language;
    }
    VariableSystem::language = "Vietnamese";
    MissionControl::LoadLanguage();
    EXPECT_EQ((*MissionControl::Language)["Try_Again"], "Chơi lại");
}

TEST_F(DictionaryContentTest, AMissingKeyShowsTheKeyAndIsLoggedOnce)
{
    const int errors = engine::Log::Count(engine::Log::Level::Error);
    const LanguageDictionary& en = MissionControl::LanguageEN;
    EXPECT_EQ(en["NO_SUCH_KEY"], "NO_SUCH_KEY");
    EXPECT_EQ(en["NO_SUCH_KEY"], "NO_SUCH_KEY");
    EXPECT_EQ(engine::Log::Count(engine::Log::Level::Error), errors + 1);
    EXPECT_FALSE(en.Has("NO_SUCH_KEY"));
}

TEST_F(DictionaryContentTest, EntryTextIsAllTextInsideTheElement)
{
    const std::string dir2 = dir + "/data";
    std::filesystem::create_directories(dir2 + "/T");
    {
        std::FILE* f = std::fopen((dir2 + "/T/D.xml").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("<r><A>one <b>two</b> three</A><B/><C>x &amp; y</C></r>", f);
        std::fclose(f);
    }
    const std::string saved = engine::Resources::DataFolder();
    engine::Resources::SetDataFolder(dir2);
    LanguageDictionary d;
    const bool loaded = d.Load("T/D");
    LanguageDictionary absent;
    const bool absentLoaded = absent.Load("T/Missing");
    engine::Resources::SetDataFolder(saved);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(d["A"], "one two three");
    EXPECT_TRUE(d.Has("B"));
    EXPECT_EQ(d["B"], "");
    EXPECT_EQ(d["C"], "x & y");
    EXPECT_FALSE(absentLoaded);
    EXPECT_FALSE(absent.IsLoaded());
}

} // namespace
