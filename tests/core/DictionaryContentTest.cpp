/*
 * Checks the shipped texts in English, Vietnamese and Chinese: that they exist, sit in the right
 * language and keep the same structure. The fixture loads the mission, factory and town
 * dictionaries before each test, and two shared helpers judge either whole dictionaries or single
 * text triples read straight from the XML. Further tests cover the choice of the current
 * dictionary, which is made at load time from the player's language variable, and the dictionary's
 * own rules for missing keys and nested text.
 */
#include "TempProfile.h"
#include "tests/TextScripts.h"

#include "core/LanguageDictionary.h"
#include "engine/Resources.h"
#include "engine/Xml.h"
#include "factory/FactoryScenesController.h"
#include "meta/MissionControl.h"
#include "town/TownScenesController.h"

#include <filesystem>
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
// Keys must match the dictionaries letter for letter, odd spellings included; a key changed here
// alone makes the lookup check in ExpectSet fail.
const std::vector<std::string> FactoryKeys = {
    "AGREE", "CANCEL", "CHANGEDOLAR", "COMFIRCHANGEDOLAR", "EXIT", "COMFIREXIT", "SELLMACHINE", "COMFIRMSELLMACHINE",
    "UNLOCKPOSITION", "COMFIRUNLOCKPOSITION", "DAY", "DAYS", "HOUR", "HOURS", "FULLQUEU", "LACKOFMATERIAL", "LOCKED",
    "MACHINEFAIL", "UNLOCKPRODUCT", "Level", "MAKET", "WARNING", "TAPANDHOLD",
    // Product names, products 7–22 in order.
    "Bread", "Cookie", "Grape_pie", "Strawberry_pie", "Shrimp_cake", "Roast_fish", "Roast_chicken", "Hamburger",
    "Tomato_juice", "Grape_juice", "Strawberry_juice", "Strawberry_milk", "Fresh_milk", "Butter", "Grape_milk", "Cheese",
};
// Some keys, such as AGREE, CANCEL and WARNING, also stand in the factory list. Each list is
// checked against its own three dictionaries, so a shared key needs an entry in both sets.
const std::vector<std::string> TownKeys = {
    "Unlock", "MAKET",
    // The technology institute and its technology names.
    "TECHNOGY", "MaxLevel", "Productivity", "Queue", "Level", "NextLevel", "Cost", "Upgrade", "UpgradeTechnogy", "AGREE",
    "TechField", "TechCage", "TechPond", "TechBakery", "TechGrill", "TechPress", "TechDairy",
    // Market research, advertising, lottery and supermarket board.
    "LOTTERY", "LotteryNote", "FreeSpin", "AgainSpin", "CONGRATULATIONS", "MULTIMEDIA", "TextTypeMul",
    "IncreaseCustomer", "Time", "Apply", "Flyer", "Magazine", "Internet", "Radio", "Tivi", "MutilmediaResultOne",
    "MutilmediaResultTow", "MARKETRESEARCH", "MaketResearchResult", "Immediately", "Precision", "WARNING",
    "NoteWarning", "CANCEL", "CLOSE", "VILAGE", "VilageNote", "BACK",
};
// Texts that a number follows directly keep their separating blank.
const std::vector<std::string> FactoryTextsBeforeANumber = {"UNLOCKPRODUCT", "Level"};

// Finds the combining marks U+0300 to U+036F, which UTF-8 writes as CC 80 up to CD AF. A
// decomposed "ủ" is the letter u followed by CC 89 and is caught; the precomposed letter is E1 BB
// A7 and passes.
bool HasCombiningMark(const std::string& text)
{
    // Writing the bound as i + 1 keeps an empty text out of the loop; size() - 1 would wrap around
    // to a huge unsigned number.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        // Plain char may be signed, and then a byte such as 0xCC would be negative and never equal
        // the constants below.
        const auto a = static_cast<unsigned char>(text[i]);
        const auto b = static_cast<unsigned char>(text[i + 1]);
        if ((a == 0xCC && b >= 0x80) || (a == 0xCD && b <= 0xAF)) return true;
    }
    return false;
}

// In UTF-8 each byte of a character outside ASCII is 0x80 or higher, so one such byte settles the
// answer.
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
        // The base set-up runs first, so the dictionaries are loaded with the test's profile
        // already in place.
        TempProfile::SetUp();
        MissionControl::LoadLanguage();
        FactoryScenesController::SetLaguage();
        TownScenesController::LoadLanguageTowns();
    }

    // Judges one set of three dictionaries. A failed ASSERT leaves only this helper, not the
    // calling test, so the remaining sets are still checked; the trace name tells which set a
    // failure belongs to.
    static void ExpectSet(const char* name, const LanguageDictionary& en, const LanguageDictionary& vi,
                          const LanguageDictionary& zh, const std::vector<std::string>& used)
    {
        SCOPED_TRACE(name);
        ASSERT_TRUE(en.IsLoaded());
        ASSERT_TRUE(vi.IsLoaded());
        ASSERT_TRUE(zh.IsLoaded());
        for (const std::string& key : used) {
            // Has must be asked first: looking up a missing key returns the key itself, which is
            // not empty and would pass as a text.
            EXPECT_TRUE(en.Has(key) && !en[key].empty()) << "English lacks " << key;
            EXPECT_TRUE(vi.Has(key) && !vi[key].empty()) << "Vietnamese lacks " << key;
            EXPECT_TRUE(zh.Has(key) && !zh[key].empty()) << "Chinese lacks " << key;
        }
        // Comparing the full key lists also finds keys that one language has and another lacks
        // although they are not in the used list.
        EXPECT_EQ(en.Keys(), vi.Keys()) << "every language must hold the same keys";
        EXPECT_EQ(en.Keys(), zh.Keys()) << "every language must hold the same keys";
        int accented = 0;
        for (const std::string& key : vi.Keys()) {
            EXPECT_FALSE(HasCombiningMark(vi[key])) << key << " is not precomposed";
            EXPECT_FALSE(HasChinese(vi[key])) << "Vietnamese " << key;
            // The bool adds 0 or 1. A single Vietnamese text may do without diacritics, so only
            // the set as a whole must contain some.
            accented += HasNonAscii(vi[key]);
        }
        EXPECT_GT(accented, 0) << "Vietnamese texts carry their diacritics";
        for (const std::string& key : zh.Keys()) {
            // An empty text passes here, because the loop over the used keys has already reported
            // those that must not be empty.
            EXPECT_TRUE(zh[key].empty() || HasChinese(zh[key])) << "Chinese " << key << " is not Chinese: " << zh[key];
            EXPECT_FALSE(HasVietnamese(zh[key])) << "Chinese " << key;
        }
        for (const std::string& key : en.Keys())
            EXPECT_FALSE(HasChinese(en[key]) || HasVietnamese(en[key])) << "English " << key << ": " << en[key];
    }

    // Each text of a table read by attribute position in its three languages.
    static void ExpectThreeLanguages(const std::string& where, const std::string& en, const std::string& vi,
                                     const std::string& zh)
    {
        // The parameters are in the order English, Vietnamese, Chinese whatever the order in the
        // file, so each caller has to map its own columns.
        EXPECT_FALSE(en.empty() || vi.empty() || zh.empty()) << where << " lacks a language";
        EXPECT_FALSE(HasChinese(en) || HasVietnamese(en)) << where << " English: " << en;
        // Vietnamese is tested only for the absence of Chinese, since a short text may be plain
        // ASCII and look like English.
        EXPECT_FALSE(HasChinese(vi)) << where << " Vietnamese: " << vi;
        EXPECT_TRUE(HasChinese(zh)) << where << " Chinese: " << zh;
        EXPECT_FALSE(HasVietnamese(zh)) << where << " Chinese: " << zh;
    }
};

TEST_F(DictionaryContentTest, EveryKeyExistsInAllThreeLanguages)
{
    ExpectSet("mission texts", MissionControl::LanguageEN, MissionControl::LanguageVI, MissionControl::LanguageZH,
              MissionKeys);
    ExpectSet("factory texts", FactoryScenesController::factoryLanguageEN, FactoryScenesController::factoryLanguageVI,
              FactoryScenesController::factoryLanguageZH, FactoryKeys);
    ExpectSet("town texts", TownScenesController::languageTownsEN, TownScenesController::languageTownsVI,
              TownScenesController::languageTownsZH, TownKeys);

    // The game appends a number to these texts; without the final blank, a 3 would stick to the
    // word before it.
    for (const std::string& key : FactoryTextsBeforeANumber) {
        EXPECT_EQ(FactoryScenesController::factoryLanguageEN[key].back(), ' ') << key;
        EXPECT_EQ(FactoryScenesController::factoryLanguageVI[key].back(), ' ') << key;
        EXPECT_EQ(FactoryScenesController::factoryLanguageZH[key].back(), ' ') << key;
    }
    EXPECT_EQ(TownScenesController::languageTownsEN["Unlock"].back(), ' ');
    EXPECT_EQ(TownScenesController::languageTownsVI["Unlock"].back(), ' ');
    EXPECT_EQ(TownScenesController::languageTownsZH["Unlock"].back(), ' ');
    // These comparisons go byte by byte, so this source must stay UTF-8 and its accented letters
    // precomposed.
    EXPECT_EQ(MissionControl::LanguageVI["Cancel"], "Hủy");
    EXPECT_EQ(MissionControl::LanguageZH["Cancel"], "取消");
}

// The town file keeps one element per key with its texts by position: 1 English,
// 2 Vietnamese, 3 Chinese.
TEST_F(DictionaryContentTest, EveryTextReadByPositionHasItsThreeLanguages)
{
    engine::XmlDocument town;
    ASSERT_TRUE(town.LoadResource("Town/XMLFile/LanguageTowns")) << town.Error();
    for (const engine::XmlNode& entry : town.Root().Children()) {
        // The raw file is read here, not the loaded dictionaries, so a surplus or absent attribute
        // shows up as a wrong count.
        EXPECT_EQ(entry.AttributeCount(), 3) << entry.Name();
        // AttributeAt counts from 0, so position 1 is index 0. An absent attribute becomes an
        // empty text, which the helper reports as a lacking language.
        ExpectThreeLanguages("town " + entry.Name(), entry.AttributeAt(0).value_or(""), entry.AttributeAt(1).value_or(""),
                             entry.AttributeAt(2).value_or(""));
    }

    // Machine names: [id, Vietnamese, English, price, Chinese].
    engine::XmlDocument machines;
    ASSERT_TRUE(machines.LoadResource("Factory/XMLFile/MachineInformation")) << machines.Error();
    for (const engine::XmlNode& type : machines.Root().Children()) {
        const engine::XmlNode info = type.Children().at(0);
        // The columns are not in the helper's order: English is index 2, Vietnamese index 1 and
        // Chinese index 4.
        ExpectThreeLanguages("machine " + info.AttributeAt(0).value_or("?"), info.AttributeAt(2).value_or(""),
                             info.AttributeAt(1).value_or(""), info.AttributeAt(4).value_or(""));
    }
    // The list is static, so it outlives the temporary controller that fills it.
    FactoryScenesController().ReadMachineInformation();
    ASSERT_FALSE(FactoryScenesController::listMachineInfomation.empty());
    // The first entry names std::pair so that the list's element type can be deduced; the other
    // braces are converted to that type.
    for (const auto& [language, name] : {std::pair{"English", "Bakery"}, {"Vietnamese", "Lò bánh"}, {"Chinese", "面包房"}}) {
        // The machine list is not read again after the switch, so the name has to be chosen at the
        // moment of the call.
        VariableSystem::language = language;
        EXPECT_EQ(FactoryScenesController::listMachineInfomation[0].NameForLanguage(), name) << language;
    }

    // Achievement ladders: detail1 English, detail2 Vietnamese, detail3 Chinese, and a
    // Chinese title beside the title every other language reads.
    engine::XmlDocument ladders;
    ASSERT_TRUE(ladders.LoadResource("Mission/Language/Achievement")) << ladders.Error();
    // Counts the levels seen, because a file without any would otherwise pass with no check run.
    int levels = 0;
    for (const engine::XmlNode& group : ladders.Root().Children())
        for (const engine::XmlNode& level : group.Children()) {
            const std::string where = "achievement " + group.AttributeOr("level", "?") + "." + level.AttributeOr("level", "?");
            ExpectThreeLanguages(where, level.AttributeOr("detail1", ""), level.AttributeOr("detail2", ""),
                                 level.AttributeOr("detail3", ""));
            EXPECT_TRUE(HasChinese(level.AttributeOr("title3", ""))) << where;
            // Vietnamese players read this title too, yet it must hold neither Chinese nor
            // Vietnamese letters.
            EXPECT_FALSE(HasChinese(level.AttributeOr("title", "")) || HasVietnamese(level.AttributeOr("title", "")))
                << where;
            ++levels;
        }
    EXPECT_GT(levels, 0);

    // Mission tips: text Vietnamese, text1 English, text2 Chinese.
    int tips = 0;
    // Mission files are numbered from 1 and the first absent number ends the loop. If file 4 were
    // missing, file 5 and later ones would go unchecked.
    for (int mission = 1; engine::Resources::Exists("Mission/DataMission" + std::to_string(mission), {".xml"}); ++mission) {
        engine::XmlDocument definition;
        ASSERT_TRUE(definition.LoadResource("Mission/DataMission" + std::to_string(mission))) << definition.Error();
        for (const engine::XmlNode& part : definition.Root().Children())
            if (part.Name() == "Tip") {
                // The attribute without a number is the Vietnamese one, so text1 goes first to
                // match the helper's order.
                ExpectThreeLanguages("tip of mission " + std::to_string(mission), part.AttributeOr("text1", ""),
                                     part.AttributeOr("text", ""), part.AttributeOr("text2", ""));
                ++tips;
            }
    }
    EXPECT_GT(tips, 0);
}

// The factory tutorial has the same missions and lines in every language.
TEST_F(DictionaryContentTest, TheFactoryTutorialSaysTheSameInEveryLanguage)
{
    const char* files[] = {"Factory/XMLFile/IntroduceFactoryEng", "Factory/XMLFile/IntroduceFactoryViet",
                           "Factory/XMLFile/IntroduceFactoryChinese"};
    // Holds one list per language, with a pair for each level: its first attribute and its number
    // of lines. Texts differ between languages, but these pairs must not.
    std::vector<std::vector<std::pair<std::string, size_t>>> shapes;
    for (const char* file : files) {
        engine::XmlDocument document;
        ASSERT_TRUE(document.LoadResource(file)) << file << ": " << document.Error();
        // The reference stays valid for this pass, as the outer vector grows again only in the
        // next one.
        auto& shape = shapes.emplace_back();
        for (const engine::XmlNode& level : document.Root().Children()) {
            shape.emplace_back(level.AttributeAt(0).value_or(""), level.Children().size());
            for (const engine::XmlNode& line : level.Children()) {
                const std::string text = line.AttributeAt(0).value_or("");
                EXPECT_FALSE(text.empty()) << file;
                // This compares pointers, not characters; it works because file is a copy of the
                // pointer stored in the array.
                if (file == files[2]) EXPECT_TRUE(HasChinese(text) && !HasVietnamese(text)) << text;
                else EXPECT_FALSE(HasChinese(text)) << file << ": " << text;
            }
        }
    }
    // A file that failed to load has already ended the test, so all three lists exist here. A
    // level with five lines in one language and four in another makes them unequal.
    EXPECT_EQ(shapes[0], shapes[1]);
    EXPECT_EQ(shapes[0], shapes[2]);
}

// The product table names each product by a key of the factory texts.
TEST_F(DictionaryContentTest, EveryProductNameOfTheProductTableIsAFactoryText)
{
    // Without the table the test is reported as skipped, not failed; once it is present, a load
    // error does fail.
    if (!engine::Resources::Exists("Factory/XMLFile/ProductInfomation", {".xml"}))
        GTEST_SKIP() << "no product table shipped yet";
    engine::XmlDocument table;
    ASSERT_TRUE(table.LoadResource("Factory/XMLFile/ProductInfomation")) << table.Error();
    for (const engine::XmlNode& product : table.Root().Children()) {
        const auto rows = product.Children();
        // The name sits in the second row, so this stops the test before rows[1] could reach past
        // the end.
        ASSERT_GE(rows.size(), 2u);
        const std::string name = rows[1].AttributeAt(1).value_or("");
        // Only the presence of the key is tested here; that the text is not empty is checked for
        // the keys listed in FactoryKeys.
        EXPECT_TRUE(FactoryScenesController::factoryLanguageEN.Has(name)) << name;
        EXPECT_TRUE(FactoryScenesController::factoryLanguageVI.Has(name)) << name;
        EXPECT_TRUE(FactoryScenesController::factoryLanguageZH.Has(name)) << name;
    }
}

TEST_F(DictionaryContentTest, CurrentTextsFollowThePlayersLanguage)
{
    // Column 0 English, 1 Vietnamese, 2 Chinese; anything but the two exact names is English.
    const std::pair<std::string, int> cases[] = {
        {"Vietnamese", 1}, {"English", 0}, {"Chinese", 2}, {"vietnamese", 0}, {"chinese", 0}, {"", 0}};
    using F = FactoryScenesController;
    using T = TownScenesController;
    // The current dictionary is a pointer to one of the three static ones, so the checks below
    // compare addresses, not contents.
    const LanguageDictionary* mission[] = {&MissionControl::LanguageEN, &MissionControl::LanguageVI, &MissionControl::LanguageZH};
    const LanguageDictionary* factory[] = {&F::factoryLanguageEN, &F::factoryLanguageVI, &F::factoryLanguageZH};
    const LanguageDictionary* town[] = {&T::languageTownsEN, &T::languageTownsVI, &T::languageTownsZH};
    for (const auto& [language, column] : cases) {
        // The language must be set before the three load calls, since they are what moves the
        // current pointers; the assignment alone changes none of them.
        VariableSystem::language = language;
        MissionControl::LoadLanguage();
        FactoryScenesController::SetLaguage();
        TownScenesController::LoadLanguageTowns();
        EXPECT_EQ(MissionControl::Language, mission[column]) << language;
        EXPECT_EQ(F::factoryLanguage, factory[column]) << language;
        EXPECT_EQ(T::languageTowns, town[column]) << language;
    }
    VariableSystem::language = "Vietnamese";
    MissionControl::LoadLanguage();
    // Beyond the address, this confirms that the selected dictionary really delivers the text of
    // that language.
    EXPECT_EQ((*MissionControl::Language)["Try_Again"], "Chơi lại");
    VariableSystem::language = "Chinese";
    MissionControl::LoadLanguage();
    EXPECT_EQ((*MissionControl::Language)["Try_Again"], "再试一次");
}

TEST_F(DictionaryContentTest, AMissingKeyShowsTheKeyAndIsLoggedOnce)
{
    // The count runs across tests and set-up, so only its growth is compared, not its absolute
    // value.
    const int errors = engine::Log::Count(engine::Log::Level::Error);
    const LanguageDictionary& en = MissionControl::LanguageEN;
    EXPECT_EQ(en["NO_SUCH_KEY"], "NO_SUCH_KEY");
    EXPECT_EQ(en["NO_SUCH_KEY"], "NO_SUCH_KEY");
    // Two failed lookups of the same key add one error, which keeps a text drawn repeatedly from
    // flooding the log.
    EXPECT_EQ(engine::Log::Count(engine::Log::Level::Error), errors + 1);
    // A failed lookup must not insert the key, or later presence checks would wrongly succeed.
    EXPECT_FALSE(en.Has("NO_SUCH_KEY"));
}

TEST_F(DictionaryContentTest, EntryTextIsAllTextInsideTheElement)
{
    const std::string dir2 = dir + "/data";
    std::filesystem::create_directories(dir2 + "/T");
    {
        std::FILE* f = std::fopen((dir2 + "/T/D.xml").c_str(), "w");
        ASSERT_NE(f, nullptr);
        // Covers three cases: text split around a nested element, an element with no content, and
        // an escaped character.
        std::fputs("<r><A>one <b>two</b> three</A><B/><C>x &amp; y</C></r>", f);
        std::fclose(f);
    }
    // The data folder is a global setting. Both loads store their results in variables and the
    // folder is restored before the first ASSERT, because a failing one returns at once and would
    // leave later tests reading from this temporary folder.
    const std::string saved = engine::Resources::DataFolder();
    engine::Resources::SetDataFolder(dir2);
    LanguageDictionary d;
    const bool loaded = d.Load("T/D");
    LanguageDictionary absent;
    const bool absentLoaded = absent.Load("T/Missing");
    engine::Resources::SetDataFolder(saved);
    ASSERT_TRUE(loaded);
    // The pieces before, inside and after the nested element are joined in document order with
    // their blanks kept.
    EXPECT_EQ(d["A"], "one two three");
    // An empty element still counts as a key, so its lookup gives an empty text instead of falling
    // back to the key name.
    EXPECT_TRUE(d.Has("B"));
    EXPECT_EQ(d["B"], "");
    EXPECT_EQ(d["C"], "x & y");
    // A missing file is reported through the return value, and the dictionary stays marked as not
    // loaded.
    EXPECT_FALSE(absentLoaded);
    EXPECT_FALSE(absent.IsLoaded());
}

} // namespace
