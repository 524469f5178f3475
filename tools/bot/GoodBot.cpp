#include "tools/bot/GoodBot.h"

#include <algorithm>
#include <map>

namespace {
constexpr int kEarlyEndPerDay = 200;  // what each day left is worth when ending early
}

bool GoodBot::TargetOpen(const std::string& key) const
{
    for (const Json& row : State("task.rows"))
        if (row.value("key", "") == key) return row.value("finish", false) == false;
    return false;
}

bool GoodBot::TakeEarlyEnd()
{
    const int bonus = DaysLeft() * kEarlyEndPerDay;
    // Play on only while a day of play earns more than ending now would give for it.
    return Money() + bonus >= tables_.mission().threeStar || dayIncome_ < kEarlyEndPerDay;
}

bool GoodBot::ProductTargetOpen(int product) const
{
    const std::vector<int>& list = tables_.mission().shopProducts;
    const auto it = std::find(list.begin(), list.end(), product);
    return it != list.end() && TargetOpen("product." + std::to_string(it - list.begin()));
}

std::vector<int> GoodBot::Wanted() const
{
    std::vector<int> out;
    for (int id : tables_.mission().shopProducts)
        if (const ProductRow* p = tables_.Product(id))
            if (p->unlockLevel <= 1 && Machines(p->machine) > 0) out.push_back(id);
    return out;
}

int GoodBot::MachineToBuild() const
{
    for (const auto& [machine, n] : tables_.mission().machineTargets)
        if (Machines(machine) < n) return machine;
    // A machine the store's products need, while there are days to pay it back.
    if (DaysLeft() < 3) return 0;
    for (int id : tables_.mission().shopProducts)
        if (const ProductRow* p = tables_.Product(id))
            if (Machines(p->machine) == 0) return p->machine;
    return 0;
}

int GoodBot::Reserve() const
{
    // Money kept for a machine the mission asks for.
    for (const auto& [machine, n] : tables_.mission().machineTargets)
        if (Machines(machine) < n)
            if (const MachineRow* m = tables_.Machine(machine)) return m->price;
    return 0;
}

int GoodBot::BreedFor(int area) const
{
    std::vector<int> breeds;
    for (const Json& b : State("farm.breeds"))
        if (GameTables::AreaOfBreed(b.get<int>()) == area) breeds.push_back(b.get<int>());
    if (breeds.empty()) return 0;
    // A planting target first.
    for (const Json& b : State("mission.farmDataMission.breedsFarm")) {
        const int id = b.value("idBreed", 0);
        if (GameTables::AreaOfBreed(id) == area && b.value("currentNumber", 0) < b.value("targetNumber", 0)) return id;
    }
    // Then what the machines will ask for, less what is in stock and growing.
    std::map<int, int> deficit;
    for (int p : Wanted()) {
        const ProductRow* row = tables_.Product(p);
        int copies = 3;
        if (const int left = DaysLeft(); left <= 1) copies = 1;
        for (const auto& [m, q] : row->recipe) deficit[m] += q * copies;
    }
    int best = 0, bestNeed = 0;
    for (int id : breeds) {
        const BreedRow* row = tables_.Breed(id);
        if (!row) continue;
        const int need = deficit[id] - Material(id) - Growing(id);
        // Nothing ripens after the last day.
        if (row->seconds > DaysLeft() * 24.f + 2) continue;
        if (need > bestNeed) best = id, bestNeed = need;
    }
    if (best) return best;
    // A harvest target counts harvests of any breed of the area: the quickest then.
    const std::string key = area == 1 ? "harvestField" : "harvestCage";
    if (TargetOpen(key)) {
        int quick = 0;
        for (int id : breeds)
            if (const BreedRow* row = tables_.Breed(id))
                if (!quick || row->seconds < tables_.Breed(quick)->seconds) quick = id;
        return quick;
    }
    return 0;
}

bool GoodBot::FarmWork() const
{
    for (const Json& c : State("farm.cells"))
        if (c.value("id", 0) > 0 && (c.value("stage", 0) == 3 || c.value("status", "") == "sick")) return true;
    for (int area = 1; area <= 3; ++area) {
        const int breed = EmptyCell(area) >= 0 ? BreedFor(area) : 0;
        if (!breed) continue;
        if (Money() - Reserve() >= tables_.Breed(breed)->price) return true;
    }
    return false;
}

bool GoodBot::DoFarm()
{
    if (!GoTo("Farm")) return false;
    bool acted = HarvestRipe();
    acted = CureSick() || acted;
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
    if (const int build = MachineToBuild())
        if (const MachineRow* m = tables_.Machine(build); m && Money() >= m->price) return true;
    for (int p : Wanted())
        if (const ProductRow* row = tables_.Product(p); CanMake(*row) && FreeQueue(row->machine) > 0) return true;
    return false;
}

bool GoodBot::DoFactory()
{
    if (!GoTo("Factory")) return false;
    if (RepairBroken()) return true;
    bool acted = false;
    if (const int build = MachineToBuild())
        if (const MachineRow* m = tables_.Machine(build); m && Money() >= m->price) acted = Build(build);
    // Fill the queues: targets first, then what the store holds least of, dearest first.
    std::vector<int> wanted = Wanted();
    for (int round = 0; round < 10; ++round) {
        std::sort(wanted.begin(), wanted.end(), [this](int a, int b) {
            const bool ta = ProductTargetOpen(a), tb = ProductTargetOpen(b);
            if (ta != tb) return ta;
            if (ProductStock(a) != ProductStock(b)) return ProductStock(a) < ProductStock(b);
            return tables_.Product(a)->shopPrice > tables_.Product(b)->shopPrice;
        });
        bool ordered = false;
        for (int p : wanted) {
            const ProductRow* row = tables_.Product(p);
            if (!CanMake(*row) || FreeQueue(row->machine) <= 0) continue;
            if (Order(p, 1) > 0) {
                ordered = acted = true;
                break;
            }
        }
        if (!ordered) break;
    }
    return acted;
}

bool GoodBot::TownWork() const
{
    const MissionFile& m = tables_.mission();
    if (m.number < 2) return false;
    for (int type : m.hireable)
        if (!hireTried_.count(type) && DaysLeft() >= 2 && Money() - Reserve() >= 600) return true;
    if (TargetOpen("training") && trainTries_ < 6 && Int("town.staffHouse.indexTraining") < 0) return true;
    if (m.lotteryTarget > 0 && spinTries_ < m.lotteryTarget + 3 &&
        Int("mission.townDataMission.currentNumber") < m.lotteryTarget && Int("player.diamond") >= 1)
        return true;
    return false;
}

bool GoodBot::DoTown()
{
    const MissionFile& m = tables_.mission();
    for (int type : m.hireable)
        if (!hireTried_.count(type) && DaysLeft() >= 2 && Money() - Reserve() >= 600) {
            hireTried_.insert(type);
            if (Hire(type)) return true;
        }
    if (TargetOpen("training") && trainTries_ < 6 && Int("town.staffHouse.indexTraining") < 0) {
        ++trainTries_;
        if (Train()) return true;
    }
    if (m.lotteryTarget > 0 && Int("mission.townDataMission.currentNumber") < m.lotteryTarget) {
        ++spinTries_;
        return SpinLottery();
    }
    return false;
}

bool GoodBot::Think()
{
    const int day = DaysLeft();
    if (day != lastDay_) {
        if (dayMoney_ >= 0) dayIncome_ = Money() - dayMoney_;
        dayMoney_ = Money();
        lastDay_ = day;
    }
    // Finish the work where we are before walking elsewhere.
    const std::string here = Scene();
    if (here == "Farm" && FarmWork() && DoFarm()) return true;
    if (here == "Factory" && FactoryWork() && DoFactory()) return true;
    if (here == "Store" && StaffInTrouble() && FixStaff()) return true;
    if (StaffInTrouble() && GoTo("Store") && FixStaff()) return true;
    if (FactoryWork() && DoFactory()) return true;
    if (FarmWork() && DoFarm()) return true;
    if (TownWork() && DoTown()) return true;
    // Nothing to do: wait in the store, where the employees need a hand.
    if (here != "Store") GoTo("Store");
    return false;
}
