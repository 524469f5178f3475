/*
 * Runs one mission of the game with a bot as its player and reports how it went. Main parses the
 * options and prints, while Play starts the whole app headless on a temporary profile and hands it
 * a callback that does the playing. Inside the callback the mission's tables are loaded, the bot
 * acts through TouchPlayer, and the outcome is read from the state registry by path. The callback
 * fills the result by reference while the app is running, so the figures must be taken before it
 * returns. Exit code 0 means finished, 1 unfinished and 2 an error.
 */
#include "tools/bot/BotRun.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <system_error>

#include "app/TillmartApp.h"
#include "engine/FileSystem.h"
#include "engine/StateRegistry.h"
#include "tools/bot/GameTables.h"
#include "tools/bot/GoodBot.h"
#include "tools/bot/TouchPlayer.h"
#include "tools/bot/WeakBot.h"

namespace {

namespace fs = std::filesystem;

// Whatever is not "weak" gets the good bot; the option parser has already limited the name to
// these two.
std::unique_ptr<PlayerBot> MakeBot(TouchPlayer& hands, const GameTables& tables, const BotOptions& options)
{
    if (options.bot == "weak") return std::make_unique<WeakBot>(hands, tables);
    return std::make_unique<GoodBot>(hands, tables);
}

// A missing path and a value that is no number both give 0, so a caller cannot tell them from a
// real 0.
int IntAt(const std::string& path)
{
    auto v = engine::StateRegistry::Get(path);
    return v && v->is_number() ? v->get<int>() : 0;
}

// A profile of its own for every run: a fresh player, so tutorials run as for anyone new.
struct TempProfile {
    fs::path path;
    TempProfile()
    {
        std::error_code ec;
        const fs::path base = fs::temp_directory_path(ec);
        // create_directory returns false when the folder already exists, so a name left by an
        // earlier run is passed over and the next number tried. The process id keeps parallel runs
        // apart. After 1000 failures the path stays empty, which Play takes as an error.
        for (int i = 0; i < 1000 && path.empty(); ++i) {
            const fs::path p = base / ("tillmart-bot-" + std::to_string(::getpid()) + "-" + std::to_string(i));
            if (fs::create_directory(p, ec)) path = p;
        }
    }
    ~TempProfile()
    {
        // Passing an error code keeps remove_all from reporting a failure by exception, which must
        // not leave a destructor.
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

} // namespace

int BotRun::Play(const BotOptions& options, BotResult& result, std::string& error)
{
    TempProfile profile;
    if (profile.path.empty()) {
        error = "cannot make a profile folder";
        return 2;
    }
    std::vector<std::string> args = {"tillmart-bot", "--headless", "--seed", std::to_string(options.seed),
                                     "--profile", profile.path.string(), "--mission", std::to_string(options.mission)};
    if (!options.dataDir.empty()) args.insert(args.end(), {"--data", options.dataDir});
    if (options.dt > 0) args.insert(args.end(), {"--dt", std::to_string(options.dt)});
    std::vector<char*> argv;
    // Taken only after the last insert into args, because the pointers lead into its strings and a
    // growing vector would move them.
    for (std::string& a : args) argv.push_back(a.data());

    result = BotResult{};
    result.mission = options.mission;
    result.bot = options.bot;
    result.seed = options.seed;
    // Tells a run that got as far as a result from an app that ended before or without one, since
    // the exit code alone does not show it.
    bool played = false;
    const auto start = std::chrono::steady_clock::now();
    const int code = TillmartApp::Main(static_cast<int>(argv.size()), argv.data(), [&](const ScriptDriver::Host& host) {
        GameTables tables;
        // Load is given `error` to fill. `played` is still false here, so Play reports this as a
        // failure.
        if (!tables.Load(options.mission, error)) return 2;
        const MissionFile& m = tables.mission();
        result.oneStarMoney = m.oneStarMoney();
        result.twoStar = m.twoStar;
        result.threeStar = m.threeStar;
        result.days = m.days;
        result.ceiling = tables.Ceiling();
        if (options.ceilingOnly) {
            // Both are set although nothing was played, so that Play returns 0 and Main goes on to
            // print the ceiling.
            played = result.finished = true;
            return 0;
        }
        TouchPlayer hands(host);
        hands.trace = options.trace;
        std::unique_ptr<PlayerBot> bot = MakeBot(hands, tables, options);
        // The mission's days, and room for its tutorials, whose steps stop the clock.
        const double limit = m.days * 24.0 + 600;
        // Starting at -1 lets the first step at 0 s be traced at once, since 0 - (-1) is not below
        // 1.
        double traced = -1;
        // `until` is a point on the player's clock, not a duration. The bot is captured by
        // reference, so the same function also drives the bot that replaces this one later.
        const auto play = [&](double until) {
            while (hands.seconds() < until && bot->Step()) {
                // Without tracing the loop does nothing but step. With it, at least one second of
                // the player's clock lies between two reports.
                if (!options.trace || hands.seconds() - traced < 1) continue;
                traced = hands.seconds();
                std::cerr << "bot t " << static_cast<int>(traced) << " scene " << engine::StateRegistry::Get("scene")->dump()
                          << " money " << IntAt("common.dollar") << " days " << IntAt("common.maxTimeOfMission")
                          << " help " << engine::StateRegistry::Get("help")->dump() << " guide "
                          << engine::StateRegistry::Get("common.isGuide")->dump() << " mat "
                          << engine::StateRegistry::Get("common.arrayMaterials")->dump() << " machines "
                          << engine::StateRegistry::Get("factory.machines")->size() << " prod "
                          << engine::StateRegistry::Get("common.arrayProducts")->dump() << "\n";
                if (const auto machines = engine::StateRegistry::Get("factory.machines"))
                    for (const auto& mc : *machines)
                        std::cerr << "bot   machine " << mc.value("type", 0) << " queue " << mc["queue"].dump()
                                  << " broken " << mc["broken"].dump() << "\n";
                if (const auto queues = engine::StateRegistry::Get("store.queues")) {
                    std::cerr << "bot   queues";
                    for (const auto& row : *queues) {
                        std::cerr << " |";
                        // Places without a customer are not objects and are skipped.
                        for (const auto& c : row)
                            if (c.is_object()) std::cerr << " " << c.value("product", -1) + 7;
                    }
                    std::cerr << " staff " << engine::StateRegistry::Get("store.numberOfStaff")->dump() << "\n";
                }
                if (const auto shop = engine::StateRegistry::Get("mission.shopDataMission.listProducts"))
                    for (const auto& p : *shop)
                        std::cerr << "bot   product " << p.value("idProduct", 0) << " requests "
                                  << p.value("numberRequest", 0) << " sold " << p.value("currentNumber", 0) << "\n";
            }
        };
        play(limit);
        // A tutorial that ends its mission before a day has passed (the first mission's)
        // leaves the mission to be played: back on the map the bot opens it again, now
        // without the tutorial, as a player would.
        if (bot->ResultShown() && IntAt("common.maxTimeOfMission") == m.days && bot->PlayAgainFromMap(options.mission)) {
            hands.Wait(1);
            // A fresh bot, so nothing the first one remembered from the tutorial carries over into
            // the real attempt.
            bot = MakeBot(hands, tables, options);
            // The clock runs on from the first attempt, so its present value is added: a mission
            // of 10 days gets 240 + 600 = 840 more seconds from here.
            play(hands.seconds() + m.days * 24.0 + 600);
        }
        // The result decides the stars once it has come up.
        for (int i = 0; i < 240 && !bot->ResultShown() && hands.Frame(); ++i) {}
        hands.Wait(0.5f);
        result.finished = bot->ResultShown();
        // Without the result dialog the stars are not decided, so an unfinished run gets 0.
        result.stars = result.finished ? IntAt("result.star") : 0;
        result.money = IntAt("common.dollar");
        // maxTimeOfMission holds the days left and counts down: 10 days with 3 left makes 7 used.
        result.daysUsed = m.days - IntAt("common.maxTimeOfMission");
        // A row without a `finish` value counts as not reached. If there are no rows, the list
        // stays empty.
        if (auto rows = engine::StateRegistry::Get("task.rows"); rows && rows->is_array())
            for (const auto& row : *rows)
                if (row.value("finish", false) == false)
                    result.openTargets.push_back(row.value("content", "") + " " + row.value("result", ""));
        result.sold = IntAt("mission.shopDataMission.currentNumber");
        result.customers = IntAt("store.maxCustomer");
        result.frames = hands.frames();
        result.touches = hands.touches();
        played = true;
        return 0;
    });
    // Measured around the whole app, so starting it up and closing it down are included.
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!played) {
        if (error.empty()) error = "the game did not start the mission (exit " + std::to_string(code) + ")";
        return 2;
    }
    // The app can still end with an error after the bot has played, and that outweighs the result.
    if (code == 2) return 2;
    // Losing is not an error: a mission played to its result returns 0 whether won or lost, and 1
    // means no result came.
    return result.finished ? 0 : 1;
}

int BotRun::Main(int argc, char** argv)
{
    BotOptions options;
    std::string error;
    if (!options.Parse(argc, argv, error)) {
        // Help goes to standard output with code 0, while a mistake goes to standard error with
        // the usage after it and code 2.
        if (options.help) {
            std::cout << BotOptions::Usage();
            return 0;
        }
        std::cerr << "tillmart-bot: " << error << "\n" << BotOptions::Usage();
        return 2;
    }
    BotResult result;
    const int code = Play(options, result, error);
    // Handled before anything is printed on standard output, so a script reading it never gets a
    // line from a failed run.
    if (code == 2) {
        std::cerr << "tillmart-bot: " << error << "\n";
        return 2;
    }
    if (options.ceilingOnly) {
        std::cout << "ceiling " << result.ceiling << std::endl;
        return 0;
    }
    std::cout << result.Line() << std::endl;
    // The result line is already out by now, so a failed write loses just the JSON file but still
    // turns the exit code into 2.
    if (!options.json.empty() && !engine::FileSystem::WriteFileAtomic(options.json, result.ToJson().dump(2) + "\n")) {
        std::cerr << "tillmart-bot: cannot write " << options.json << "\n";
        return 2;
    }
    return code;
}
