/*
 * Reads four shared XML tables and one mission file into id-keyed maps and a mission record, then
 * answers questions from them. Load must succeed before anything else is asked, because Ceiling
 * and the lookups work only on what it stored. Ceiling joins the two halves: it takes the
 * mission's requests and targets, prices them through the product, machine, breed and staff rows,
 * and returns an upper estimate of the final money. The bot's planning code uses the same rows
 * through the pointer lookups.
 */
#include "tools/bot/GameTables.h"

#include <cstdlib>

#include "engine/Xml.h"
#include "store/ShopCenterScript.h"

#include <algorithm>

namespace {

// A missing or empty attribute gives the fallback, but text that is not a number gives 0, since
// atoi reports no error.
int IntOf(const engine::XmlNode& node, const std::string& name, int fallback = 0)
{
    const auto text = node.Attribute(name);
    return text && !text->empty() ? std::atoi(text->c_str()) : fallback;
}

float FloatOf(const engine::XmlNode& node, const std::string& name)
{
    const auto text = node.Attribute(name);
    return text ? std::strtof(text->c_str(), nullptr) : 0.f;
}

bool Load(engine::XmlDocument& doc, const std::string& path, std::string& error)
{
    if (doc.LoadResource(path)) return true;
    error = "cannot read " + path + ": " + doc.Error();
    return false;
}

} // namespace

// All five documents are read before any member is changed, so a failed read leaves the object as
// it was. The helper is called as ::Load because the member's name hides it here.
bool GameTables::Load(int number, std::string& error)
{
    engine::XmlDocument products, machines, farm, mission, staff;
    if (!::Load(products, "Factory/XMLFile/ProductInfomation", error) ||
        !::Load(machines, "Factory/XMLFile/MachineInformation", error) ||
        !::Load(farm, "Farm/XMLFile/ElementFarm", error) || !::Load(staff, "Town/XMLFile/ElementStaff", error) ||
        !::Load(mission, "Mission/DataMission" + std::to_string(number), error))
        return false;

    for (const engine::XmlNode& p : products.Root().Children("Product")) {
        ProductRow row;
        const engine::XmlNode recipe = p.Child("Recipe");
        const engine::XmlNode info = p.Child("Info");
        row.id = IntOf(info, "id");
        row.seconds = FloatOf(info, "time");
        row.shopPrice = IntOf(info, "shop");
        row.unlockLevel = IntOf(info, "unlock", 1);
        const int n = IntOf(recipe, "n");
        for (int i = 1; i <= n; ++i)
            row.recipe.emplace_back(IntOf(recipe, "m" + std::to_string(i)), IntOf(recipe, "q" + std::to_string(i)));
        products_[row.id] = row;
    }
    for (const engine::XmlNode& m : machines.Root().Children("Machine")) {
        MachineRow row;
        const engine::XmlNode info = m.Child("Info");
        row.id = IntOf(info, "id");
        row.price = IntOf(info, "price");
        const engine::XmlNode list = m.Child("Products");
        for (int i = 0; i < list.AttributeCount(); ++i)
            if (auto v = list.AttributeAt(i)) row.products.push_back(std::atoi(v->c_str()));
        // Products must already be loaded, as this writes the machine's id back into their rows.
        // The count check keeps an unknown id from creating an empty product. A product that no
        // machine lists keeps machine 0, which Ceiling leaves out.
        for (int p : row.products)
            if (products_.count(p)) products_[p].machine = row.id;
        machines_[row.id] = row;
    }
    for (const engine::XmlNode& b : farm.Root().Children("Breed")) {
        BreedRow row;
        row.id = IntOf(b, "id");
        row.seconds = FloatOf(b, "timeGrowup");
        row.price = IntOf(b, "price");
        row.yield = std::atoi(b.AttributeOr("yield", "0").c_str());
        breeds_[row.id] = row;
    }

    // Costs keep the file's row order, which Ceiling relies on: index 0 is charged for hiring and
    // index l - 1 for reaching level l.
    for (const engine::XmlNode& s : staff.Root().Children("Staff"))
        for (const engine::XmlNode& level : s.Children("Level")) staffCosts_[IntOf(s, "id")].push_back(IntOf(level, "cost"));

    const engine::XmlNode root = mission.Root();
    mission_ = MissionFile{};
    mission_.number = number;
    const engine::XmlNode target = root.Child("Target");
    mission_.startMoney = IntOf(target, "startMoney");
    mission_.targetMoney = IntOf(target, "targetMoney");
    mission_.days = IntOf(target, "timeMission");
    const engine::XmlNode star = root.Child("Star");
    mission_.twoStar = IntOf(star, "twoStar");
    mission_.threeStar = IntOf(star, "threeStar");
    for (const engine::XmlNode& p : root.Child("Shop").Children("Product")) {
        const int id = IntOf(p, "id");
        mission_.shopProducts.push_back(id);
        mission_.requests[id] = IntOf(p, "numberRequest");
        // Stock is written for every id that gets a request, so Ceiling can use at() on startStock
        // without a throw.
        mission_.startStock[id] = IntOf(p, "startNumber");
    }
    mission_.weatherGift = root.Child("Shop").Child("Weather").AttributeOr("startNumber", "false") == "true";
    for (const engine::XmlNode& m : root.Child("Factory").Children("Machine")) {
        mission_.machinesAtStart[IntOf(m, "id")] = IntOf(m, "startNumber");
        if (int n = IntOf(m, "targetNumber"); n > 0) mission_.machineTargets[IntOf(m, "id")] = n;
    }
    for (const engine::XmlNode& b : root.Child("Farm").Children("Breed"))
        if (int n = IntOf(b, "targetPlant"); n > 0) mission_.plantTargets[IntOf(b, "id")] = n;
    for (const engine::XmlNode& building : root.Child("City").Children("Building")) {
        const int id = IntOf(building, "id");
        if (id == 0) {
            mission_.trainingTarget = IntOf(building, "number") > 0;
            mission_.trainNumber = IntOf(building, "number");
            mission_.trainLevel = IntOf(building, "level");
            for (const engine::XmlNode& s : building.Children("Staff")) {
                if (s.AttributeOr("startNumber", "true") == "false")
                    mission_.hireable.push_back(IntOf(s, "id"));
                else
                    mission_.hired.push_back(IntOf(s, "id"));
            }
        } else if (id == 4) {
            mission_.lotteryTarget = IntOf(building, "targetNumber");
        }
    }
    return true;
}

int GameTables::Ceiling() const
{
    const MissionFile& m = mission_;
    int money = m.startMoney;
    std::map<int, int> machines = m.machinesAtStart;
    for (const auto& [id, n] : m.machineTargets)
        if (const MachineRow* row = Machine(id); row && machines[id] < n) {
            // With a target of 3, 1 standing and a price of 400, this takes 800. Raising the count
            // afterwards keeps the last loop from charging for the same type again.
            money -= (n - machines[id]) * row->price;
            machines[id] = n;
        }
    // Per machine type: what its products bring over their crops; a missing machine is
    // bought only when that pays.
    std::map<int, int> gain;
    for (const auto& [id, asked] : m.requests) {
        const ProductRow* p = Product(id);
        if (!p || asked <= 0) continue;
        // Ids from 7 up index priceCakes from zero, so id 9 reads entry 2; an id outside that
        // table falls back to the product row's price.
        const int price = id >= 7 && id - 7 < static_cast<int>(ShopCenterScript::priceCakes.size())
                              ? ShopCenterScript::priceCakes[static_cast<std::size_t>(id - 7)]
                              : p->shopPrice;
        const int made = std::max(0, asked - m.startStock.at(id));
        int crops = 0;
        for (const auto& [material, quantity] : p->recipe)
            if (const BreedRow* b = Breed(material); b && b->yield > 0)
                crops += (made * quantity * b->price + b->yield - 1) / b->yield;
        // The weather bonus pays half the price again (ShopCenterScript::isCompleteService).
        gain[p->machine] += asked * price * (m.weatherGift ? 3 : 2) / 2 - crops;
    }
    // A training target: the cheapest employees trained up to the level, hired first when
    // too few serve.
    if (m.trainNumber > 0 && m.trainLevel > 1) {
        std::vector<int> costs;
        // Sums the steps above level 1: for level 3 it adds entries 1 and 2. It stops where the
        // rows end, and a type without rows costs 0.
        const auto train = [this, &m](int type) {
            int c = 0;
            const auto it = staffCosts_.find(type);
            for (int l = 2; it != staffCosts_.end() && l <= m.trainLevel && l <= static_cast<int>(it->second.size()); ++l)
                c += it->second[static_cast<std::size_t>(l - 1)];
            return c;
        };
        for (int type : m.hired) costs.push_back(train(type));
        // Someone not yet hired also costs entry 0; types without cost rows cannot be priced and
        // are left out.
        for (int type : m.hireable)
            if (const auto it = staffCosts_.find(type); it != staffCosts_.end() && !it->second.empty())
                costs.push_back(train(type) + it->second[0]);
        // Ascending order makes the first trainNumber entries the cheapest choice, mixing hired
        // and hireable staff.
        std::sort(costs.begin(), costs.end());
        for (int i = 0; i < m.trainNumber && i < static_cast<int>(costs.size()); ++i) money -= costs[static_cast<std::size_t>(i)];
    }
    // Gains are summed per machine type, so a missing machine's price is charged once against all
    // its products. At a price of 600, a gain of 900 adds 300 and a gain of 500 adds nothing.
    for (const auto& [machine, g] : gain) {
        if (machine <= 0) continue;
        const MachineRow* row = Machine(machine);
        const int cost = machines[machine] > 0 || !row ? 0 : row->price;
        if (g > cost) money += g - cost;
    }
    return money;
}

// Returns null for an unknown id, so callers must check. The row belongs to the map and the
// pointer must not outlive this object; Machine and Breed work alike.
const ProductRow* GameTables::Product(int id) const
{
    auto it = products_.find(id);
    return it == products_.end() ? nullptr : &it->second;
}

const MachineRow* GameTables::Machine(int id) const
{
    auto it = machines_.find(id);
    return it == machines_.end() ? nullptr : &it->second;
}

const BreedRow* GameTables::Breed(int id) const
{
    auto it = breeds_.find(id);
    return it == breeds_.end() ? nullptr : &it->second;
}
