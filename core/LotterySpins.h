#pragma once
// The town's lottery as the common object and the result see it: a spin in progress
// holds back the pause panel, and a new week gives the spins back. Filled by the town
// (LotteryController::isSpinning and countSpin).
#include <functional>

class LotterySpins {
public:
    static inline std::function<bool()> isSpinning;
    static inline std::function<void()> resetCountSpin;

    static bool IsSpinning() { return isSpinning && isSpinning(); }
    static void ResetCountSpin()
    {
        if (resetCountSpin) resetCountSpin();
    }
};
