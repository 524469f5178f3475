/*
 * Turns the program's arguments into a Result holding an AppOptions, in one pass from left to
 * right. Each argument is split into a name and perhaps an inline value, then treated as a flag,
 * an option with a value, or unknown. Values are checked before they are stored, partly by the
 * small parsers above Parse, and the first problem ends the pass with ok false and a message.
 * Options already read stay in the result then, so callers must look at ok first. When an option
 * is repeated, the later value wins.
 */
#include "app/CommandLine.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// Accepts only a text that is a whole decimal number. from_chars stops at the first character it
// cannot use, so "12x" fails on the end check, "-1" and "+1" fail on their sign, and a number
// beyond 64 bits comes back as an error, not wrapped.
bool ParseUnsigned(const std::string& text, std::uint64_t& out)
{
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// strtof reads "inf" and "nan" and turns "1e99" into infinity; isfinite refuses all three, and the
// end check refuses text left over, as in "0.1s".
bool ParseFloat(const std::string& text, float& out)
{
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out);
}

bool IsHttpUrl(const std::string& url)
{
    // The size must exceed the scheme's, so a scheme alone is no address. What follows the scheme
    // is not examined.
    for (const char* scheme : {"http://", "https://"}) {
        std::string s = scheme;
        if (url.size() > s.size() && url.compare(0, s.size(), s) == 0) return true;
    }
    return false;
}

} // namespace

std::string CommandLine::Usage()
{
    return "usage: tillmart [--headless] [--data DIR] [--profile DIR] [--seed N] [--dt S]\n"
           "                [--server URL] [--social sandbox=URL|offline] [--social-user ID] [--lang English|Vietnamese|Chinese]\n"
           "                [--script FILE] [--record FILE] [--screenshot FILE] [--mission N] [--clock UNIX] [--help]\n"
           "                [--step-shots DIR]\n"
           "  --headless         no window; fixed frame time\n"
           "  --data DIR         content folder (default: the source tree's data/ or ./data)\n"
           "  --profile DIR      settings and log folder (default: $XDG_DATA_HOME/tillmart)\n"
           "  --seed N           seed of the game's random draws\n"
           "  --dt S             fixed frame time in seconds (0 < S <= 0.25; default 1/60 headless)\n"
           "  --server URL       leaderboard server base address (http:// or https://)\n"
           "  --social MODE      sandbox=URL (development social network) or offline\n"
           "  --social-user ID   log in to the sandbox as this user without the picker\n"
           "  --lang LANG        English, Vietnamese or Chinese; stored like a choice in settings\n"
           "  --script FILE      run the commands of FILE, then exit (0 when every expect held)\n"
           "  --record FILE      write this run's input and frame times as a script that replays it\n"
           "  --screenshot FILE  write the frame as PNG before exiting\n"
           "  --mission N        start mission N (1-100) at once\n"
           "  --clock UNIX       start the calendar clock (hearts, gifts) at UNIX seconds\n"
           "  --step-shots DIR   with --script: a picture in DIR of every tutorial step before the touch it asks for\n";
}

CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args)
{
    Result result;
    AppOptions& o = result.options;
    // Returns a copy of result, so a branch can report and leave Parse in one statement.
    auto fail = [&](std::string message) {
        result.ok = false;
        result.error = std::move(message);
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool inlineValue = false;
        if (name.rfind("--", 0) == 0) {
            if (auto eq = name.find('='); eq != std::string::npos) {
                // Splits at the first "=" only: "--social=sandbox=URL" gives the name "--social"
                // and the value "sandbox=URL".
                value = name.substr(eq + 1);
                name.resize(eq);
                inlineValue = true;
            }
        }
        if (name == "--headless" || name == "--help" || name == "-h" || name == "--report-memory") {
            if (inlineValue) return fail("option " + name + " takes no value");
            (name == "--headless" ? o.headless : name == "--report-memory" ? o.reportMemory : o.help) = true;
            continue;
        }
        static const char* const valued[] = {"--data", "--profile", "--seed", "--dt", "--server", "--social", "--social-user",
                                             "--lang", "--script", "--record", "--screenshot", "--mission", "--clock", "--step-shots"};
        bool known = false;
        // A name listed above but given no branch below would be accepted and its value dropped,
        // so a new option needs both.
        for (const char* v : valued) known = known || name == v;
        if (!known) return fail("unknown option \"" + args[i] + "\"");
        if (!inlineValue) {
            if (i + 1 >= args.size()) return fail("option " + name + " needs a value");
            // The next argument is taken whatever it looks like: "--data --headless" names a
            // folder "--headless". Moving i on keeps it from being read again as an option.
            value = args[++i];
        }
        const std::string bad = "bad value \"" + value + "\" for " + name;
        if (name == "--data" || name == "--profile" || name == "--script" || name == "--record" ||
            name == "--screenshot" || name == "--step-shots") {
            if (value.empty()) return fail(bad + ": empty path");
            // The last choice of this chain takes whatever the condition above let in, so a new
            // path option must be added in both places, or its value lands in screenshot.
            std::string& target = name == "--data"      ? o.dataDir
                                  : name == "--profile" ? o.profileDir
                                  : name == "--script"  ? o.script
                                  : name == "--record"  ? o.record
                                  : name == "--step-shots" ? o.stepShots
                                                        : o.screenshot;
            target = value;
        } else if (name == "--seed") {
            std::uint64_t seed = 0;
            if (!ParseUnsigned(value, seed)) return fail(bad + ": expected a whole number >= 0");
            o.seed = seed;
        } else if (name == "--dt") {
            float dt = 0;
            if (!ParseFloat(value, dt) || dt <= 0 || dt > 0.25f) return fail(bad + ": expected seconds, 0 < S <= 0.25");
            o.dt = dt;
        } else if (name == "--server") {
            if (!IsHttpUrl(value)) return fail(bad + ": expected an http:// or https:// address");
            o.server = value;
        } else if (name == "--social") {
            if (value == "offline") {
                o.social = "offline";
                // Drops the address of an earlier sandbox choice, so "offline" never carries one.
                o.socialUrl.clear();
            } else if (value.rfind("sandbox=", 0) == 0 && IsHttpUrl(value.substr(8))) {
                o.social = "sandbox";
                o.socialUrl = value.substr(8);
            } else {
                return fail(bad + ": expected sandbox=URL or offline");
            }
        } else if (name == "--social-user") {
            // The empty text needs its own test, as the loop below would pass it. The cast matters
            // too: isalnum is undefined for a negative char, which bytes outside ASCII can be.
            bool plain = !value.empty() && value.size() <= 64;
            for (char c : value) plain = plain && std::isalnum(static_cast<unsigned char>(c));
            if (!plain) return fail(bad + ": expected an id of letters and digits");
            o.socialUser = value;
        } else if (name == "--clock") {
            std::uint64_t start = 0;
            if (!ParseUnsigned(value, start) || start > 4102444800ULL)
                return fail(bad + ": expected Unix seconds, 0 to 4102444800");
            o.clock = static_cast<std::int64_t>(start);
        } else if (name == "--lang") {
            if (value != "English" && value != "Vietnamese" && value != "Chinese")
                return fail(bad + ": expected English, Vietnamese or Chinese");
            o.lang = value;
        } else if (name == "--mission") {
            std::uint64_t mission = 0;
            if (!ParseUnsigned(value, mission) || mission < 1 || mission > 100) return fail(bad + ": expected 1-100");
            o.mission = static_cast<int>(mission);
        }
    }
    result.ok = true;
    return result;
}
