#pragma once
// The sensible player: makes what the store's customers will still ask for and what the
// targets name, grows the materials that takes, keeps the machines busy, builds the
// machines, places and cells the targets ask for (or a machine that pays for itself),
// fixes the employees, trains, hires and spins in the town when the mission asks or it
// pays, and ends early when that brings more stars (or as many and more money) than
// playing the days out.
#include <map>
#include <set>

#include "tools/bot/PlayerBot.h"

class GoodBot : public PlayerBot {
public:
    using PlayerBot::PlayerBot;
    const char* name() const override { return "good"; }

protected:
    bool Think() override;
    bool TakeEarlyEnd() override;

private:
    // Units of each product still to make: what the customers will ask for (and those
    // queuing ask now) and the targets name, less the stock and what the queues hold.
    std::map<int, int> ProductNeed() const;
    // Units of each material that takes, less the stock and what is growing.
    std::map<int, int> MaterialNeed(const std::map<int, int>& products) const;
    // Products a customer at the front of a counter waits for and the stock lacks.
    std::set<int> Urgent() const;
    bool StaffWanted() const;
    bool FarmWork() const;
    bool FactoryWork() const;
    bool TownWork() const;
    bool DoFarm();
    bool DoFactory();
    bool DoTown();
    int BreedFor(int area) const;  // 0: nothing worth planting there now
    std::vector<int> Makeable() const;  // products a machine of ours makes at its level
    int MachineToBuild() const;
    int Reserve() const;
    bool TargetOpen(const std::string& key) const;
    // Open rows whose key starts so; for fields and machines, their number rows (or, with
    // levels, their level rows).
    bool TargetPrefixOpen(const std::string& prefix, std::vector<int>* indices = nullptr, bool levels = false) const;
    // The mission's records (breeds, fields or machines) that those open rows count.
    std::vector<Json> OpenTargetRecords(const std::string& prefix, bool levels = false) const;
    int ResearchWanted() const;  // the technology worth buying now, 0 for none
    bool ProductTargetOpen(int product) const;

    mutable std::map<int, int> hireTries_;
    int trainTries_ = 0, spinTries_ = 0, cellTries_ = 0, placeTries_ = 0, researchTries_ = 0, giftTries_ = 0;
    std::map<int, int> researchCost_;  // technology -> the price last seen on its panel
    bool ResearchAffordable(int technology) const;
};
