/*
 * Turns a UTF-8 string into a white ARGB surface, mixing a Latin and a CJK font. Render decodes
 * the text, groups it into tokens that each use one font, measures and wraps them into lines, then
 * draws each line on a shared baseline. Font opens the fonts on demand and keeps them by script,
 * weight and pixel size until the destructor closes them. The finished surface is not kept here,
 * so the caller has to free it.
 */
#include "engine/sdl/FontCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {
// The high bits of the first byte give the sequence length, and each following byte adds six bits:
// E2 82 AC has length 3 and becomes 2, then 0x82, then 0x20AC.
std::vector<char32_t> Decode(const std::string& s)
{
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // A stray continuation byte or a sequence cut off by the end of the string becomes U+FFFD,
        // and decoding resumes at the very next byte.
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            i++;
            continue;
        }
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k < len; k++) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

// The reverse of Decode: 0xE9 is below 0x800, so it is written as the two bytes C3 A9.
void Encode(char32_t cp, std::string& out)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Ideographs may break anywhere; other scripts break after spaces.
bool BreaksAround(char32_t cp)
{
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

// Closing marks that never start a line (after an ideograph they stay with it).
bool NoBreakBefore(char32_t cp)
{
    switch (cp) {
    case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0xFF01: case 0xFF1F: case 0xFF1A: case 0xFF1B:
    case 0x300D: case 0x300F: case 0x3011: case 0x300B: case 0x3009: case 0xFF09: case 0x2026:
    case ',': case '.': case '!': case '?': case ':': case ';': case ')':
        return true;
    default:
        return false;
    }
}

// The smallest piece that wrapping moves as a whole. The width stays 0 until Render measures the
// text in the token's font.
struct Token {
    std::string text;
    bool cjk = false;
    bool space = false;  // only whitespace
    bool alone = false;  // an ideograph: a break chance on both sides
    int width = 0;
};

struct Line {
    std::vector<Token> tokens;
    int width = 0;
};
} // namespace

FontCache::FontCache()
{
    // SDL_ttf may already be running for someone else; the flag records whether this object
    // started it, so the destructor does not shut it down under another user.
    if (TTF_WasInit() == 0) {
        if (TTF_Init() != 0) {
            Log::Error(std::string("Text unavailable: TTF_Init failed: ") + TTF_GetError());
            return;
        }
        ownsTtf_ = true;
    }
    ttfReady_ = true;
}

FontCache::~FontCache()
{
    // Fonts must be closed before TTF_Quit. Null entries are remembered open failures and have
    // nothing to close.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    fonts_.clear();
    if (ownsTtf_) TTF_Quit();
}

TTF_Font* FontCache::Font(bool cjk, bool bold, int pixelSize)
{
    const auto key = std::make_tuple(cjk, bold, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const char* path = cjk ? (bold ? kCjkBold : kCjkRegular) : (bold ? kLatinBold : kLatinRegular);
    TTF_Font* font = TTF_OpenFontIndex(path, pixelSize, cjk ? kCjkScIndex : 0);
    // Regular weight is better than no text at all.
    if (!font && bold) font = TTF_OpenFontIndex(cjk ? kCjkRegular : kLatinRegular, pixelSize, cjk ? kCjkScIndex : 0);
    // Each size has its own cache key, so without this flag a missing file would be logged again
    // for every new size.
    if (!font && !failed_[path]) {
        failed_[path] = true;
        Log::Error(std::string("Cannot open font ") + path + ": " + TTF_GetError());
    }
    // A failure is stored as null too, so the same request does not go back to the disk. A regular
    // font standing in for bold is stored under the bold key.
    fonts_[key] = font;
    return font;
}

SDL_Surface* FontCache::Render(const std::string& utf8, const TextStyle& style, float pixelScale)
{
    if (!ttfReady_ || utf8.empty()) return nullptr;
    const int px = std::max(1, static_cast<int>(std::lround(style.fontSize * pixelScale)));
    TTF_Font* latin = Font(false, style.bold, px);
    if (!latin) return nullptr;
    TTF_Font* cjkFont = nullptr;
    // Opened on first need, so text the Latin font covers does not load the CJK file.
    auto cjk = [&]() -> TTF_Font* {
        if (!cjkFont) cjkFont = Font(true, style.bold, px);
        return cjkFont;
    };

    // Paragraphs of tokens; a token never mixes fonts and never spans a break chance.
    std::vector<std::vector<Token>> paragraphs(1);
    for (char32_t cp : Decode(utf8)) {
        // Two newlines in a row leave an empty paragraph, which later becomes a blank line.
        // Dropping '\r' below makes CRLF count as one break.
        if (cp == '\n') {
            paragraphs.emplace_back();
            continue;
        }
        if (cp == '\r') continue;
        const bool space = cp == ' ' || cp == '\t' || cp == 0x3000;
        bool useCjk = false;
        // Latin is preferred; CJK is used when Latin lacks the glyph and CJK has it. If neither
        // has it, the character stays with Latin.
        if (!space && !TTF_GlyphIsProvided32(latin, cp) && cjk() && TTF_GlyphIsProvided32(cjk(), cp)) useCjk = true;
        auto& tokens = paragraphs.back();
        // A closing mark joins the ideograph before it, so wrapping cannot part them, provided
        // that token's font has the mark. "Go", a space, two ideographs and a full stop give four
        // tokens, the last holding ideograph and stop.
        if (NoBreakBefore(cp) && !tokens.empty() && tokens.back().alone &&
            TTF_GlyphIsProvided32(tokens.back().cjk ? cjk() : latin, cp)) {
            Encode(cp, tokens.back().text);
            continue;
        }
        const bool alone = BreaksAround(cp);
        const bool joins = !tokens.empty() && !alone && !tokens.back().alone && tokens.back().cjk == useCjk &&
                           tokens.back().space == space;
        if (!joins) tokens.push_back({"", useCjk, space, alone, 0});
        Encode(cp == '\t' ? U' ' : cp, tokens.back().text);
    }

    std::vector<Line> lines;
    // Token widths are in scaled pixels, so the wrap width is scaled as well; 0 turns wrapping
    // off.
    const int wrap = style.wrapWidth > 0 ? static_cast<int>(std::lround(style.wrapWidth * pixelScale)) : 0;
    for (auto& tokens : paragraphs) {
        std::erase_if(tokens, [](const Token& t) { return t.text.empty(); });
        Line line;
        for (Token& t : tokens) {
            int w = 0, h = 0;
            TTF_SizeUTF8(t.cjk ? cjk() : latin, t.text.c_str(), &w, &h);
            t.width = w;
            // With a wrap of 100, a word of 60, a space of 5 and a word of 50 reach 115, so the
            // space is removed and the second word starts a new line. A token wider than the wrap
            // is not split: it gets a line of its own.
            if (wrap > 0 && !line.tokens.empty() && !t.space && line.width + w > wrap) {
                while (!line.tokens.empty() && line.tokens.back().space) {
                    line.width -= line.tokens.back().width;
                    line.tokens.pop_back();
                }
                lines.push_back(std::move(line));
                // Moving a Line leaves its int width as it was, so the reset is needed for the
                // next line to count from 0.
                line = {};
            }
            if (t.space && line.tokens.empty() && !lines.empty() && wrap > 0) continue;
            line.width += w;
            line.tokens.push_back(t);
        }
        // Runs for empty paragraphs as well, which keeps blank lines. Spaces that end a paragraph
        // still count in its width.
        lines.push_back(std::move(line));
    }

    // SDL_ttf gives the descent as a negative number; it is negated so that ascent plus descent is
    // a height.
    const int latinAscent = TTF_FontAscent(latin), latinDescent = -TTF_FontDescent(latin);
    struct Metrics { int ascent, height; };
    std::vector<Metrics> metrics;
    int width = 0, height = 0;
    for (const Line& line : lines) {
        int ascent = latinAscent, descent = latinDescent;
        for (const Token& t : line.tokens)
            if (t.cjk && cjk()) {
                ascent = std::max(ascent, TTF_FontAscent(cjk()));
                descent = std::max(descent, -TTF_FontDescent(cjk()));
            }
        // With Latin 20 + 5, CJK 24 + 7 and a line skip of 28, a Latin line is 28 high and one
        // holding CJK text is 31.
        const int h = std::max(ascent + descent, TTF_FontLineSkip(latin));
        metrics.push_back({ascent, h});
        width = std::max(width, line.width);
        height += h;
    }
    if (width <= 0 || height <= 0) return nullptr;

    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, 0);
    const SDL_Color white{255, 255, 255, 255};
    int y = 0;
    for (std::size_t li = 0; li < lines.size(); li++) {
        const Line& line = lines[li];
        // Lines are aligned within the widest line, not the wrap width: for widths 100 and 60, the
        // shorter starts at 20 when centred and at 40 when right-aligned.
        int x = style.align == TextAlign::Left ? 0 : style.align == TextAlign::Center ? (width - line.width) / 2 : width - line.width;
        // Consecutive tokens of one font render as one run so kerning holds inside it.
        std::size_t i = 0;
        while (i < line.tokens.size()) {
            const bool runCjk = line.tokens[i].cjk;
            std::string run;
            int runWidth = 0;
            while (i < line.tokens.size() && line.tokens[i].cjk == runCjk) {
                run += line.tokens[i].text;
                runWidth += line.tokens[i].width;
                i++;
            }
            TTF_Font* font = runCjk && cjk() ? cjk() : latin;
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, run.c_str(), white)) {
                // Copies colour and alpha as they are; blending onto the transparent surface would
                // darken the soft glyph edges.
                SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
                // Puts both fonts on one baseline: in a line with ascent 24, a font with ascent 20
                // is drawn 4 pixels lower.
                SDL_Rect dst{x, y + metrics[li].ascent - TTF_FontAscent(font), s->w, s->h};
                SDL_BlitSurface(s, nullptr, out, &dst);
                SDL_FreeSurface(s);
            }
            // Advances by the measured widths, the same ones the alignment used, even if the run
            // could not be rendered.
            x += runWidth;
        }
        y += metrics[li].height;
    }
    return out;
}

} // namespace engine
