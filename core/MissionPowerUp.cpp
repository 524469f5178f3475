/*
 * Registers the six flags in one loop as section "boosters.MissionPowerUp", and each goes back to
 * false on Lifecycle::PowerUps.
 */
#include "core/MissionPowerUp.h"

#include <utility>

#include "core/Lifecycle.h"
#include "engine/StateTable.h"


void MissionPowerUp::DeclareState()
{
    engine::StateTable t("boosters.MissionPowerUp");
    // The pairs hold addresses, so the table binds the static flags themselves.
    for (auto [name, flag] : {std::pair<const char*, bool*>{"MoreMoney", &MoreMoney}, {"MoreTime", &MoreTime},
                              {"DoubleMoney", &DoubleMoney}, {"PriceDrop", &PriceDrop},
                              {"CustomerIncrease", &CustomerIncrease}, {"FillRateMeter", &FillRateMeter}})
        t.Bool(name, *flag).ResetOn(Lifecycle::PowerUps, false);
}
