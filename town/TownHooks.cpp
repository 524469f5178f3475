/*
 * Fills three core callbacks with lambdas over the lottery's and survey's static members, so each
 * call reads or writes the current value.
 */
#include "town/TownHooks.h"

#include "core/LotterySpins.h"
#include "core/ResearchReturn.h"
#include "town/LotteryController.h"
#include "town/VilageResearchController.h"

void RegisterTownHooks()
{
    LotterySpins::isSpinning = [] { return LotteryController::isSpinning; };
    LotterySpins::resetCountSpin = [] { LotteryController::countSpin = 0; };
    ResearchReturn::setNameScreenPre = [](const std::string& scene) { VilageResearchController::nameScreenPre = scene; };
}
