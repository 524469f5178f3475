/*
 * Converts attributes of one XML element, by zero-based position, to text or whole numbers; the
 * first failure clears ok_ for good, so a record is judged once, after all its fields are read.
 */
#include "town/TownTableReader.h"

#include <charconv>

#include "engine/Log.h"

TownTableReader::TownTableReader(const engine::XmlNode& row, std::string source)
    : row_(row), source_(std::move(source))
{
}

std::optional<engine::XmlNode> TownTableReader::LoadRoot(const std::string& resourcePath)
{
    engine::XmlDocument doc;
    if (!doc.LoadResource(resourcePath)) {
        engine::Log::Error(resourcePath + ": " + doc.Error());
        return std::nullopt;
    }
    return doc.Root();
}

std::string TownTableReader::Text(int position)
{
    std::optional<std::string> v = row_.AttributeAt(position);
    if (!v) {
        if (ok_) engine::Log::Error(source_ + ": <" + row_.Name() + "> has no attribute " + std::to_string(position + 1));
        ok_ = false;
        return {};
    }
    return *v;
}

int TownTableReader::Int(int position)
{
    const std::string text = Text(position);
    int value = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    // Testing ok_ first keeps a missing attribute from being logged a second time as a bad number.
    // Comparing p with end refuses trailing characters: "12a" fails although from_chars read 12.
    if (ok_ && (ec != std::errc() || p != end)) {
        engine::Log::Error(source_ + ": <" + row_.Name() + "> attribute " + std::to_string(position + 1) +
                           " is not a whole number: \"" + text + "\"");
        ok_ = false;
    }
    return ok_ ? value : 0;
}
