/*
 * Hands argument lists directly to the parser, starting no process, and checks the result it
 * returns. A result carries `ok`, the filled options and an error text, so the accepting tests
 * look at `ok` and the refusing ones search the error for the offending word.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

CommandLine::Result Parse(std::vector<std::string> args) { return CommandLine::Parse(args); }

TEST(CommandLineTest, ReadsEveryOption)
{
    // Both spellings are mixed on purpose: `--profile=/p` joins name and value, the others take
    // the next argument. The `--social` value is itself split at its `=`, giving `sandbox` and the
    // URL separately.
    auto r = Parse({"--headless", "--data", "/d", "--profile=/p", "--seed", "42", "--dt", "0.02", "--server",
                    "http://127.0.0.1:8080", "--social", "sandbox=http://127.0.0.1:8080/social", "--lang",
                    "Vietnamese", "--script", "s.txt", "--screenshot", "shot.png", "--mission", "12", "--record", "r.txt",
                    "--step-shots", "shots"});
    ASSERT_TRUE(r.ok) << r.error;
    const AppOptions& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.profileDir, "/p");
    // Seed and step may be unset, so each is asserted before it is dereferenced.
    ASSERT_TRUE(o.seed);
    EXPECT_EQ(*o.seed, 42u);
    ASSERT_TRUE(o.dt);
    EXPECT_FLOAT_EQ(*o.dt, 0.02f);
    EXPECT_EQ(o.server, "http://127.0.0.1:8080");
    EXPECT_EQ(o.social, "sandbox");
    EXPECT_EQ(o.socialUrl, "http://127.0.0.1:8080/social");
    EXPECT_EQ(o.lang, "Vietnamese");
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.screenshot, "shot.png");
    EXPECT_EQ(o.mission, 12);
    EXPECT_EQ(o.record, "r.txt");
    EXPECT_EQ(o.stepShots, "shots");
}

TEST(CommandLineTest, DefaultsLeaveTheGameToDecide)
{
    auto r = Parse({});
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.options.headless);
    EXPECT_FALSE(r.options.seed);
    EXPECT_FALSE(r.options.dt);
    EXPECT_TRUE(r.options.social.empty());
    // Zero can only mean that no mission was chosen, since `--mission 0` is refused below.
    EXPECT_EQ(r.options.mission, 0);
    EXPECT_TRUE(Parse({"--social", "offline"}).options.social == "offline");
    EXPECT_TRUE(Parse({"--help"}).options.help);
}

TEST(CommandLineTest, RefusesBadInputNamingIt)
{
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // The pairs mark the limits: missions 0 and 101 fail while 12 passes above, and a step of 0 or
    // 1 fails while 0.02 passes. Language names must match exactly, in case and in trailing
    // spaces.
    const Case cases[] = {
        {{"--fullscreen"}, "--fullscreen"},
        {{"headless"}, "headless"},
        {{"--seed"}, "needs a value"},
        {{"--record="}, "--record"},
        {{"--seed", "-1"}, "-1"},
        {{"--seed", "12x"}, "12x"},
        {{"--dt", "0"}, "--dt"},
        {{"--dt", "abc"}, "abc"},
        {{"--dt", "1"}, "--dt"},
        {{"--lang", "French"}, "French"},
        {{"--lang=english"}, "english"},
        {{"--lang", "Chinese "}, "Chinese "},
        {{"--mission", "0"}, "--mission"},
        {{"--mission", "101"}, "101"},
        {{"--server", "ftp://x"}, "ftp://x"},
        {{"--social", "sandbox"}, "sandbox"},
        {{"--social", "sandbox=localhost"}, "sandbox=localhost"},
        {{"--data", ""}, "--data"},
        {{"--headless=yes"}, "no value"},
    };
    for (const Case& c : cases) {
        auto r = Parse(c.args);
        EXPECT_FALSE(r.ok) << c.args[0];
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
    }
}

TEST(CommandLineTest, TakesTheThreeLanguages)
{
    for (const char* language : {"English", "Vietnamese", "Chinese"}) {
        auto r = Parse({"--lang", language});
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.options.lang, language);
    }
}

} // namespace
