/*
 * Checks JSON values against a type and range before they reach a state field, and splits an array
 * index off the front of a path. Each reader reports a refusal by returning false with a reason in
 * error, and it assigns out only once the value has passed, so a refused write leaves the caller's
 * variable as it was.
 */
#include "engine/StateValue.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

bool StateValue::ReadInt64(const Json& value, long long low, long long high, long long& out, std::string& error)
{
    // The kind is tested first because get throws on a value that is not a number. A number
    // written as 3.0 is held as floating point and is refused here.
    if (!value.is_number_integer() || value.get<long long>() < low || value.get<long long>() > high) {
        error = "expected an integer in " + std::to_string(low) + ".." + std::to_string(high);
        return false;
    }
    out = value.get<long long>();
    return true;
}

bool StateValue::ReadInt(const Json& value, long long low, long long high, int& out, std::string& error)
{
    // Narrowing the limits to what an int holds makes the cast below lossless, and the error text
    // then names the narrowed range.
    if (low < INT_MIN) low = INT_MIN;
    if (high > INT_MAX) high = INT_MAX;
    long long wide = 0;
    if (!ReadInt64(value, low, high, wide, error)) return false;
    out = static_cast<int>(wide);
    return true;
}

bool StateValue::ReadBool(const Json& value, bool& out, std::string& error)
{
    if (value.is_boolean()) {
        out = value.get<bool>();
        return true;
    }
    if (value.is_number_integer() && (value.get<long long>() == 0 || value.get<long long>() == 1)) {
        out = value.get<long long>() == 1;
        return true;
    }
    error = "expected true or false";
    return false;
}

bool StateValue::ReadFloat(const Json& value, float low, float high, float& out, std::string& error)
{
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < low ||
        value.get<double>() > high) {
        error = "expected a number in " + std::to_string(low) + ".." + std::to_string(high);
        return false;
    }
    out = value.get<float>();
    return true;
}

bool StateValue::ReadFloat(const Json& value, float& out, std::string& error)
{
    if (!value.is_number() || !std::isfinite(value.get<double>())) {
        error = "expected a number";
        return false;
    }
    out = value.get<float>();
    return true;
}

bool StateValue::SplitIndex(const std::string& subPath, int size, int& index, std::string& rest, std::string& error)
{
    const auto dot = subPath.find('.');
    const std::string head = subPath.substr(0, dot);
    rest = dot == std::string::npos ? std::string() : subPath.substr(dot + 1);
    auto [ptr, ec] = std::from_chars(head.data(), head.data() + head.size(), index);
    // Comparing ptr with the end refuses trailing characters such as "3x". With size 5, "3.type"
    // gives index 3 and rest "type", while "5" is refused. Callers must check the result, since
    // rest and index may already have changed on failure.
    if (head.empty() || ec != std::errc() || ptr != head.data() + head.size() || index < 0 || index >= size) {
        error = "index must be 0.." + std::to_string(size - 1);
        return false;
    }
    return true;
}

} // namespace engine
