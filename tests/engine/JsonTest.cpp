/*
 * Pins down how the JSON helpers treat bad text and unexpected members. Parsing reports failure
 * through an empty optional and an error text, and the typed getters return the caller's fallback.
 * One table of expected readings covers an object with many kinds of member, and the last loop
 * repeats the reads on values that are not objects.
 */
#include "engine/Json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <climits>

using namespace engine;

namespace {

TEST(JsonTest, ParseNeverThrows)
{
    std::string error;
    for (const char* bad : {"", "{", "{\"a\":}", "nul", "[1,2", "\xff\xfe", "{} trailing"}) {
        EXPECT_EQ(ParseJson(bad, &error), std::nullopt) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    std::optional<Json> ok = ParseJson(R"({"data":[{"name":"Bà Tư","score":1200}]})", &error);
    ASSERT_TRUE(ok);
    // The string still held the message of the last bad input, so a successful parse has to clear
    // it.
    EXPECT_TRUE(error.empty());
    EXPECT_EQ((*ok)["data"][0]["name"], "Bà Tư");
    EXPECT_EQ(ParseJson("42").value(), 42);
}

TEST(JsonTest, MissingMemberMeansNothing)
{
    const Json j = *ParseJson(R"({
        "id": "100012", "num_id": 100012, "name": "An", "score": 1200, "big": 99999999999,
        "frac": 2.75, "text_num": "35", "bad_num": "35x", "is_logged_in": true, "flag_text": "true",
        "nothing": null, "data": {"url": "http://x/y.jpg"}, "list": [1]
    })");
    // The expected values assume the fallbacks "fb", -1 and false. Numbers and digit texts convert
    // both ways, but "35x" is no number and gives -1. 99999999999 is clamped to INT_MAX, and 2.75
    // is cut to 2.
    struct Case { const char* key; std::string asString; int asInt; bool asBool; };
    const Case cases[] = {
        {"id", "100012", 100012, false},
        {"num_id", "100012", 100012, false},
        {"name", "An", -1, false},
        {"score", "1200", 1200, false},
        {"big", "99999999999", INT_MAX, false},
        {"frac", "2.75", 2, false},
        {"text_num", "35", 35, false},
        {"bad_num", "35x", -1, false},
        {"is_logged_in", "fb", -1, true},
        {"flag_text", "true", -1, false},
        {"nothing", "fb", -1, false},
        {"data", "fb", -1, false},
        {"list", "fb", -1, false},
        {"absent", "fb", -1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetString(j, c.key, "fb"), c.asString) << c.key;
        EXPECT_EQ(GetInt(j, c.key, -1), c.asInt) << c.key;
        EXPECT_EQ(GetBool(j, c.key, false), c.asBool) << c.key;
    }
    EXPECT_EQ(GetInt64(j, "big", 0), 99999999999LL);
    EXPECT_DOUBLE_EQ(GetDouble(j, "frac", 0), 2.75);
    // HasMember tells a null member from an absent one, which the getters treat alike.
    EXPECT_TRUE(HasMember(j, "nothing"));
    EXPECT_FALSE(HasMember(j, "absent"));
    ASSERT_NE(GetMember(j, "data"), nullptr);
    EXPECT_EQ(GetString(*GetMember(j, "data"), "url"), "http://x/y.jpg");

    // Reading members of something that is not an object gives the fallback too.
    for (const char* text : {"[1,2]", "\"text\"", "3", "null"}) {
        const Json other = *ParseJson(text);
        EXPECT_EQ(GetMember(other, "id"), nullptr) << text;
        EXPECT_EQ(GetString(other, "id", "fb"), "fb") << text;
        EXPECT_EQ(GetInt(other, "id", 7), 7) << text;
        EXPECT_TRUE(GetBool(other, "id", true)) << text;
    }
}

} // namespace
