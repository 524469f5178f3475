#pragma once
// Which writing a text uses, for the checks that a player reads only their own language:
// Han characters and CJK punctuation for Chinese, Latin letters with diacritics (and the
// combining marks) for Vietnamese. Plain ASCII, digits and shared signs belong to all.
#include <cstdint>
#include <string>
#include <vector>

inline std::vector<std::uint32_t> CodePoints(const std::string& text)
{
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        std::uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1Fu) : n == 3 ? (c & 0x0Fu) : (c & 0x07u);
        for (std::size_t k = 1; k < n && i + k < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        out.push_back(cp);
        i += n;
    }
    return out;
}

inline bool IsChineseCharacter(std::uint32_t cp)
{
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

inline bool IsVietnameseLetter(std::uint32_t cp)
{
    return (cp >= 0x00C0 && cp <= 0x024F && cp != 0x00D7 && cp != 0x00F7) || (cp >= 0x0300 && cp <= 0x036F) ||
           (cp >= 0x1E00 && cp <= 0x1EFF);
}

inline bool HasChinese(const std::string& text)
{
    for (std::uint32_t cp : CodePoints(text))
        if (IsChineseCharacter(cp)) return true;
    return false;
}

inline bool HasVietnamese(const std::string& text)
{
    for (std::uint32_t cp : CodePoints(text))
        if (IsVietnameseLetter(cp)) return true;
    return false;
}
