#include "tools/bot/GoodBot.h"

#include <algorithm>

namespace {
constexpr int kWorking = 300;         // money kept for seeds whatever else is bought
constexpr int kEarlyEndPerDay = 200;  // what each day left is worth when ending early
constexpr int kSalePrice = 75;        // about what a customer pays for a product
constexpr int kShelfAhead = 3;        // units of a product kept for the customers to come
}

bool GoodBot::TargetOpen(const std::string& key) const
{
    for (const Json& row : State("task.rows"))
        if (row.value("key", "") == key && row.value("finish", false) == false) return true;
    return false;
}

bool GoodBot::TargetPrefixOpen(const std::string& prefix, std::vector<int>* indices, bool levels) const
{
    bool open = false;
    for (const Json& row : State("task.rows")) {
        const std::string key = row.value("key", "");
        if (key.rfind(prefix, 0) != 0 || row.value("finish", false) == true) continue;
        // A row of a field or machine shows either its number or its level.
        if ((prefix == "machine." || prefix == "field.") && row.value("typeShow1", true) == levels) continue;
        open = true;
        if (indices) indices->push_back(std::atoi(key.c_str() + prefix.size()));
    }
    return open;
}

std::vector<GoodBot::Json> GoodBot::OpenTargetRecords(const std::string& prefix, bool levels) const
{
    // Rows "breed.N", "field.N" and "machine.N" count the mission's Nth record of that kind.
    static const std::map<std::string, std::string> tables = {{"breed.", "mission.farmDataMission.breedsFarm"},
                                                              {"field.", "mission.farmDataMission.fieldFarms"},
                                                              {"machine.", "mission.factoryDataMission.machinedatas"}};
    std::vector<int> rows;
    std::vector<Json> out;
    if (!TargetPrefixOpen(prefix, &rows, levels)) return out;
    const Json records = State(tables.at(prefix));
    for (int i : rows)
        if (i >= 0 && i < static_cast<int>(records.size())) out.push_back(records[i]);
    return out;
}

bool GoodBot::ProductTargetOpen(int product) const
{
    const std::vector<int>& list = tables_.mission().shopProducts;
    const auto it = std::find(list.begin(), list.end(), product);
    return it != list.end() && TargetOpen("product." + std::to_string(it - list.begin()));
}

bool GoodBot::TakeEarlyEnd()
{
    // Ending now pays the days' bonus; playing on, the customers still to come (a sale
    // leaves about half its price once the crops are paid). More stars first, then more money.
    const MissionFile& m = tables_.mission();
    const auto stars = [&m](int money) {
        return money >= m.threeStar ? 3 : money >= m.twoStar ? 2 : 1;
    };
    int requests = 0;
    for (const Json& p : State("mission.shopDataMission.listProducts")) requests += std::max(0, p.value("numberRequest", 0));
    const int now = Money() + DaysLeft() * kEarlyEndPerDay;
    const int later = Money() + requests * kSalePrice / 2;
    if (stars(now) != stars(later)) return stars(now) > stars(later);
    return now >= later;
}

std::map<int, int> GoodBot::ProductNeed() const
{
    // The customers still to come need only a few on the shelf at a time: stock made far
    // ahead holds the machines from what a waiting customer asks for now.
    std::map<int, int> need;
    for (const Json& p : State("mission.shopDataMission.listProducts")) {
        const int id = p.value("idProduct", 0);
        need[id] = std::min(kShelfAhead, std::max(0, p.value("numberRequest", 0)));
    }
    for (const Json& row : State("store.queues"))
        for (const Json& c : row)
            if (c.is_object() && c.value("product", -1) >= 0) need[c.value("product", 0) + 7] += 1;
    for (const Json& m : State("factory.machines"))
        for (const Json& q : m.value("queue", Json::array()))
            if (q.is_number()) need[q.get<int>()] -= 1;
    for (auto& [id, n] : need) {
        n -= ProductStock(id);
        // A target row still open keeps one more coming.
        if (ProductTargetOpen(id)) n = std::max(n, 1);
    }
    return need;
}

std::set<int> GoodBot::Urgent() const
{
    std::set<int> urgent;
    for (const Json& row : State("store.queues"))
        if (!row.empty() && row[0].is_object()) {
            const int id = row[0].value("product", -1) + 7;
            if (id >= 7 && ProductStock(id) == 0) urgent.insert(id);
        }
    return urgent;
}

std::map<int, int> GoodBot::MaterialNeed(const std::map<int, int>& products) const
{
    std::map<int, int> need;
    for (const auto& [id, n] : products) {
        const ProductRow* row = tables_.Product(id);
        if (!row || n <= 0 || (Machines(row->machine) == 0 && MachineToBuild() != row->machine)) continue;
        for (const auto& [m, q] : row->recipe) need[m] += q * n;
    }
    for (auto& [m, n] : need) n -= Material(m) + Growing(m);
    return need;
}

std::vector<int> GoodBot::Makeable() const
{
    std::vector<int> out;
    for (int id : tables_.mission().shopProducts)
        if (const ProductRow* p = tables_.Product(id))
            if (Machines(p->machine) > 0 && p->unlockLevel <= std::max(1, MachineLevel(p->machine))) out.push_back(id);
    return out;
}

int GoodBot::MachineToBuild() const
{
    if (const auto asked = OpenTargetRecords("machine."); !asked.empty()) return asked[0].value("iDMachine", 0);
    // The machine a product target needs, where none stands.
    if (DaysLeft() >= 2)
        for (int id : tables_.mission().shopProducts)
            if (const ProductRow* row = tables_.Product(id);
                row && row->unlockLevel <= 1 && Machines(row->machine) == 0 && ProductTargetOpen(id))
                return row->machine;
    // A machine whose products the customers will still buy for more than it costs.
    if (DaysLeft() < 3) return 0;
    std::map<int, int> worth;
    for (const Json& p : State("mission.shopDataMission.listProducts")) {
        const ProductRow* row = tables_.Product(p.value("idProduct", 0));
        if (row && row->unlockLevel <= 1 && Machines(row->machine) == 0)
            worth[row->machine] += std::max(0, p.value("numberRequest", 0)) * kSalePrice / 2;
    }
    int best = 0, bestWorth = 0;
    for (const auto& [machine, w] : worth)
        if (const MachineRow* m = tables_.Machine(machine); m && w - m->price > bestWorth) best = machine, bestWorth = w - m->price;
    return best;
}

int GoodBot::Reserve() const
{
    // Money kept for a machine the mission asks for.
    for (const Json& record : OpenTargetRecords("machine."))
        if (const MachineRow* m = tables_.Machine(record.value("iDMachine", 0))) return m->price;
    return 0;
}

int GoodBot::BreedFor(int area) const
{
    std::vector<int> breeds;
    for (const Json& b : State("farm.breeds"))
        if (GameTables::AreaOfBreed(b.get<int>()) == area) breeds.push_back(b.get<int>());
    if (breeds.empty()) return 0;
    // Days left count the day under way; a crop must ripen with time to use it.
    const Json today = State("common.countTimeOneDay");
    const float secondsLeft = DaysLeft() * 24.f - (today.is_number() ? today.get<float>() : 0.f);
    const auto ripensInTime = [this, secondsLeft](int id) {
        const BreedRow* row = tables_.Breed(id);
        return row && row->seconds + 10 <= secondsLeft;
    };
    // A harvest target of a breed first.
    for (const Json& record : OpenTargetRecords("breed.")) {
        const int id = record.value("idBreed", 0);
        const int left = record.value("targetNumber", 0) - record.value("currentNumber", 0);
        int growing = 0;
        for (const Json& c : State("farm.cells")) growing += c.value("id", 0) == id;
        if (GameTables::AreaOfBreed(id) == area && growing < left && ripensInTime(id)) return id;
    }
    // Then what a waiting customer's product lacks, then what the machines will be asked for.
    for (int p : Urgent())
        if (const ProductRow* row = tables_.Product(p))
            for (const auto& [m, q] : row->recipe)
                if (std::count(breeds.begin(), breeds.end(), m) && Material(m) + Growing(m) < q && ripensInTime(m))
                    return m;
    const std::map<int, int> need = MaterialNeed(ProductNeed());
    int best = 0, bestNeed = 0;
    for (int id : breeds) {
        auto it = need.find(id);
        if (it != need.end() && it->second > bestNeed && ripensInTime(id)) best = id, bestNeed = it->second;
    }
    if (best) return best;
    // A harvest target counts harvests of any breed of the area: the quickest then.
    if (TargetOpen(area == 1 ? "harvestField" : "harvestCage")) {
        int quick = 0;
        for (int id : breeds)
            if (!quick || tables_.Breed(id)->seconds < tables_.Breed(quick)->seconds) quick = id;
        if (ripensInTime(quick)) return quick;
    }
    return 0;
}

bool GoodBot::FarmWork() const
{
    for (const Json& c : State("farm.cells"))
        if (c.value("id", 0) > 0 && (c.value("stage", 0) == 3 || c.value("status", "") == "sick")) return true;
    if (cellTries_ < 4 && TargetPrefixOpen("field.") && Int("player.diamond") >= 1) return true;
    for (int area = 1; area <= 3; ++area) {
        const int breed = EmptyCell(area) >= 0 ? BreedFor(area) : 0;
        if (breed && Money() - Reserve() >= tables_.Breed(breed)->price) return true;
    }
    return false;
}

bool GoodBot::DoFarm()
{
    if (!GoTo("Farm")) return false;
    bool acted = HarvestRipe();
    acted = CureSick() || acted;
    if (cellTries_ < 4 && TargetPrefixOpen("field.") && Int("player.diamond") >= 1) {
        ++cellTries_;
        for (const Json& record : OpenTargetRecords("field.")) acted = OpenCell(record.value("idField", 0)) || acted;
    }
    for (int area = 1; area <= 3; ++area) {
        for (int tries = 0; tries < 12; ++tries) {
            const int cell = EmptyCell(area);
            const int breed = cell >= 0 ? BreedFor(area) : 0;
            if (!breed || Money() - Reserve() < tables_.Breed(breed)->price) break;
            if (!Plant(cell, breed)) break;
            acted = true;
        }
    }
    return acted;
}

bool GoodBot::FactoryWork() const
{
    for (const Json& m : State("factory.machines"))
        if (m.value("broken", false) == true && m.value("repairing", false) == false) return true;
    if (placeTries_ < 4 && TargetOpen("positionUnlock") && Int("player.diamond") >= 1) return true;
    if (const int build = MachineToBuild())
        if (const MachineRow* m = tables_.Machine(build); m && Money() - kWorking >= m->price) return true;
    const std::map<int, int> need = ProductNeed();
    for (int p : Makeable()) {
        const ProductRow* row = tables_.Product(p);
        if (need.count(p) && need.at(p) > 0 && CanMake(*row) && FreeQueue(row->machine) > 0) return true;
    }
    return false;
}

bool GoodBot::DoFactory()
{
    if (!GoTo("Factory")) return false;
    if (RepairBroken()) return true;
    bool acted = false;
    if (placeTries_ < 4 && TargetOpen("positionUnlock") && Int("player.diamond") >= 1) {
        ++placeTries_;
        acted = UnlockPlace();
    }
    if (const int build = MachineToBuild())
        if (const MachineRow* m = tables_.Machine(build); m && Money() - kWorking >= m->price) acted = Build(build) || acted;
    // Fill the queues: targets first, then what the store holds least of.
    for (int round = 0; round < 12; ++round) {
        const std::map<int, int> need = ProductNeed();
        std::vector<int> wanted;
        for (int p : Makeable())
            if (need.count(p) && need.at(p) > 0 && CanMake(*tables_.Product(p)) &&
                FreeQueue(tables_.Product(p)->machine) > 0)
                wanted.push_back(p);
        if (wanted.empty()) break;
        // What a customer at a counter waits for first, then the most wanted; each order
        // lowers its need, so the queues share out.
        const std::set<int> urgent = Urgent();
        std::sort(wanted.begin(), wanted.end(), [this, &need, &urgent](int a, int b) {
            const bool ua = urgent.count(a) > 0, ub = urgent.count(b) > 0;
            if (ua != ub) return ua;
            const bool ta = ProductTargetOpen(a), tb = ProductTargetOpen(b);
            if (ta != tb) return ta;
            if (need.at(a) != need.at(b)) return need.at(a) > need.at(b);
            return ProductStock(a) < ProductStock(b);
        });
        bool ordered = false;
        for (int p : wanted)
            if (Order(p, 1) > 0) {
                ordered = acted = true;
                break;
            }
        if (!ordered) break;
    }
    return acted;
}

bool GoodBot::StaffWanted() const
{
    // Hiring costs more than the sales of another counter bring in these missions' few
    // days; it pays only when a training target names more employees than there are.
    for (const Json& row : State("task.rows")) {
        if (row.value("key", "") != "training" || row.value("finish", false) == true) continue;
        const std::string result = row.value("result", "");
        const auto slash = result.find('/');
        const int wanted = slash == std::string::npos ? 0 : std::atoi(result.c_str() + slash + 1);
        return Int("store.numberOfStaff") < wanted;
    }
    return false;
}

int GoodBot::ResearchWanted() const
{
    if (State("town.townsBusy.5") == true || DaysLeft() < 3) return 0;
    // A level a target names.
    if (const auto fields = OpenTargetRecords("field.", true); !fields.empty()) return fields[0].value("idField", 0);
    if (const auto machines = OpenTargetRecords("machine.", true); !machines.empty())
        return machines[0].value("iDMachine", 0) + 3;
    // The level a machine needs for products the customers will ask for.
    std::map<int, int> asked;
    for (const Json& p : State("mission.shopDataMission.listProducts"))
        if (const ProductRow* row = tables_.Product(p.value("idProduct", 0)))
            if (Machines(row->machine) > 0 && row->unlockLevel > std::max(1, MachineLevel(row->machine)))
                asked[row->machine] += std::max(0, p.value("numberRequest", 0));
    for (const auto& [machine, n] : asked)
        if (n * kSalePrice / 2 > 600) return machine + 3;
    return 0;
}

bool GoodBot::ResearchAffordable(int technology) const
{
    // The institute lists the machines only once the factory floor stands this mission.
    if (technology <= 0 || (technology > 3 && State("factory.isCreat") != true)) return false;
    const auto seen = researchCost_.find(technology);
    const int cost = seen == researchCost_.end() || seen->second <= 0 ? 500 - kWorking : seen->second;
    return Money() - Reserve() - kWorking >= cost;
}

bool GoodBot::TownWork() const
{
    const MissionFile& m = tables_.mission();
    if (m.number < 2) return false;
    if (researchTries_ < 6 && ResearchAffordable(ResearchWanted())) return true;
    const bool busy = StaffWanted();
    for (int type : m.hireable)
        if (busy && hireTries_[type] < 3 && DaysLeft() >= 3 && Money() - Reserve() >= 500) return true;
    if (TargetOpen("training") && trainTries_ < 8 && Int("town.staffHouse.indexTraining") < 0) return true;
    if (TargetOpen("town") && spinTries_ < 6 && Int("player.diamond") >= 1) return true;
    return false;
}

bool GoodBot::DoTown()
{
    const MissionFile& m = tables_.mission();
    if (const int technology = ResearchWanted(); researchTries_ < 6 && ResearchAffordable(technology)) {
        // A walk that only finds the price too high is not a failed try: wait for the money.
        const int budget = Money() - Reserve() - kWorking;
        int cost = 0;
        if (Research(technology, budget, &cost)) return true;
        researchCost_[technology] = cost;
        if (cost <= 0 || cost <= budget) ++researchTries_;
    }
    const bool busy = StaffWanted();
    for (int type : m.hireable)
        if (busy && hireTries_[type] < 3 && DaysLeft() >= 3 && Money() - Reserve() >= 500) {
            ++hireTries_[type];
            if (Hire(type)) {
                hireTries_[type] = 3;
                return true;
            }
        }
    if (TargetOpen("training") && trainTries_ < 8 && Int("town.staffHouse.indexTraining") < 0) {
        ++trainTries_;
        if (Train()) return true;
    }
    if (TargetOpen("town") && spinTries_ < 6 && Int("player.diamond") >= 1) {
        ++spinTries_;
        return SpinLottery();
    }
    return false;
}

bool GoodBot::Think()
{
    // Finish the work where we are before walking elsewhere.
    const std::string here = Scene();
    if (here == "Farm" && FarmWork() && DoFarm()) return true;
    if (here == "Factory" && FactoryWork() && DoFactory()) return true;
    if (StaffInTrouble() && GoTo("Store") && FixStaff()) return true;
    if (!WeatherItemWanted().empty() && giftTries_ < 20 && GoTo("Store")) {
        ++giftTries_;
        if (SetWeatherGift()) return true;
    }
    if (FactoryWork() && DoFactory()) return true;
    if (FarmWork() && DoFarm()) return true;
    if (TownWork() && DoTown()) return true;
    // Nothing to do: wait in the store, where the employees need a hand.
    if (here != "Store") GoTo("Store");
    return false;
}
