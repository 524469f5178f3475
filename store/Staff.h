#pragma once
// The employee of one counter. typeStaff 0 means the counter has nobody.
#include <string>

class Staff {
public:
    int typeStaff = 0;   // 1–4
    int levelStaff = 1;  // 1–4
    std::string statement = "stand";
    float timeService = 5;  // seconds per sale
    float curtimeService = 0;
    int percentSick = 0;
    int speed = 0, health = 0, mental = 0;
    float countTimeHealing = 3;  // seconds of recovery left; 3 when none runs
    int countToCheck = 0;        // sales since the last problem check

    Staff() : Staff(1) {}
    explicit Staff(int level);

    // Unless type is -1 the type changes too.
    void setData(int level, int speedValue, int healthValue, int mentalValue, int percent, int type);

    bool exists() const { return typeStaff != 0; }
    // "sleep", "sick" or "lazy".
    bool isProblem() const;
    // "fix_" + a problem: recovering after the player's touch.
    bool isFixing() const;
    // "stand", "sell", "training" or "training_stand".
    bool canServe() const;
    // "sell" or "training": a sale runs.
    bool isServing() const;

    // 1 "sakura", 2 "peter", 3 "sarah", any other "nam".
    static std::string getName(int type);
    std::string getName() const { return getName(typeStaff); }
    // The figure template of a type at a level: "Shop/Staff/" + name + (level − 1).
    static std::string FigurePath(int type, int level);
    static bool IsProblemState(const std::string& state);
};
