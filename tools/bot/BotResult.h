#pragma once
// What one bot run of a mission came to: one line for people, JSON for the balance check.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

struct BotResult {
    int mission = 0;
    std::string bot;
    unsigned long long seed = 0;
    int stars = 0;
    int money = 0;
    int oneStarMoney = 0;
    int twoStar = 0;
    int threeStar = 0;
    int days = 0;      // the mission's days
    int daysUsed = 0;  // days played before the result
    bool finished = false;  // the result dialog came
    long frames = 0;
    long touches = 0;
    double seconds = 0;  // wall-clock time of the run
    int ceiling = 0;        // the most money the mission's customers allow (GameTables)
    int sold = 0;           // units the store sold
    int customers = 0;      // the mission's customers
    std::vector<std::string> openTargets;  // the task rows not reached, with their figures

    bool won() const { return stars >= 1; }
    double margin() const { return oneStarMoney > 0 ? double(money - oneStarMoney) / oneStarMoney : 0; }
    std::string Line() const;
    nlohmann::json ToJson() const;
};
