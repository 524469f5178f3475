/*
 * Formats a finished bot run in two ways, as a short line of text and as JSON with all the
 * figures.
 */
#include "tools/bot/BotResult.h"

#include <cstdio>

std::string BotResult::Line() const
{
    char line[256];
    // snprintf cuts the text to the buffer instead of running past it. An unfinished run is named
    // as such before won() is asked, so it is never reported as lost.
    std::snprintf(line, sizeof line, "mission %d bot %s seed %llu stars %d money %d target %d days %d/%d %s", mission,
                  bot.c_str(), seed, stars, money, oneStarMoney, daysUsed, days,
                  !finished ? "unfinished" : won() ? "won" : "lost");
    return line;
}

nlohmann::json BotResult::ToJson() const
{
    // won and margin are computed, not stored: 1500 money against a one-star goal of 1000 gives a
    // margin of 0.5.
    return {{"mission", mission},       {"bot", bot},         {"seed", seed},
            {"stars", stars},           {"money", money},     {"oneStarMoney", oneStarMoney},
            {"twoStar", twoStar},       {"threeStar", threeStar}, {"days", days},
            {"daysUsed", daysUsed},     {"won", won()},       {"finished", finished},
            {"margin", margin()},       {"frames", frames},   {"touches", touches},
            {"seconds", seconds},       {"openTargets", openTargets},
            {"sold", sold},             {"ceiling", ceiling},             {"customers", customers}};
}
