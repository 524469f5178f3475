/*
 * Fills a queue place with an appearance, a patience time and a star reward, and turns appearance
 * numbers into names and template paths.
 */
#include "store/Customer.h"

#include <array>

#include "engine/Random.h"
#include "meta/DialogShop.h"
#include "store/ShopCenterScript.h"

namespace {
const std::array<const char*, Customer::numberOfAppearances> kNames = {"oanh", "bubu",  "monkey", "anna",  "james",
                                                                       "haru", "panda", "adam",   "tippi", "kevin"};
}

Customer::Customer() = default;

// indexProduct stays -1 here, so the place still counts as empty until it is given a product.
Customer::Customer(int typeCus)
{
    typeCustomer = typeCus >= 0 ? typeCus : engine::Random::Range(0, 1250) % ShopCenterScript::getNumberCustomer();
    timeWait = PatienceOfMission();
    isWaiting = false;
    star = starPerSale;
}

// With booster 4 the wait is 24 * 1.2 = 28.8 seconds.
float Customer::PatienceOfMission() { return DialogShop::BoughtItem[4] ? patience * 1.2f : patience; }

std::string Customer::getName(int type)
{
    if (type < 0 || type >= numberOfAppearances) return {};
    return kNames[static_cast<std::size_t>(type)];
}

std::string Customer::FigurePath(int type) { return "Shop/Customer/" + getName(type); }
