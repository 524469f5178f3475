/*
 * Turns attribute text into checked numbers, flags and strings. Text passes through two layers:
 * the Parse functions return nullopt for anything unfit, and the functions taking a node turn
 * that, or the absence of a required attribute, into a MissionFormatError that names the element.
 * The Or variants use their fallback just for an absent attribute; one that is present but
 * malformed still throws. No state is kept between calls.
 */
#include "core/MissionAttribute.h"

#include "core/MissionFormatError.h"
#include "engine/Xml.h"

#include <cctype>
#include <charconv>
#include <cstdint>

namespace {
// Returns a view into the caller's text, so that text must outlive the result. The casts are
// needed because std::isspace is undefined for negative char values, which bytes above 127 can be.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

std::string Element(const engine::XmlNode& node) { return "<" + node.Name() + ">"; }

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

[[noreturn]] void BadNumber(const engine::XmlNode& node, const std::string& name, const std::string& value,
                            const char* range)
{
    MissionAttribute::Fail(node, "attribute " + Quoted(name) + " = " + Quoted(value) +
                                     " is not a whole number in " + range);
}

const char* const kInt16Range = "-32768..32767";
const char* const kInt32Range = "-2147483648..2147483647";
} // namespace

std::optional<long long> MissionAttribute::ParseInteger(std::string_view text, long long minValue, long long maxValue)
{
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    long long value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars skips no blanks and takes no plus sign. Requiring end to equal last refuses
    // trailing text: " 42 " gives 42, while "42x", "4.0" and "+4" give nothing. A number too large
    // for long long comes back as an error and does not wrap.
    auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last) return std::nullopt;
    if (value < minValue || value > maxValue) return std::nullopt;
    return value;
}

std::optional<int> MissionAttribute::ParseInt16(std::string_view text)
{
    // 32767 passes and 32768 gives nullopt, so the narrowing cast below cannot lose anything.
    std::optional<long long> value = ParseInteger(text, Int16Min, Int16Max);
    if (!value) return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<int> MissionAttribute::ParseInt32(std::string_view text)
{
    std::optional<long long> value = ParseInteger(text, INT32_MIN, INT32_MAX);
    if (!value) return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<bool> MissionAttribute::ParseBool(std::string_view text)
{
    text = Trim(text);
    std::string lower;
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

// Every dash separates, so a minus sign does not survive: "-7--8" gives {"7", "8"}, and an empty
// text gives an empty list. Blanks stay in the pieces until a number parser trims them.
std::vector<std::string> MissionAttribute::SplitDash(std::string_view text)
{
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : text) {
        if (c == '-') {
            if (!piece.empty()) pieces.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!piece.empty()) pieces.push_back(piece);
    return pieces;
}

void MissionAttribute::Fail(const engine::XmlNode& node, const std::string& what)
{
    throw MissionFormatError(Element(node) + " " + what);
}

int MissionAttribute::Int16(const engine::XmlNode& node, const std::string& name)
{
    std::optional<std::string> text = node.Attribute(name);
    if (!text) Fail(node, "lacks required attribute " + Quoted(name));
    // Fail does not return, so text holds a value from here on; the same holds for value after
    // BadNumber.
    std::optional<int> value = ParseInt16(*text);
    if (!value) BadNumber(node, name, *text, kInt16Range);
    return *value;
}

int MissionAttribute::Int16Or(const engine::XmlNode& node, const std::string& name, int fallback)
{
    return node.HasAttribute(name) ? Int16(node, name) : fallback;
}

int MissionAttribute::Int32(const engine::XmlNode& node, const std::string& name, int low, int high)
{
    std::optional<std::string> text = node.Attribute(name);
    if (!text) Fail(node, "lacks required attribute " + Quoted(name));
    return Int32Piece(node, name, *text, low, high);
}

int MissionAttribute::Int32Or(const engine::XmlNode& node, const std::string& name, int fallback, int low, int high)
{
    return node.HasAttribute(name) ? Int32(node, name, low, high) : fallback;
}

bool MissionAttribute::BoolOr(const engine::XmlNode& node, const std::string& name, bool fallback)
{
    std::optional<std::string> text = node.Attribute(name);
    if (!text) return fallback;
    std::optional<bool> value = ParseBool(*text);
    // Numbers and other words, such as "1" or "yes", end here too.
    if (!value) Fail(node, "attribute " + Quoted(name) + " = " + Quoted(*text) + " is not true or false");
    return *value;
}

std::string MissionAttribute::Text(const engine::XmlNode& node, const std::string& name)
{
    std::optional<std::string> text = node.Attribute(name);
    if (!text) Fail(node, "lacks required attribute " + Quoted(name));
    return *text;
}

int MissionAttribute::FirstInt16(const engine::XmlNode& node, const std::string& meaning)
{
    std::optional<std::string> text = node.AttributeAt(0);
    if (!text) Fail(node, "lacks its first attribute (" + meaning + ")");
    std::optional<int> value = ParseInt16(*text);
    // The attribute exists at this point, so the message can carry its real name; when it is
    // absent, only meaning can describe it.
    if (!value) BadNumber(node, node.AttributeNameAt(0), *text, kInt16Range);
    return *value;
}

int MissionAttribute::Int16Piece(const engine::XmlNode& node, const std::string& name, const std::string& piece)
{
    std::optional<int> value = ParseInt16(piece);
    if (!value) BadNumber(node, name, piece, kInt16Range);
    return *value;
}

int MissionAttribute::Int32Piece(const engine::XmlNode& node, const std::string& name, const std::string& piece, int low,
                                 int high)
{
    std::optional<long long> value = ParseInteger(piece, low, high);
    if (!value) {
        // A narrower range is spelt from its own limits, such as "0..1000", so the message shows
        // the bound that was really applied. The string must outlive the BadNumber call, which
        // reads it through a plain pointer.
        const std::string range = low == INT32_MIN && high == INT32_MAX ? kInt32Range
                                                                        : std::to_string(low) + ".." + std::to_string(high);
        BadNumber(node, name, piece, range.c_str());
    }
    return static_cast<int>(*value);
}
