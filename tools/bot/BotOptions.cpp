/*
 * Turns the bot tool's command line into a BotOptions. Parse walks the arguments once, taking
 * switches on their own and other options together with the argument after them, and checks each
 * value as it is read. It stops at the first problem with a reason in `error`, so options before
 * it are already stored when it returns false.
 */
#include "tools/bot/BotOptions.h"

#include <cstdlib>

namespace {
// Accepts digits only. The check comes before strtoull because that function would also take
// leading spaces and a minus sign, turning "-1" into a huge number.
bool Whole(const std::string& text, unsigned long long& out)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::strtoull(text.c_str(), nullptr, 10);
    return true;
}
} // namespace

const char* BotOptions::Usage()
{
    return "tillmart-bot --mission N [--bot good|weak] [--seed S] [--data DIR] [--json FILE] [--dt S] [--trace] [--ceiling]\n"
           "Plays mission N headless through the touch path and prints one result line.\n"
           "--ceiling prints the mission's money ceiling instead (the campaign generator's check).\n";
}

bool BotOptions::Parse(int argc, char** argv, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            // Returns false with `error` left empty; the caller tells a request for help from a
            // mistake by this flag.
            help = true;
            return false;
        }
        if (a == "--ceiling") {
            ceilingOnly = true;
            continue;
        }
        if (a == "--trace") {
            trace = true;
            continue;
        }
        // The options that stand alone have been dealt with above, so from here on a value must
        // follow.
        if (i + 1 >= argc) {
            error = "missing value after " + a;
            return false;
        }
        const std::string v = argv[++i];
        unsigned long long n = 0;
        if (a == "--mission") {
            if (!Whole(v, n) || n < 1 || n > 100) {
                error = "--mission takes 1-100";
                return false;
            }
            mission = static_cast<int>(n);
        } else if (a == "--bot") {
            if (v != "good" && v != "weak") {
                error = "--bot takes good or weak";
                return false;
            }
            bot = v;
        } else if (a == "--seed") {
            if (!Whole(v, n)) {
                error = "--seed takes a whole number";
                return false;
            }
            seed = n;
        } else if (a == "--data") {
            dataDir = v;
        } else if (a == "--json") {
            json = v;
        } else if (a == "--dt") {
            dt = std::strtof(v.c_str(), nullptr);
            // Written as a negated range so that NaN is refused too, since it fails both
            // comparisons. Text that is no number gives 0 from strtof and is refused as well.
            if (!(dt > 0 && dt <= 0.1f)) {
                error = "--dt takes seconds in (0, 0.1]";
                return false;
            }
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    // 0 is outside the accepted 1-100, so it can only mean that no mission was given.
    if (mission == 0) {
        error = "--mission is needed";
        return false;
    }
    return true;
}
