#pragma once
// The six one-mission power-ups bought in the briefing; cleared by MissionControl::ResetAllItem.
class MissionPowerUp {
public:
    static inline bool MoreMoney = false;
    static inline bool MoreTime = false;
    static inline bool DoubleMoney = false;
    static inline bool PriceDrop = false;
    static inline bool CustomerIncrease = false;
    static inline bool FillRateMeter = false;

    // "boosters.MissionPowerUp.*": bought for one mission.
    static void DeclareState();
};
