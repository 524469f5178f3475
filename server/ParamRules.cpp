/*
 * Checks raw query text against fixed limits and turns it into numbers, id lists and mission
 * entries. Each check stops at the first problem and returns it as text. The list checks clear out
 * and fill it as they go, so after a problem it may hold part of the input and must not be used.
 * No state is kept between calls.
 */
#include "server/ParamRules.h"

#include "server/ScoreBounds.h"

#include <array>
#include <charconv>
#include <string_view>

namespace server {

namespace {

bool ValidUtf8NoControls(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7f) return false;
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra = (c & 0xe0) == 0xc0 ? 1 : (c & 0xf0) == 0xe0 ? 2 : (c & 0xf8) == 0xf0 ? 3 : -1;
        if (extra < 0) return false;
        // Keeps the payload bits of the lead byte: 5, 4 or 3 of them for one, two or three
        // following bytes. For c3 a9 that leaves 3, and the next byte makes it 3 * 64 + 41 = 233.
        unsigned cp = c & (0x3f >> extra);
        for (int k = 1; k <= extra; ++k) {
            if (i + size_t(k) >= s.size()) return false;
            unsigned char cc = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((cc & 0xc0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3f);
        }
        // Overlong forms, surrogates and C1 controls are refused.
        if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10ffff)) ||
            (cp >= 0xd800 && cp <= 0xdfff) || (cp >= 0x80 && cp < 0xa0))
            return false;
        i += size_t(extra) + 1;
    }
    return true;
}

bool ParseLong(const std::string& s, long long* out) {
    // The largest long long has 19 digits, and from_chars reports a 19-digit number beyond it as
    // an error. It takes a minus but no plus or leading space. On "12x" out is already 12 when
    // this returns false, so callers must ignore it.
    if (s.empty() || s.size() > 19) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Keeps empty parts: "a,,b" gives three and an empty text gives one empty part, so the callers
// decide what an empty part means.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t end = s.find(sep, start);
        parts.push_back(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

// Non-empty, not too long, letters, digits and '_' only.
bool IdChars(std::string_view id) {
    if (id.empty() || id.size() > ParamRules::kMaxIdBytes) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_')) return false;
    return true;
}

} // namespace

std::string ParamRules::CheckId(const std::string& name, const std::string& value) {
    if (value.empty()) return name + " is missing";
    if (value.size() > kMaxIdBytes) return name + " is longer than " + std::to_string(kMaxIdBytes) + " characters";
    if (!IdChars(value)) return name + " may hold only letters, digits and '_'";
    return {};
}

std::string ParamRules::CheckText(const std::string& name, const std::string& value, size_t max) {
    if (value.size() > max) return name + " is longer than " + std::to_string(max) + " bytes";
    if (!ValidUtf8NoControls(value)) return name + " is not valid UTF-8 text";
    return {};
}

std::string ParamRules::CheckInt(const std::string& name, const std::string& value, long long min, long long max,
                                 long long* out) {
    // Parsed into a local so that out stays untouched when the value is refused.
    long long v = 0;
    if (!ParseLong(value, &v)) return name + " is not a whole number";
    if (v < min || v > max) return name + " must be between " + std::to_string(min) + " and " + std::to_string(max);
    *out = v;
    return {};
}

std::string ParamRules::CheckIdList(const std::string& name, const std::string& value, std::vector<std::string>* out) {
    out->clear();
    // 200 ids of 64 bytes with a comma each come to 13000 bytes; this caps the work before any
    // splitting.
    if (value.size() > kMaxIds * (kMaxIdBytes + 1)) return name + " is too long";
    // Duplicates are found in a small open-addressed table of indices into out: a ranking
    // read splits a hundred ids, and a set of strings would allocate for each.
    constexpr size_t kSlots = 512;  // a power of two, over twice kMaxIds + 1
    static_assert(kSlots > 2 * (kMaxIds + 1));
    std::array<short, kSlots> slots;
    slots.fill(-1);
    std::string_view rest = value;
    while (!rest.empty()) {
        size_t comma = rest.find(',');
        std::string_view id = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        // Lets "a,b," and "a,,b" both give a and b; an empty list passes too.
        if (id.empty()) continue;
        if (!IdChars(id)) return CheckId(name + " entry", std::string(id));
        size_t h = 14695981039346656037ull;
        for (char c : id) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        // Probing starts at the low nine bits of the hash and steps to the next slot, wrapping at
        // the end, until it meets the same id or a free slot. At most 201 of the 512 slots are
        // ever filled, so there is always a free one to stop at.
        size_t slot = h & (kSlots - 1);
        while (slots[slot] >= 0 && (*out)[size_t(slots[slot])] != id) slot = (slot + 1) & (kSlots - 1);
        if (slots[slot] >= 0) continue;
        slots[slot] = short(out->size());
        out->emplace_back(id);
        // Tested after duplicates are dropped, so 300 copies of one short id count once.
        if (out->size() > kMaxIds) return name + " holds more than " + std::to_string(kMaxIds) + " ids";
    }
    return {};
}

std::string ParamRules::CheckAchievement(const std::string& value) {
    if (value.size() > kMaxAchievementBytes)
        return "achievement is longer than " + std::to_string(kMaxAchievementBytes) + " bytes";
    for (char c : value)
        if (!((c >= '0' && c <= '9') || c == '-' || c == ','))
            return "achievement may hold only digits, '-' and ','";
    return {};
}

std::string ParamRules::CheckMissionData(const std::string& value, const ScoreBounds& bounds,
                                         std::vector<MissionEntry>* out) {
    out->clear();
    if (value.size() > kMaxMissionDataBytes)
        return "mission_data is longer than " + std::to_string(kMaxMissionDataBytes) + " bytes";
    for (const auto& entry : Split(value, ',')) {
        if (entry.empty()) continue;
        auto fields = Split(entry, '-');
        long long m = 0, score = 0, stars = 0, open = 0;
        // "5-1200-3-1" is mission 5, score 1200, 3 stars, opened. A minus sign cannot get through:
        // "5--1-3-1" splits into five fields.
        if (fields.size() != 4 || !ParseLong(fields[0], &m) || !ParseLong(fields[1], &score) ||
            !ParseLong(fields[2], &stars) || !ParseLong(fields[3], &open))
            return "mission_data entry '" + entry.substr(0, 40) + "' is not mission-score-stars-open";
        if (m < 1 || m > ScoreBounds::kMaxMission) return "mission_data: mission must be between 1 and 100";
        if (stars < 0 || stars > 3) return "mission_data: stars must be between 0 and 3";
        if (open != 0 && open != 1) return "mission_data: open must be 0 or 1";
        if (score < 0 || score > bounds.Bound(int(m)))
            return "mission_data: score of mission " + std::to_string(m) + " is out of range";
        // A mission named twice is kept twice and counts twice towards the limit.
        out->push_back({int(m), score, int(stars), int(open)});
        if (out->size() > size_t(ScoreBounds::kMaxMission)) return "mission_data holds more than 100 entries";
    }
    return {};
}

} // namespace server
