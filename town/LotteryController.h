#pragma once
// The lottery wheel. For now the weekly spin price and the spinning flag.
class LotteryController {
public:
    // Price of the next paid spin in diamonds; 0 means the next spin is free.
    static inline int countSpin = 1;
    static inline bool isSpinning = false;
    static inline bool isCompleteSpin = false;
};
