// The pictures the market research, advertising, lottery and board code composes, and the
// village survey's layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Resources.h"
#include "tests/app/AppRun.h"
#include "town/LotteryController.h"
#include "town/MaketResearchController.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

void Sprites(const Json& node, std::set<std::string>& out)
{
    if (node.is_object()) {
        if (node.contains("sprite") && node["sprite"].is_string()) out.insert(node["sprite"].get<std::string>());
        for (const auto& [key, value] : node.items()) Sprites(value, out);
    } else if (node.is_array()) {
        for (const Json& v : node) Sprites(v, out);
    }
}

TEST(TownActivityContent, EveryPictureTheActivitiesNameExists)
{
    engine::Resources::SetDataFolder(TILLMART_DATA_DIR);
    std::set<std::string> sprites;
    std::set<std::string> houses;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(fs::path(TILLMART_DATA_DIR) / "VilageResearch"))
        if (e.path().string().ends_with(".layout.json")) Sprites(Json::parse(ReadAll(e.path())), sprites);
    for (const std::string& s : sprites)
        if (s.starts_with("VilageResearch/House")) houses.insert(s);
    ASSERT_FALSE(houses.empty());
    // A chosen house shows the lit picture of the same name.
    for (const std::string& h : houses) sprites.insert("VilageResearch/House/" + h.substr(h.rfind('/') + 1));
    for (int f = 0; f < 3; ++f) sprites.insert("Town/Lottery/Lights" + std::to_string(f));
    for (int id = 23; id <= 27; ++id) sprites.insert(LotteryController::prizePictures + std::to_string(id - 23));
    for (int id = 7; id <= 22; ++id) sprites.insert(LotteryController::ProductPicture(id));
    for (int k = 0; k < 5; ++k) sprites.insert("Town/Multimedia/Type" + std::to_string(k));
    for (int k = 0; k < MaketResearchController::formCount * MaketResearchController::optionsPerForm / 2; ++k)
        sprites.insert(MaketResearchController::optionPictures + std::to_string(k));
    for (const std::string& s : sprites) EXPECT_TRUE(engine::Resources::Exists(s, {".svg", ".png"})) << s;
}

} // namespace
