#pragma once
// What every town activity pays or earns goes the one way: the common object's AddDollar,
// then its AddDiamond (which refuses a balance below zero). Nothing without a common object.
class TownPayment {
public:
    static void Apply(int dollar, int diamond);
};
