#pragma once
// What a player can read before and during a mission: the mission file (targets, stars,
// days) and the factory and farm tables, read from the data folder as shipped.
#include <map>
#include <string>
#include <vector>

struct ProductRow {
    int id = 0;
    std::vector<std::pair<int, int>> recipe;  // material id, quantity
    float seconds = 0;
    int shopPrice = 0;
    int unlockLevel = 1;
    int machine = 0;  // the machine type that makes it
};

struct MachineRow {
    int id = 0;
    int price = 0;
    std::vector<int> products;
};

struct BreedRow {
    int id = 0;
    float seconds = 0;
    int price = 0;
    int yield = 0;  // at area level 1
};

struct MissionFile {
    int number = 0;
    int startMoney = 0;
    int targetMoney = 0;
    int days = 0;
    int twoStar = 0;
    int threeStar = 0;
    std::vector<int> shopProducts;
    std::map<int, int> requests;       // product id -> customers who will ask for it
    std::map<int, int> startStock;     // product id -> units in stock at the start
    std::map<int, int> machinesAtStart;  // machine id -> number standing at the start
    bool weatherGift = false;            // the store's gift box pays the weather bonus
    std::map<int, int> machineTargets;  // machine id -> number to own
    std::map<int, int> plantTargets;    // breed id -> number to plant
    std::vector<int> hireable;          // staff types not hired at the start
    int lotteryTarget = 0;
    bool trainingTarget = false;
    int trainNumber = 0, trainLevel = 0;  // employees to train, to that level
    std::vector<int> hired;               // staff types serving at the start
    // The money bar of one star: the mission's money target, else its start money (a
    // mission is worth playing only when it ends richer than it started).
    int oneStarMoney() const { return targetMoney > 0 ? targetMoney : startMoney; }
};

class GameTables {
public:
    // False with a reason when a table cannot be read.
    bool Load(int mission, std::string& error);

    const MissionFile& mission() const { return mission_; }
    const ProductRow* Product(int id) const;
    const MachineRow* Machine(int id) const;
    const BreedRow* Breed(int id) const;
    // Area of a breed: 1 fields (crops), 2 pens (animals), 3 ponds.
    static int AreaOfBreed(int id) { return id <= 4 ? 1 : id <= 7 ? 2 : 3; }
    // The most money the mission can end with from its customers: the start money, every
    // request sold at the store's price, less the cheapest crops for what is not in stock,
    // the machines the targets or the products need, and the training a target asks for;
    // with the store's gift box, every sale counted with the weather bonus. No booster,
    // campaign, early-end bonus or town income.
    int Ceiling() const;

private:
    MissionFile mission_;
    std::map<int, ProductRow> products_;
    std::map<int, MachineRow> machines_;
    std::map<int, BreedRow> breeds_;
    std::map<int, std::vector<int>> staffCosts_;  // staff type -> cost of each level row
};
