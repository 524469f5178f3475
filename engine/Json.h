#pragma once
// JSON texts from the server and the social network, over nlohmann/json. Readers treat a
// missing member (or a value of another type) as "nothing" and give the fallback.
// Files that look into values include <nlohmann/json.hpp> themselves; this header only
// forward-declares the type.
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::json;

// Parsed value, or nullopt for invalid text (error, when given, says why). Never throws.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

// The member of an object, or nullptr when j is not an object or has no such member.
const Json* GetMember(const Json& j, std::string_view key);
bool HasMember(const Json& j, std::string_view key);

// A string member as is; a number member as its decimal text; otherwise the fallback.
std::string GetString(const Json& j, std::string_view key, const std::string& fallback = "");
// A number member (a fraction truncated, clamped to the type's range), or a string member
// that holds a whole decimal number; otherwise the fallback.
int GetInt(const Json& j, std::string_view key, int fallback = 0);
long long GetInt64(const Json& j, std::string_view key, long long fallback = 0);
double GetDouble(const Json& j, std::string_view key, double fallback = 0.0);
// Only a boolean member counts; anything else gives the fallback.
bool GetBool(const Json& j, std::string_view key, bool fallback = false);

} // namespace engine
