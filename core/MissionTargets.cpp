/*
 * Turns the loaded MissionData records into the rows of a mission's target list and gives each
 * record a text key. List walks the records and adds a row for each target above its threshold,
 * with words fetched through MissionTexts. ForEachRecord is the one walk behind Key and Find,
 * which translate between a record's address and its key. List builds its keys separately, so a
 * key that changes must change in both places. The item pointers lead into MissionData's static
 * records, so across a reload the key is what to keep.
 */
#include "core/MissionTargets.h"

#include "core/DString.h"
#include "core/MissionData.h"
#include "core/MissionTexts.h"

#include <algorithm>
#include <functional>

namespace {

std::string Word(const std::string& key) { return MissionTexts::Text(key); }

// A word by a 1-based type; an out-of-range type takes the first word of its list.
std::string Pick(const std::vector<const char*>& words, int type)
{
    // With three words, type 2 gives index 1, while 0, -1 and 4 all give index 0. The list must
    // not be empty, because index 0 is read without a check.
    const std::size_t i = type >= 1 && type <= static_cast<int>(words.size()) ? static_cast<std::size_t>(type - 1) : 0;
    return Word(words[i]);
}

std::string N(int value) { return std::to_string(value); }

// Position carries the meaning in these lists: idBreed 1 reads "wheat" and 9 reads "shrimph". The
// entries are dictionary keys, so respelling one changes what is looked up.
const std::vector<const char*> kBreeds = {"wheat", "tomato_field", "grapes_field", "strawberry_field", "chicken_thighs",
                                          "pock", "milk_crates", "fishs", "shrimph"};
const std::vector<const char*> kMachines = {"Bakery_machine", "BBQ_machine", "Fruit_machine", "Dairy_machine"};
// Runs parallel to kMachines, since both are indexed by iDMachine.
const std::vector<const char*> kMachineLevels = {"Upgrade_bakery", "Upgrade_BBQ", "Upgrade_Fruit", "Upgrade_Dairy"};
const std::vector<const char*> kProducts = {"breads", "cookie", "grapes_pie", "strawberry_pie", "shirmp_cake",
                                            "fish_roast", "chicken_roast", "Humburger", "tomato", "grapes",
                                            "strawberry", "strawberry_milk", "fresh_milk", "butter", "grapes_milk",
                                            "cheess"};

// Every record that can carry a target, with its key.
void ForEachRecord(const std::function<void(ItemAbstract&, const std::string&)>& visit)
{
    // There is no early stop: visit gets each record, with or without a target set, so a caller
    // that wants one match has to remember it itself.
    FarmDataMission& farm = MissionData::farmDataMission;
    for (std::size_t i = 0; i < farm.fieldFarms.size(); ++i) visit(farm.fieldFarms[i], "field." + N(static_cast<int>(i)));
    for (std::size_t i = 0; i < farm.breedsFarm.size(); ++i) visit(farm.breedsFarm[i], "breed." + N(static_cast<int>(i)));
    visit(farm.harvestField, "harvestField");
    visit(farm.harvestCage, "harvestCage");
    FactoryDataMission& factory = MissionData::factoryDataMission;
    visit(factory.positionUnlock, "positionUnlock");
    for (std::size_t i = 0; i < factory.machinedatas.size(); ++i)
        visit(factory.machinedatas[i], "machine." + N(static_cast<int>(i)));
    // The factory is a record in its own right besides holding nested ones, so it needs its own
    // key; shop and town work the same way.
    visit(factory, "factory");
    ShopDataMission& shop = MissionData::shopDataMission;
    for (std::size_t i = 0; i < shop.listProducts.size(); ++i)
        visit(shop.listProducts[i], "product." + N(static_cast<int>(i)));
    visit(shop, "shop");
    visit(MissionData::townDataMission.targetTraning, "training");
    visit(MissionData::townDataMission, "town");
    visit(MissionData::targetCommon, "target");
}

} // namespace

// The order of the blocks is the order of the rows. One record can give two rows with the same
// key, and then typeShow tells them apart.
std::vector<MissionTargets::Target> MissionTargets::List()
{
    std::vector<Target> out;
    auto add = [&out](ItemAbstract& item, int typeShow, const std::string& key, std::string text) {
        out.push_back({&item, typeShow, key, std::move(text)});
    };
    FarmDataMission& farm = MissionData::farmDataMission;
    for (std::size_t i = 0; i < farm.fieldFarms.size(); ++i) {
        FieldFarm& f = farm.fieldFarms[i];
        const std::string key = "field." + N(static_cast<int>(i));
        // With idField 2, targetNumber 3 and targetLevel 2, this record gives an "Open" row for 3
        // "barns" and then an "Upgrade_barns" row ending in 2.
        if (f.targetNumber > 0)
            add(f, 1, key, Word("Open") + " " + N(f.targetNumber) + " " + Pick({"fields", "barns", "ponds"}, f.idField));
        // A level target of 1 or less gives no row, whereas a number target counts from 1.
        if (f.targetLevel > 1)
            add(f, 0, key, Pick({"Upgrade_fields", "Upgrade_barns", "Upgrade_ponds"}, f.idField) + " " + N(f.targetLevel));
    }
    for (std::size_t i = 0; i < farm.breedsFarm.size(); ++i) {
        BreedFarm& b = farm.breedsFarm[i];
        if (b.targetNumber > 0)
            add(b, 1, "breed." + N(static_cast<int>(i)), Word("Harvest") + " " + N(b.targetNumber) + " " + Pick(kBreeds, b.idBreed));
    }
    if (farm.harvestField.targetNumber > 0)
        add(farm.harvestField, 1, "harvestField", Word("Harvest") + " " + N(farm.harvestField.targetNumber) + " " + Word("fields"));
    if (farm.harvestCage.targetNumber > 0)
        add(farm.harvestCage, 1, "harvestCage", Word("Harvest") + " " + N(farm.harvestCage.targetNumber) + " " + Word("barns"));
    FactoryDataMission& factory = MissionData::factoryDataMission;
    if (factory.positionUnlock.targetPositionUnlock > 0)
        add(factory.positionUnlock, 1, "positionUnlock",
            Word("Unlock") + " " + N(factory.positionUnlock.targetPositionUnlock) + " " + Word("position_put_machine"));
    for (std::size_t i = 0; i < factory.machinedatas.size(); ++i) {
        MachineInData& m = factory.machinedatas[i];
        const std::string key = "machine." + N(static_cast<int>(i));
        if (m.targetLevel > 1) add(m, 0, key, Pick(kMachineLevels, m.iDMachine) + " " + N(m.targetLevel));
        if (m.targetNumber > 0) add(m, 1, key, Word("Buy") + " " + N(m.targetNumber) + " " + Pick(kMachines, m.iDMachine));
    }
    ShopDataMission& shop = MissionData::shopDataMission;
    auto productText = [](const char* verb, int n, const ProductData& p) {
        // Product ids sit 6 above their type in kProducts: 7 becomes type 1, "breads", and 22
        // becomes type 16, "cheess". Ids outside 7 to 22 end up as "breads" through Pick.
        return Word(verb) + " " + N(n) + " " + Pick(kProducts, p.idProduct - 6);
    };
    for (std::size_t i = 0; i < shop.listProducts.size(); ++i) {
        ProductData& p = shop.listProducts[i];
        if (p.targetProduction > 0)
            add(p, 0, "product." + N(static_cast<int>(i)), productText("Produce", p.targetProduction, p));
    }
    if (factory.targetProducts > 0)
        add(factory, 1, "factory", Word("Produce") + " " + N(factory.targetProducts) + " " + Word("products"));
    // A second pass over the products puts the selling rows after all producing rows and the
    // factory total.
    for (std::size_t i = 0; i < shop.listProducts.size(); ++i) {
        ProductData& p = shop.listProducts[i];
        if (p.targetSell > 0) add(p, 1, "product." + N(static_cast<int>(i)), productText("Sell", p.targetSell, p));
    }
    if (shop.targetSells > 0) add(shop, 1, "shop", Word("Sell") + " " + N(shop.targetSells) + " " + Word("products"));
    // Type 0 keeps this row apart from the targetSells row, which has the same "shop" key.
    if (shop.targetItem > 0)
        add(shop, 0, "shop", Word("Sell") + " " + N(shop.targetItem) + " " + Word("products_with_weather_gift"));
    TownDataMission& town = MissionData::townDataMission;
    // The staff count alone decides whether the row appears; targetLevel is printed as it stands.
    if (town.targetTraning.targetNumber > 0)
        add(town.targetTraning, 1, "training",
            Word("Training") + " " + N(town.targetTraning.targetNumber) + " " + Word("staffs_to_level") + " " +
                N(town.targetTraning.targetLevel));
    if (town.targetNumberLoterry > 0)
        add(town, 1, "town", Word("Spin_lucky_wheel_in") + " " + N(town.targetNumberLoterry) + " " + Word("times"));
    TargetCommon& target = MissionData::targetCommon;
    if (target.targetCustomerRate > 0)
        add(target, 0, "target",
            Word("Customers_rate_is") + " " + DString::ConvertString(target.targetCustomerRate) + " " + Word("star"));
    if (target.targetMoney > 0)
        add(target, 1, "target", Word("Earned") + " " + DString::ConvertString(target.targetMoney) + " $");
    return out;
}

std::string MissionTargets::Key(const ItemAbstract* item)
{
    std::string found;
    ForEachRecord([&](ItemAbstract& record, const std::string& key) {
        // Matches by address, so a copy of a record or a null pointer yields an empty key.
        if (&record == item && found.empty()) found = key;
    });
    return found;
}

ItemAbstract* MissionTargets::Find(const std::string& key)
{
    ItemAbstract* found = nullptr;
    // No record has an empty key, so this only spares the walk.
    if (key.empty()) return nullptr;
    ForEachRecord([&](ItemAbstract& record, const std::string& k) {
        // An index past the end of its list, such as "field.5" with two fields, matches nothing
        // and leaves null.
        if (!found && k == key) found = &record;
    });
    return found;
}
