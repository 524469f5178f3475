/*
 * Answers questions about an employee by comparing its statement text, takes over new attributes,
 * and builds figure template names. States are plain strings, so a misspelt one matches no test
 * here and counts as neither serving nor a problem.
 */
#include "store/Staff.h"

#include "meta/DialogShop.h"

// The service time is settled here only: setData leaves it as it is.
Staff::Staff(int level) : levelStaff(level) { timeService = DialogShop::BoughtItem[3] ? 3.f : 5.f; }

void Staff::setData(int level, int speedValue, int healthValue, int mentalValue, int percent, int type)
{
    levelStaff = level;
    speed = speedValue;
    health = healthValue;
    mental = mentalValue;
    percentSick = percent;
    if (type != -1) typeStaff = type;
}

bool Staff::IsProblemState(const std::string& state) { return state == "sleep" || state == "sick" || state == "lazy"; }

bool Staff::isProblem() const { return IsProblemState(statement); }

bool Staff::isFixing() const { return statement.rfind("fix_", 0) == 0; }

bool Staff::canServe() const
{
    return statement == "stand" || statement == "sell" || statement == "training" || statement == "training_stand";
}

bool Staff::isServing() const { return statement == "sell" || statement == "training"; }

std::string Staff::getName(int type)
{
    switch (type) {
    case 1: return "sakura";
    case 2: return "peter";
    case 3: return "sarah";
    default: return "nam";
    }
}

// Type 2 at level 1 gives "Shop/Staff/peter0".
std::string Staff::FigurePath(int type, int level) { return "Shop/Staff/" + getName(type) + std::to_string(level - 1); }
