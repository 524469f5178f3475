#pragma once
// The sensible player: grows what the targets and the machines need, keeps every machine
// busy with what the store sells, builds the machines the targets and the store ask for,
// fixes the employees, hires, trains and spins in the town when the mission asks or it
// pays, and ends early when the days left are worth more than playing them.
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
    bool FarmWork() const;
    bool FactoryWork() const;
    bool TownWork() const;
    bool DoFarm();
    bool DoFactory();
    bool DoTown();
    // The breed an empty cell of the area should get, 0 for none worth its price.
    int BreedFor(int area) const;
    // Products worth making: sold in this mission and made by a machine we have.
    std::vector<int> Wanted() const;
    int MachineToBuild() const;
    int Reserve() const;
    bool TargetOpen(const std::string& key) const;
    bool ProductTargetOpen(int product) const;

    std::set<int> hireTried_;
    int trainTries_ = 0;
    int spinTries_ = 0;
    int dayMoney_ = -1, lastDay_ = -1, dayIncome_ = 1 << 20;
};
