#pragma once
// The least a player does: one crop in the fields, harvested, made into the one product
// it alone makes when a machine for it stands, and sold by whoever serves the store.
#include "tools/bot/PlayerBot.h"

class WeakBot : public PlayerBot {
public:
    using PlayerBot::PlayerBot;
    const char* name() const override { return "weak"; }

protected:
    bool Think() override;

private:
    int Crop() const;
    int ProductOfCrop() const;
};
