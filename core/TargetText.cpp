/*
 * Turns the targets of the loaded mission into text rows. Rows walks the farm, factory, shop, town
 * and common records in that order and adds a row for each target that is set. A record can hold
 * two targets, so typeShow is set on it before its wording and number are read, and the same
 * record may stand behind two rows. After Rows, such a record keeps the typeShow of its last row;
 * code that asks a row's item for its target must first put the row's own typeShow back.
 */
#include "core/TargetText.h"

#include "core/DString.h"
#include "core/MissionData.h"
#include "core/MissionTexts.h"

namespace {

std::string Join(std::initializer_list<std::string> parts)
{
    std::string out;
    for (const std::string& part : parts) {
        // The space depends on text already being there, so leading empty parts add none.
        if (!out.empty()) out += " ";
        out += part;
    }
    return out;
}

std::string Number(int n) { return std::to_string(n); }

} // namespace

std::string TargetText::Word(const std::string& key) { return MissionTexts::Text(key); }

std::string TargetText::Pick(const std::vector<std::string>& keys, int type, int first)
{
    // Turns a record's type into a list position: machine type 3 with first 1 gives position 2,
    // "Fruit_machine". The fallback reads keys.front(), so keys must not be empty.
    const int at = type - first;
    return Word(at >= 0 && at < static_cast<int>(keys.size()) ? keys[static_cast<size_t>(at)] : keys.front());
}

std::string TargetText::TargetMission(const TargetCommon& item)
{
    // Money and rate are formatted by DString::ConvertString, while the other lines use the plain
    // digits of Number.
    const std::string n = DString::ConvertString(item.getTarget());
    if (item.typeShow != 0) return Join({Word("Earned"), n}) + " $";
    return Join({Word("Customers_rate_is"), n, Word("star")});
}

std::string TargetText::Field(const FieldFarm& item)
{
    const int type = item.getType();
    // The number means different things in the two wordings. For type 2 and a target of 3, a
    // nonzero typeShow gives the words for "Open", 3 and "barns"; zero gives "Upgrade_barns" and
    // 3, where 3 is a level.
    if (item.typeShow != 0) return Join({Word("Open"), Number(item.getTarget()), Pick({"fields", "barns", "ponds"}, type, 1)});
    return Join({Pick({"Upgrade_fields", "Upgrade_barns", "Upgrade_ponds"}, type, 1), Number(item.getTarget())});
}

std::string TargetText::Breed(const BreedFarm& item)
{
    // Types run from 1 for "wheat" to 9 for "shrimph", so the order of this list must follow the
    // record's numbering.
    return Join({Word("Harvest"), Number(item.getTarget()),
                 Pick({"wheat", "tomato_field", "grapes_field", "strawberry_field", "chicken_thighs", "pock",
                       "milk_crates", "fishs", "shrimph"},
                      item.getType(), 1)});
}

std::string TargetText::BreedComon(const HarverstFarm& item, int type)
{
    // The type comes from the caller, because the crop and animal totals are records of the same
    // class.
    return Join({Word("Harvest"), Number(item.getTarget()), Pick({"fields", "barns"}, type, 0)});
}

std::string TargetText::MarchineUnlockPosition(const PositionUnLockInData& item)
{
    return Join({Word("Unlock"), Number(item.getTarget()), Word("position_put_machine")});
}

std::string TargetText::Marchine(const MachineInData& item)
{
    const int type = item.getType();
    // As with fields, a nonzero typeShow counts machines to buy and zero names the level to
    // upgrade to.
    if (item.typeShow != 0)
        return Join({Word("Buy"), Number(item.getTarget()),
                     Pick({"Bakery_machine", "BBQ_machine", "Fruit_machine", "Dairy_machine"}, type, 1)});
    return Join({Pick({"Upgrade_bakery", "Upgrade_BBQ", "Upgrade_Fruit", "Upgrade_Dairy"}, type, 1), Number(item.getTarget())});
}

std::string TargetText::Product(const ProductData& item)
{
    // Products are numbered 7-22 in the records and 1-16 in the word list.
    return Join({Word(item.typeShow != 0 ? "Sell" : "Produce"), Number(item.getTarget()),
                 Pick({"breads", "cookie", "grapes_pie", "strawberry_pie", "shirmp_cake", "fish_roast", "chicken_roast",
                       "Humburger", "tomato", "grapes", "strawberry", "strawberry_milk", "fresh_milk", "butter",
                       "grapes_milk", "cheess"},
                      item.getType(), 7)});
}

std::string TargetText::ProductComon(const ItemAbstract& item, int type)
{
    // The type picks only the words, while typeShow on the record decides the number, so the
    // caller must keep them in step. Rows pairs type 0 with the factory at typeShow 1, type 1 with
    // the shop at 1, and type 2 with the shop at 0.
    const std::string n = Number(item.getTarget());
    switch (type) {
    case 1: return Join({Word("Sell"), n, Word("products")});
    case 2: return Join({Word("Sell"), n, Word("products_with_weather_gift")});
    default: return Join({Word("Produce"), n, Word("products")});
    }
}

std::string TargetText::TownData(const TownDataMission& town, int type)
{
    if (type == 1) return Join({Word("Spin_lucky_wheel_in"), Number(town.getTarget()), Word("times")});
    // The count of staff comes first and the level they reach after it.
    const TargetTraining& training = town.targetTraning;
    return Join({Word("Training"), Number(training.targetNumber), Word("staffs_to_level"), Number(training.targetLevel)});
}

long long TargetText::PerDay(long long amount, int days)
{
    if (amount <= 0 || days <= 0) return 0;
    // Adding days - 1 before the division rounds up: 10 over 3 days is 12 / 3 = 4, where plain
    // division would give 3 and fall one short.
    return (amount + days - 1) / days;
}

std::vector<TargetText::Row> TargetText::Rows()
{
    std::vector<Row> rows;
    // The wording is passed as a callable so that it runs after typeShow is set; a finished string
    // would have been built with the record's previous typeShow.
    auto add = [&rows](ItemAbstract& item, int typeShow, auto text, bool isAmount) {
        item.typeShow = typeShow;
        Row row;
        row.item = &item;
        row.typeShow = typeShow;
        row.text = text();
        // The number is copied now, so it stays right when a later row switches the same record to
        // its other target.
        row.amount = isAmount ? item.getTarget() : 0;
        rows.push_back(std::move(row));
    };
    // Training shows its count; its record answers for the level with typeShow 0.
    auto addTraining = [&rows](TownDataMission& town) {
        TargetTraining& training = town.targetTraning;
        training.typeShow = 1;
        Row row;
        row.item = &training;
        row.typeShow = 1;
        row.text = TownData(town, 0);
        row.amount = training.targetNumber;
        rows.push_back(std::move(row));
    };

    // The records are taken by reference because each row keeps a pointer to its record. The rows
    // are therefore valid only while the mission's records and their lists stay in place.
    FarmDataMission& farm = MissionData::farmDataMission;
    for (FieldFarm& field : farm.fieldFarms) {
        if (field.targetNumber > 0) add(field, 1, [&] { return Field(field); }, true);
        // Level 1 is no target, so an upgrade row needs at least 2. A field with both targets ends
        // with typeShow 0, whereas a machine below ends with 1.
        if (field.targetLevel > 1) add(field, 0, [&] { return Field(field); }, false);
    }
    for (BreedFarm& breed : farm.breedsFarm)
        if (breed.targetNumber > 0) add(breed, 1, [&] { return Breed(breed); }, true);
    if (farm.harvestField.targetNumber > 0) add(farm.harvestField, 1, [&] { return BreedComon(farm.harvestField, 0); }, true);
    if (farm.harvestCage.targetNumber > 0) add(farm.harvestCage, 1, [&] { return BreedComon(farm.harvestCage, 1); }, true);

    FactoryDataMission& factory = MissionData::factoryDataMission;
    if (factory.positionUnlock.targetPositionUnlock > 0)
        add(factory.positionUnlock, 1, [&] { return MarchineUnlockPosition(factory.positionUnlock); }, true);
    for (MachineInData& machine : factory.machinedatas) {
        if (machine.targetLevel > 1) add(machine, 0, [&] { return Marchine(machine); }, false);
        if (machine.targetNumber > 0) add(machine, 1, [&] { return Marchine(machine); }, true);
    }

    ShopDataMission& shop = MissionData::shopDataMission;
    // Products are walked twice, so that all the lines on making come before those on selling,
    // each group followed by its total.
    for (ProductData& product : shop.listProducts)
        if (product.targetProduction > 0) add(product, 0, [&] { return Product(product); }, true);
    if (factory.targetProducts > 0) add(factory, 1, [&] { return ProductComon(factory, 0); }, true);
    for (ProductData& product : shop.listProducts)
        if (product.targetSell > 0) add(product, 1, [&] { return Product(product); }, true);
    if (shop.targetSells > 0) add(shop, 1, [&] { return ProductComon(shop, 1); }, true);
    if (shop.targetItem > 0) add(shop, 0, [&] { return ProductComon(shop, 2); }, true);

    TownDataMission& town = MissionData::townDataMission;
    if (town.targetTraning.targetNumber > 0) addTraining(town);
    if (town.targetNumberLoterry > 0) add(town, 1, [&] { return TownData(town, 1); }, true);

    TargetCommon& common = MissionData::targetCommon;
    // This writes to the mission record itself, so a negative time becomes 0, which PerDay takes
    // as no days.
    if (common.maxTime < 0) common.maxTime = 0;
    if (common.targetCustomerRate > 0) add(common, 0, [&] { return TargetMission(common); }, true);
    if (common.targetMoney > 0) add(common, 1, [&] { return TargetMission(common); }, true);
    return rows;
}
