#pragma once
// The store's employees as the town's staff house works on them: the three counters, the
// staff types of the mission, prices from the staff table, hiring and training. The store
// keeps the staff and runs the training countdown; it fills these when it registers. Each
// call answers neutrally (0, false, nothing done) while no store controller runs.
#include <functional>
#include <string>

class StaffData;

class StoreStaff {
public:
    // One counter's employee; type 0: nobody stands there.
    struct Slot {
        int type = 0;
        int level = 1;
        int speed = 0, health = 0, mental = 0, percent = 0;
        std::string statement;
    };

    static constexpr int slots = 3;
    static constexpr float trainingSeconds = 48;

    static inline std::function<bool()> isPresent;
    static inline std::function<int()> numberOfStaff;
    static inline std::function<Slot(int counter)> slot;
    // The type's record as the store keeps it (level, maximum, hired), null when not open.
    static inline std::function<StaffData*(int type)> record;
    // Figures of a type at a level from the staff table ("speed", "health", "mental",
    // "percent", "cost").
    static inline std::function<int(int type, const std::string& attribute, int level)> value;
    static inline std::function<int(int type, int level)> trainingPrice;
    static inline std::function<float()> countTimeTraining;
    static inline std::function<int()> indexTraining;
    static inline std::function<void(int level, int speed, int health, int mental, int percent, int type)> addStaff;
    static inline std::function<void(int type, int speed, int health, int mental, int percent)> training;
    // Ends the running training now.
    static inline std::function<void()> upgrade;

    static bool IsPresent() { return isPresent && isPresent(); }
    static int NumberOfStaff() { return numberOfStaff && IsPresent() ? numberOfStaff() : 0; }
    static Slot SlotAt(int counter) { return slot && IsPresent() ? slot(counter) : Slot{}; }
    static StaffData* Record(int type) { return record && IsPresent() ? record(type) : nullptr; }
    static bool IsOpen(int type) { return Record(type) != nullptr; }
    static int Value(int type, const std::string& attribute, int level)
    {
        return value && IsPresent() ? value(type, attribute, level) : 0;
    }
    static int TrainingPrice(int type, int level) { return trainingPrice && IsPresent() ? trainingPrice(type, level) : 0; }
    static float CountTimeTraining() { return countTimeTraining && IsPresent() ? countTimeTraining() : 0; }
    static int IndexTraining() { return indexTraining && IsPresent() ? indexTraining() : -1; }
    static bool IsTraining() { return CountTimeTraining() > 0; }
    static void AddStaff(int level, int speed, int health, int mental, int percent, int type)
    {
        if (addStaff && IsPresent()) addStaff(level, speed, health, mental, percent, type);
    }
    static void Training(int type, int speed, int health, int mental, int percent)
    {
        if (training && IsPresent()) training(type, speed, health, mental, percent);
    }
    static void Upgrade()
    {
        if (upgrade && IsPresent()) upgrade();
    }
};
