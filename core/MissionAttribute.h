#pragma once
// Typed attribute reads for the definition files. The non-throwing parsers are shared
// with the other table readers; the node readers throw MissionFormatError so the
// mission loader can report one clear error and keep the previous mission.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine { class XmlNode; }

class MissionAttribute {
public:
    static constexpr int Int16Min = -32768;
    static constexpr int Int16Max = 32767;

    // Decimal text (surrounding blanks allowed) within [minValue, maxValue].
    static std::optional<long long> ParseInteger(std::string_view text, long long minValue, long long maxValue);
    static std::optional<int> ParseInt16(std::string_view text);
    static std::optional<int> ParseInt32(std::string_view text);
    // The words true / false in any letter case.
    static std::optional<bool> ParseBool(std::string_view text);
    // Splits at '-' dropping empty pieces ("7-8" -> {"7", "8"}).
    static std::vector<std::string> SplitDash(std::string_view text);

    static int Int16(const engine::XmlNode& node, const std::string& name);
    static int Int16Or(const engine::XmlNode& node, const std::string& name, int fallback);
    // Within low..high, so that play on the value cannot overflow; outside is a data error.
    static int Int32(const engine::XmlNode& node, const std::string& name, int low = INT32_MIN, int high = INT32_MAX);
    static int Int32Or(const engine::XmlNode& node, const std::string& name, int fallback, int low = INT32_MIN,
                       int high = INT32_MAX);
    static bool BoolOr(const engine::XmlNode& node, const std::string& name, bool fallback);
    static std::string Text(const engine::XmlNode& node, const std::string& name);
    // The element's first attribute whatever its name; `meaning` names it in errors.
    static int FirstInt16(const engine::XmlNode& node, const std::string& meaning);
    // One value of a '-' list attribute, for messages about it.
    static int Int16Piece(const engine::XmlNode& node, const std::string& name, const std::string& piece);
    static int Int32Piece(const engine::XmlNode& node, const std::string& name, const std::string& piece,
                          int low = INT32_MIN, int high = INT32_MAX);

    [[noreturn]] static void Fail(const engine::XmlNode& node, const std::string& what);
};
