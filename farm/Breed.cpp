/*
 * Computes a breed's yield, growth time and price from its table row, with the bought boosters and
 * the price-drop power-up applied at that moment. The values are stored in the breed, so a booster
 * bought later has no effect on it until setData runs again. The constructor that takes a row also
 * sets the growth clock, stage and health.
 */
#include "farm/Breed.h"

#include <vector>

#include "core/MissionAttribute.h"
#include "core/MissionPowerUp.h"
#include "engine/Log.h"
#include "engine/Xml.h"
#include "meta/DialogShop.h"

namespace {

// A missing attribute gives 0 silently; one that is present but malformed gives 0 and a log line.
int Int16Attribute(const engine::XmlNode& node, const char* name)
{
    auto text = node.Attribute(name);
    if (!text) return 0;
    if (auto value = MissionAttribute::ParseInt16(*text)) return *value;
    engine::Log::Error(std::string("ElementFarm: attribute ") + name + " is not a 16-bit integer: " + *text);
    return 0;
}

} // namespace

Breed::Breed() = default;

Breed::Breed(int id) : idBreed(id), nameBreed(getName(id)) {}

Breed::Breed(int id, int level, const engine::XmlNode& node, bool isSick, bool isHarvest) : Breed(id)
{
    // Must come before the clock is set, because timeGrowUp is taken from maxtimeGrowUp. With a
    // growth time of 100, a ripe breed starts at 100 in stage 3 and a half-grown one at 50 in
    // stage 2.
    setData(level, node);
    timeGrowUp = maxtimeGrowUp;
    stage = 3;
    status = "normal";
    timeHealing = 5;
    if (isSick) status = "sick";
    if (!isHarvest) {
        stage = 2;
        timeGrowUp = maxtimeGrowUp * 0.5f;
    }
}

std::string Breed::getName(int id)
{
    switch (id) {
    case 1: return "wheat";
    case 2: return "tomato";
    case 3: return "grapes";
    case 4: return "strawberry";
    case 5: return "chicken";
    case 6: return "pig";
    case 7: return "cow";
    case 8: return "fish";
    default: return "shrimp";
    }
}

// The percentages are added before they are applied, so both together take off 35 percent. The
// fraction is cut: at 25 percent off, 30 becomes 22.
int Breed::DiscountedPrice(int tablePrice)
{
    int d = 0;
    if (MissionPowerUp::PriceDrop) d += 25;
    if (DialogShop::BoughtItem[5]) d += 10;
    return static_cast<int>(static_cast<float>(tablePrice) * (1.0f - static_cast<float>(d) / 100.0f));
}

void Breed::setData(int level, const engine::XmlNode& node)
{
    // Without a row the fields keep what they held; in a new breed that means a growth time of 10
    // and a yield of 0.
    if (!node) {
        engine::Log::Error("ElementFarm: no row for breed " + std::to_string(idBreed));
        return;
    }
    std::vector<std::string> yields = MissionAttribute::SplitDash(node.AttributeOr("yield", ""));
    Yield = 0;
    if (!yields.empty()) {
        // A level beyond the table keeps the last yield rather than reading past the list.
        int position = level - 1;
        // With three yields, level 2 takes the second, level 9 the last and level 0 the first.
        if (position < 0) position = 0;
        if (position >= static_cast<int>(yields.size())) position = static_cast<int>(yields.size()) - 1;
        if (auto value = MissionAttribute::ParseInt16(yields[static_cast<std::size_t>(position)])) Yield = *value;
    }
    maxtimeGrowUp = static_cast<float>(Int16Attribute(node, "timeGrowup"));
    price = Int16Attribute(node, "price");
    // Booster 0 serves crops and booster 1 all other breeds, so one breed gets at most one of
    // them: a growth time of 100 becomes 80.
    if (IsCrop(idBreed) && DialogShop::BoughtItem[0]) maxtimeGrowUp *= 0.8f;
    if (!IsCrop(idBreed) && DialogShop::BoughtItem[1]) maxtimeGrowUp *= 0.8f;
    price = DiscountedPrice(price);
}
