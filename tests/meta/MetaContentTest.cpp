// What the dialogs between missions read from data: every text in the three languages,
// and every control big enough for a finger.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "core/LanguageDictionary.h"
#include "engine/Resources.h"

namespace {

using Json = nlohmann::json;

// Keys are matched exactly, so odd spellings such as "shrimph" or "cheess" must stay the same as
// in the language files. The list is kept by hand: a new dialog text is checked only once its key
// is added here.
const std::vector<std::string> DialogKeys = {
    // Target rows.
    "Earned", "Customers_rate_is", "star", "Open", "fields", "barns", "ponds", "Upgrade_fields", "Upgrade_barns",
    "Upgrade_ponds", "Harvest", "wheat", "tomato_field", "grapes_field", "strawberry_field", "chicken_thighs", "pock",
    "milk_crates", "fishs", "shrimph", "Unlock", "position_put_machine", "Buy", "Bakery_machine", "BBQ_machine",
    "Fruit_machine", "Dairy_machine", "Upgrade_bakery", "Upgrade_BBQ", "Upgrade_Fruit", "Upgrade_Dairy", "Produce",
    "Sell", "breads", "cookie", "grapes_pie", "strawberry_pie", "shirmp_cake", "fish_roast", "chicken_roast",
    "Humburger", "tomato", "grapes", "strawberry", "strawberry_milk", "fresh_milk", "butter", "grapes_milk", "cheess",
    "products", "products_with_weather_gift", "Training", "staffs_to_level", "Spin_lucky_wheel_in", "times", "Per_day",
    // Briefing, shop, achievements, calendar.
    "Rank", "LOGIN", "MISSION", "Days", "Time_limit", "Fund", "Require", "Your_Score", "All_target", "START", "SHOP",
    "Description", "POWER_UP", "Description_item_powerup_1", "Description_item_powerup_2", "Description_item_powerup_3",
    "Description_item_powerup_4", "Description_item_powerup_5", "Description_item_powerup_6", "ITEM", "ACHIEVEMENTS",
    "Incomplete", "Get", "DAILY_GIFT", "Day",
};

TEST(MetaContentTest, EveryTextOfTheDialogsExistsInEnglishVietnameseAndChinese)
{
    engine::Resources::SetDataFolder(TILLMART_DATA_DIR);
    for (const char* file : {"Mission/Language/EN", "Mission/Language/VI", "Mission/Language/ZH"}) {
        SCOPED_TRACE(file);
        LanguageDictionary dictionary;
        // A file that fails to load ends the whole test, so the languages after it are not checked
        // in that run.
        ASSERT_TRUE(dictionary.Load(file));
        // Has comes first, so a missing key is never looked up with the index operator. An empty
        // text fails like a missing one, and the loop goes on to report each bad key by name.
        for (const std::string& key : DialogKeys) EXPECT_TRUE(dictionary.Has(key) && !dictionary[key].empty()) << key;
    }
}

// Walks a layout tree; scale multiplies down the tree.
void CheckTouchSizes(const Json& node, float scale, const std::string& path, std::vector<std::string>& small)
{
    // The scale is passed by value, so a node affects its own subtree and not its siblings. The
    // first number is used for both width and height. Under a parent of 0.5, a child of 0.8 ends
    // at 0.4, and its 150 pixel image counts as 60, which is too small.
    if (node.contains("scale") && node["scale"].is_array()) scale *= node["scale"][0].get<float>();
    bool button = false;
    // A button without a sized Image on the same node keeps 0 by 0 and is reported as too small.
    float w = 0, h = 0;
    for (const Json& c : node.value("components", Json::array())) {
        const std::string type = c.value("type", "");
        if (type == "Button") button = true;
        if (type == "Image" && c.contains("size")) {
            w = c["size"][0].get<float>();
            h = c["size"][1].get<float>();
        }
    }
    const std::string here = path + "/" + node.value("name", "");
    // Judged after the loop because Button and Image may come in either order. Exactly 64 passes,
    // and either side falling short is enough to report the node.
    if (button && (w * scale < 64 || h * scale < 64)) small.push_back(here);
    for (const Json& child : node.value("children", Json::array())) CheckTouchSizes(child, scale, here, small);
}

TEST(MetaContentTest, EveryControlOfTheDialogsIsAtLeast64PixelsEachWay)
{
    // Layouts are named by hand, so a new dialog is measured only after it is added here.
    for (const char* file : {"DialogMission", "DialogShop", "ItemShop", "DialogAchievement", "ItemAchievement",
                             "DialogDailyGift", "DialogSpecialGift"}) {
        SCOPED_TRACE(file);
        std::ifstream in(std::string(TILLMART_DATA_DIR) + "/Meta/" + file + ".layout.json");
        ASSERT_TRUE(in.good());
        const Json layout = Json::parse(in);
        std::vector<std::string> small;
        CheckTouchSizes(layout, 1, "", small);
        // gtest evaluates the streamed message only on failure, so front() is not called on an
        // empty list. It names just the first small control; others in the same file show up once
        // that one is enlarged.
        EXPECT_TRUE(small.empty()) << small.front();
    }
}

} // namespace
