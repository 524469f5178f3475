#pragma once
// Checked conversions of the values that scripts write into the state registry, shared
// by every subsystem's field writers so they all accept and refuse the same way.
#include <climits>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class StateValue {
public:
    using Json = nlohmann::json;
    // An integer within low..high (inclusive).
    static bool ReadInt(const Json& value, long long low, long long high, int& out, std::string& error);
    static bool ReadInt(const Json& value, int& out, std::string& error) { return ReadInt(value, INT_MIN, INT_MAX, out, error); }
    static bool ReadInt64(const Json& value, long long low, long long high, long long& out, std::string& error);
    // true/false, or 1/0.
    static bool ReadBool(const Json& value, bool& out, std::string& error);
    // Any number within low..high.
    static bool ReadFloat(const Json& value, float low, float high, float& out, std::string& error);
    static bool ReadFloat(const Json& value, float& out, std::string& error);
    // "3.Value" → index 3 and rest "Value"; the index must lie below size.
    static bool SplitIndex(const std::string& subPath, int size, int& index, std::string& rest, std::string& error);
};

} // namespace engine
