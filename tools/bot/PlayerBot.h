#pragma once
// A player of one mission: reads what the screens and the state tables show and acts only
// through its TouchPlayer. The moves every player has (switching areas, planting,
// harvesting, ordering, building, fixing an employee, the town's houses, the tutorials'
// steps and the dialogs) live here; a plan (GoodBot, WeakBot) decides which to make.
#include <nlohmann/json.hpp>

#include <string>

#include "tools/bot/GameTables.h"
#include "tools/bot/TouchPlayer.h"

namespace engine { class Object; }

class PlayerBot {
public:
    using Json = nlohmann::json;

    PlayerBot(TouchPlayer& hands, const GameTables& tables);
    virtual ~PlayerBot() = default;
    virtual const char* name() const = 0;

    // One decision: a tutorial step, a dialog or a move of the plan. False once the
    // mission is over (the result is shown) or the game quit.
    bool Step();
    // The result of this bot's mission has come up.
    bool ResultShown() const;
    // From the result back to the map, and the mission started again from its briefing,
    // all by touches (a tutorial that ended its mission leaves it to be played).
    bool PlayAgainFromMap(int mission);

protected:
    // The plan's move; false when it did nothing this time (the bot then waits a little).
    virtual bool Think() = 0;
    // Ending early when every target is met: Ok (true) or play on (false).
    virtual bool TakeEarlyEnd() { return true; }

    // ---- reading
    static Json State(const std::string& path);
    static int Int(const std::string& path);
    static std::string Scene();
    int Money() const { return Int("common.dollar"); }
    int Material(int id) const { return Int("common.arrayMaterials." + std::to_string(id - 1)); }
    int ProductStock(int id) const { return Int("common.arrayProducts." + std::to_string(id - 7)); }
    int DaysLeft() const { return Int("common.maxTimeOfMission"); }
    // Materials waiting in the machines' queues are spent; what is growing is coming.
    int Growing(int breed) const;
    bool CanMake(const ProductRow& product, int copies = 1) const;

    // ---- moves
    bool GoTo(const std::string& area);  // "Farm", "Factory", "Store", "Town"
    bool HarvestRipe();                  // every ripe cell in reach
    bool CureSick();
    bool Plant(int cell, int breed);
    int EmptyCell(int area) const;       // an open empty cell of the area in reach, or -1
    bool RepairBroken();
    // Orders up to count copies of a product in a machine of its type; the number ordered.
    int Order(int product, int count);
    bool Build(int machine);
    int Machines(int type) const;
    int FreeQueue(int type) const;  // room left in the queues of that type's machines
    bool FixStaff();
    bool StaffInTrouble() const;
    // A locked farm cell of the area, opened for its diamond; a locked machine place bought.
    bool OpenCell(int area);
    bool UnlockPlace();
    // Taps the first active object of that name under the first active one named root.
    bool TapUnder(const std::string& root, const std::string& name);
    // Buys the next level of a technology (farm field type 1-3, machine type + 3) when it
    // costs at most the money given; false when none started.
    // `cost` (when given) receives the price the panel showed, so a bot can wait until it
    // can pay rather than walk to the town again.
    bool Research(int technology, int budget, int* cost = nullptr);
    int MachineLevel(int type) const;  // the mission record's level, 0 without one
    // The weather item of the day's weather in the store's gift box; the item wanted now
    // ("" when the day's weather has none or the mission has no gift box).
    std::string WeatherItemWanted() const;
    bool SetWeatherGift();
    bool Hire(int type);
    bool Train();
    bool SpinLottery();

    TouchPlayer& hands_;
    const GameTables& tables_;

private:
    bool Overlays();
    bool Tutorial();
    bool CloseHouse();
    int resultsBefore_ = 0;
    int tutorialTries_ = 0;
    int lastStep_ = -1000;
};
