/*
 * Parses JSON texts and reads single members with a fallback. The Get functions find their member
 * through GetMember, which gives null for a non-object as well as for a missing key. GetInt and
 * GetInt64 share ToInt64, so they accept the same values and differ in their range.
 */
#include "engine/Json.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <climits>
#include <cmath>

namespace engine {
namespace {
std::optional<long long> ToInt64(const Json& value)
{
    if (value.is_number_integer()) {
        if (value.is_number_unsigned()) {
            auto u = value.get<unsigned long long>();
            // An unsigned value above the signed range is clamped, as the cast would turn it
            // negative.
            return u > static_cast<unsigned long long>(LLONG_MAX) ? LLONG_MAX : static_cast<long long>(u);
        }
        return value.get<long long>();
    }
    if (value.is_number_float()) {
        double d = value.get<double>();
        if (std::isnan(d)) return std::nullopt;
        // Both limits lie a little inside the range of long long, so the cast below cannot
        // overflow. It cuts towards zero: 3.9 gives 3 and -3.9 gives -3.
        if (d >= 9.2e18) return LLONG_MAX;
        if (d <= -9.2e18) return LLONG_MIN;
        return static_cast<long long>(d);
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        long long number = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        // The whole text must be the number: "42" gives 42, while "42 ", "+42" and "4.2" give
        // nothing. A number too long for the type gives nothing either, rather than being clamped.
        if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) return number;
    }
    return std::nullopt;
}
} // namespace

// The parser throws on invalid text and the catch turns that into nullopt. Success clears error,
// so a reused string keeps no old message.
std::optional<Json> ParseJson(std::string_view text, std::string* error)
{
    try {
        std::optional<Json> value = Json::parse(text.begin(), text.end());
        if (error) error->clear();
        return value;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

const Json* GetMember(const Json& j, std::string_view key)
{
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

bool HasMember(const Json& j, std::string_view key) { return GetMember(j, key) != nullptr; }

std::string GetString(const Json& j, std::string_view key, const std::string& fallback)
{
    const Json* member = GetMember(j, key);
    if (!member) return fallback;
    if (member->is_string()) return member->get<std::string>();
    if (member->is_number()) return member->dump();
    return fallback;
}

int GetInt(const Json& j, std::string_view key, int fallback)
{
    const Json* member = GetMember(j, key);
    if (!member) return fallback;
    std::optional<long long> number = ToInt64(*member);
    if (!number) return fallback;
    // 3000000000 becomes 2147483647 here instead of wrapping.
    if (*number > INT_MAX) return INT_MAX;
    if (*number < INT_MIN) return INT_MIN;
    return static_cast<int>(*number);
}

long long GetInt64(const Json& j, std::string_view key, long long fallback)
{
    const Json* member = GetMember(j, key);
    if (!member) return fallback;
    return ToInt64(*member).value_or(fallback);
}

double GetDouble(const Json& j, std::string_view key, double fallback)
{
    const Json* member = GetMember(j, key);
    if (!member) return fallback;
    if (member->is_number()) return member->get<double>();
    if (member->is_string()) {
        const std::string& text = member->get_ref<const std::string&>();
        double number = 0;
        // from_chars ignores the locale, so the decimal sign is a point everywhere.
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) return number;
    }
    return fallback;
}

bool GetBool(const Json& j, std::string_view key, bool fallback)
{
    const Json* member = GetMember(j, key);
    if (!member || !member->is_boolean()) return fallback;
    return member->get<bool>();
}

} // namespace engine
