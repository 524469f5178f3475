// fontgen: renders the game's bitmap fonts from Noto Sans into PNG atlases with their
// glyph tables, and writes the tables as C++ so the game carries them compiled in.
//   fontgen [--data DIR] [--out-cpp FILE]
// Run it by hand after changing a look or a Chinese text the bitmap fonts draw (the
// factory's text files): every Chinese character of those files gets a glyph, from Noto
// Sans CJK SC, after the fixed Latin and Vietnamese set. Its outputs are committed.
#include <algorithm>
#include <set>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace fs = std::filesystem;

namespace {

struct Rgba {
    std::uint8_t r, g, b, a;
};

// An RGBA picture in plain memory; SDL is only used to rasterise and to save.
struct Bitmap {
    int w = 0, h = 0;
    std::vector<Rgba> px;
    Bitmap() = default;
    Bitmap(int width, int height) : w(width), h(height), px(static_cast<std::size_t>(width * height), Rgba{0, 0, 0, 0}) {}
    Rgba& at(int x, int y) { return px[static_cast<std::size_t>(y * w + x)]; }
    const Rgba& at(int x, int y) const { return px[static_cast<std::size_t>(y * w + x)]; }
};

// A row of the table that the game's scenes rely on; fontgen places it exactly.
struct Pinned {
    int x, y, w, h, yoffset, xadvance;
    const char* character;
};

struct Look {
    const char* name;        // picture and table name under data/Fonts
    const char* tableName;   // member of BitmapFontTables
    const char* fontFile;
    bool fauxBold;           // a heavier cut than the file has
    Rgba fillTop, fillBottom;
    int outline;             // pixels, 0 for none
    Rgba outlineColor;
    int atlasWidth;
    std::vector<Pinned> pinned;  // "A" first: it sets the size and proportions
};

const char* const kNotoRegular = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
const char* const kNotoBold = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";
const char* const kCjkRegular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
const char* const kCjkBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
constexpr int kCjkScIndex = 2;  // face "Noto Sans CJK SC" in the collection

// The bitmap fonts draw the factory's texts (names, captions, time words); their files
// are where the Chinese characters to cut come from.
const char* const kTextFolder = "Factory/XMLFile";

const std::vector<Look>& Looks()
{
    static const std::vector<Look> looks = {
        {"HelpFont", "helpFont", kNotoRegular, false, {90, 58, 30, 255}, {70, 42, 20, 255}, 0, {0, 0, 0, 0}, 512,
         {{140, 0, 19, 33, 49, 20, "A"}, {343, 324, 8, 29, 52, 9, "1"}, {305, 124, 10, 5, 67, 11, "-"}}},
        {"MoneyFont", "moneyFont", kNotoBold, false, {255, 232, 120, 255}, {242, 160, 32, 255}, 2, {90, 58, 30, 255}, 512,
         {{79, 322, 25, 25, 35, 22, "A"}, {342, 317, 16, 25, 35, 13, "1"}, {31, 58, 14, 11, 43, 11, "-"}}},
        {"New1Font", "new1Font", kNotoBold, false, {255, 255, 255, 255}, {255, 240, 196, 255}, 3, {90, 58, 30, 255}, 640,
         {{73, 229, 33, 47, 14, 28, "A"}, {548, 234, 22, 44, 16, 17, "1"}, {362, 201, 21, 15, 35, 16, "-"}}},
        {"New2Font", "new2Font", kNotoBold, false, {84, 52, 24, 255}, {64, 38, 16, 255}, 0, {0, 0, 0, 0}, 512,
         {{61, 86, 18, 22, 38, 19, "A"}, {280, 77, 7, 22, 38, 8, "1"}, {0, 292, 9, 3, 50, 10, "-"}}},
        {"New3Font", "new3Font", kNotoBold, false, {255, 255, 255, 255}, {255, 226, 150, 255}, 2, {122, 62, 16, 255}, 512,
         {{52, 273, 24, 31, 30, 20, "A"}, {358, 235, 16, 28, 32, 12, "1"}, {52, 394, 15, 10, 44, 11, "-"}}},
        {"SocialFont", "socialFont", kNotoBold, true, {255, 255, 255, 255}, {220, 236, 255, 255}, 2, {38, 78, 140, 255}, 512,
         {{36, 416, 35, 33, 27, 31, "A"}, {457, 0, 21, 34, 26, 17, "1"}, {74, 153, 19, 15, 38, 15, "-"}}},
        {"Social2Font", "social2Font", kNotoBold, false, {255, 255, 255, 255}, {232, 240, 255, 255}, 1, {38, 78, 140, 255}, 512,
         {{40, 183, 19, 18, 42, 20, "A"}, {250, 241, 10, 18, 42, 11, "1"}, {24, 44, 8, 5, 50, 9, "-"}}},
    };
    return looks;
}

std::vector<std::string> SplitUtf8(const std::string& s)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

std::uint32_t CodePoint(const std::string& ch)
{
    const auto* u = reinterpret_cast<const unsigned char*>(ch.data());
    if (ch.size() == 1) return u[0];
    if (ch.size() == 2) return ((u[0] & 0x1Fu) << 6) | (u[1] & 0x3Fu);
    if (ch.size() == 3) return ((u[0] & 0x0Fu) << 12) | ((u[1] & 0x3Fu) << 6) | (u[2] & 0x3Fu);
    return ((u[0] & 0x07u) << 18) | ((u[1] & 0x3Fu) << 12) | ((u[2] & 0x3Fu) << 6) | (u[3] & 0x3Fu);
}

// The general fonts' character set, in table order.
std::vector<std::string> GeneralCharacters()
{
    const std::string upper =
        "AÁÀẢÃẠĂẮẰẲẴẶÂẤẦẨẪẬEÉÈẺẼẸÊẾỀỂỄỆIÍÌỈĨỊOÓÒỎÕỌÔỐỒỔỖỘƠỚỜỞỠỢYÝỲỶỸỴUÚÙỦŨỤƯỨỪỬỮỰ"
        "BCDĐFGHJKLMNPQRSTVWXZ";
    const std::string lower =
        "aáàảãạăắằẳẵặâấầẩẫậeéèẻẽẹêếềểễệiíìỉĩịoóòỏõọôốồổỗộơớờởỡợyýỳỷỹỵuúùủũụưứừửữự"
        "bcdđfghjklmnpqrstvwxz";
    std::vector<std::string> out = SplitUtf8(upper);
    for (auto& c : SplitUtf8(lower)) out.push_back(c);
    for (auto& c : SplitUtf8("0123456789!?,.:;\"'$%&()-+=/|\\~@^*")) out.push_back(c);
    return out;
}

bool IsChinese(std::uint32_t cp)
{
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

// Every Chinese character of the text files, in code-point order so a run is repeatable.
std::vector<std::string> ChineseCharacters(const fs::path& textDir)
{
    std::set<std::pair<std::uint32_t, std::string>> found;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(textDir))
        if (entry.path().extension() == ".xml") files.push_back(entry.path());
    if (files.empty()) {
        std::fprintf(stderr, "fontgen: no text files in %s\n", textDir.c_str());
        std::exit(1);
    }
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        for (const std::string& ch : SplitUtf8(text.str()))
            if (IsChinese(CodePoint(ch))) found.insert({CodePoint(ch), ch});
    }
    std::vector<std::string> out;
    for (const auto& [cp, ch] : found) out.push_back(ch);
    return out;
}

// The machine caption's subset of the social font.
std::vector<std::string> CaptionCharacters()
{
    return SplitUtf8("AEIOYUBCDFGHJKLMNPQRSTVWXZaeioyubcdfghjklmnpqrstvwxz0123456789!?,.:;'$%&()-+=/|~@^*");
}

Bitmap FromSurface(SDL_Surface* s)
{
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    Bitmap b(c->w, c->h);
    for (int y = 0; y < c->h; y++)
        for (int x = 0; x < c->w; x++) {
            const auto* p = static_cast<const std::uint8_t*>(c->pixels) + y * c->pitch + x * 4;
            b.at(x, y) = {p[0], p[1], p[2], p[3]};
        }
    SDL_FreeSurface(c);
    return b;
}

// Source-over of src onto dst at (ox, oy).
void Over(Bitmap& dst, const Bitmap& src, int ox, int oy)
{
    for (int y = 0; y < src.h; y++)
        for (int x = 0; x < src.w; x++) {
            const int dx = x + ox, dy = y + oy;
            if (dx < 0 || dy < 0 || dx >= dst.w || dy >= dst.h) continue;
            const Rgba s = src.at(x, y);
            Rgba& d = dst.at(dx, dy);
            const float sa = s.a / 255.f, da = d.a / 255.f;
            const float oa = sa + da * (1 - sa);
            if (oa <= 0) continue;
            auto mix = [&](std::uint8_t sc, std::uint8_t dc) {
                return static_cast<std::uint8_t>(std::lround((sc * sa + dc * da * (1 - sa)) / oa));
            };
            d = {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), static_cast<std::uint8_t>(std::lround(oa * 255))};
        }
}

// Bilinear resampling on premultiplied colour so edges do not darken.
Bitmap Resize(const Bitmap& src, int w, int h)
{
    Bitmap out(w, h);
    if (src.w == 0 || src.h == 0) return out;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const float fx = std::clamp((x + 0.5f) * src.w / w - 0.5f, 0.f, src.w - 1.f);
            const float fy = std::clamp((y + 0.5f) * src.h / h - 0.5f, 0.f, src.h - 1.f);
            const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
            const int x1 = std::min(x0 + 1, src.w - 1), y1 = std::min(y0 + 1, src.h - 1);
            const float tx = fx - x0, ty = fy - y0;
            float acc[4] = {0, 0, 0, 0};
            const std::pair<const Rgba*, float> taps[4] = {{&src.at(x0, y0), (1 - tx) * (1 - ty)},
                                                           {&src.at(x1, y0), tx * (1 - ty)},
                                                           {&src.at(x0, y1), (1 - tx) * ty},
                                                           {&src.at(x1, y1), tx * ty}};
            for (const auto& [p, wgt] : taps) {
                const float a = p->a / 255.f * wgt;
                acc[0] += p->r * a;
                acc[1] += p->g * a;
                acc[2] += p->b * a;
                acc[3] += a;
            }
            if (acc[3] <= 0) continue;
            auto c = [&](float v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v / acc[3]), 0L, 255L)); };
            out.at(x, y) = {c(acc[0]), c(acc[1]), c(acc[2]), static_cast<std::uint8_t>(std::lround(acc[3] * 255))};
        }
    return out;
}

struct Rendered {
    Bitmap ink;   // trimmed to the visible pixels
    int top = 0;  // rows from the top of the full glyph cell to the first visible row
    int advance = 0;
};

// One glyph with its outline, trimmed; the cell's top is the font's ascent line.
Rendered RenderGlyph(TTF_Font* font, const Look& look, std::uint32_t cp)
{
    TTF_SetFontOutline(font, 0);
    SDL_Surface* fillSurface = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
    if (!fillSurface) {
        std::fprintf(stderr, "fontgen: no glyph U+%04X: %s\n", cp, TTF_GetError());
        std::exit(1);
    }
    Bitmap fill = FromSurface(fillSurface);
    SDL_FreeSurface(fillSurface);
    // The fill runs from one colour at the ascent line to another at the baseline.
    const int ascent = TTF_FontAscent(font);
    for (int y = 0; y < fill.h; y++) {
        const float t = std::clamp(static_cast<float>(y) / std::max(1, ascent), 0.f, 1.f);
        const Rgba c{static_cast<std::uint8_t>(std::lround(look.fillTop.r + (look.fillBottom.r - look.fillTop.r) * t)),
                     static_cast<std::uint8_t>(std::lround(look.fillTop.g + (look.fillBottom.g - look.fillTop.g) * t)),
                     static_cast<std::uint8_t>(std::lround(look.fillTop.b + (look.fillBottom.b - look.fillTop.b) * t)), 255};
        for (int x = 0; x < fill.w; x++) {
            Rgba& p = fill.at(x, y);
            p = {c.r, c.g, c.b, static_cast<std::uint8_t>(p.a * look.fillTop.a / 255)};
        }
    }
    Bitmap cell;
    if (look.outline > 0) {
        TTF_SetFontOutline(font, look.outline);
        SDL_Color oc{look.outlineColor.r, look.outlineColor.g, look.outlineColor.b, look.outlineColor.a};
        SDL_Surface* o = TTF_RenderGlyph32_Blended(font, cp, oc);
        TTF_SetFontOutline(font, 0);
        cell = FromSurface(o);
        SDL_FreeSurface(o);
        Over(cell, fill, look.outline, look.outline);
    } else {
        cell = fill;
    }
    int minx = cell.w, miny = cell.h, maxx = -1, maxy = -1;
    for (int y = 0; y < cell.h; y++)
        for (int x = 0; x < cell.w; x++)
            if (cell.at(x, y).a > 8) {
                minx = std::min(minx, x);
                maxx = std::max(maxx, x);
                miny = std::min(miny, y);
                maxy = std::max(maxy, y);
            }
    Rendered r;
    if (maxx < 0) return r;
    r.ink = Bitmap(maxx - minx + 1, maxy - miny + 1);
    for (int y = miny; y <= maxy; y++)
        for (int x = minx; x <= maxx; x++) r.ink.at(x - minx, y - miny) = cell.at(x, y);
    r.top = miny - look.outline;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, adv = 0;
    TTF_GlyphMetrics32(font, cp, &minX, &maxX, &minY, &maxY, &adv);
    r.advance = adv;
    return r;
}

struct Glyph {
    std::string character;
    Bitmap ink;
    int x = 0, y = 0, yoffset = 0, xadvance = 0;
    bool pinned = false;
};

bool Overlaps(int x, int y, int w, int h, const Glyph& g, int pad)
{
    return x < g.x + g.ink.w + pad && g.x < x + w + pad && y < g.y + g.ink.h + pad && g.y < y + h + pad;
}

// Shelves in table order, stepping around the pinned rows.
int Pack(std::vector<Glyph>& glyphs, int width)
{
    constexpr int pad = 2;
    std::vector<const Glyph*> pinned;
    int height = 0;
    for (const Glyph& g : glyphs)
        if (g.pinned) {
            pinned.push_back(&g);
            height = std::max(height, g.y + g.ink.h);
        }
    int x = 0, y = 0, shelf = 0;
    for (Glyph& g : glyphs) {
        if (g.pinned) continue;
        for (;;) {
            if (x + g.ink.w > width) {
                x = 0;
                y += shelf + pad;
                shelf = 0;
            }
            const Glyph* hit = nullptr;
            for (const Glyph* p : pinned)
                if (Overlaps(x, y, g.ink.w, g.ink.h, *p, pad)) hit = p;
            if (!hit) break;
            x = hit->x + hit->ink.w + pad;
        }
        g.x = x;
        g.y = y;
        x += g.ink.w + pad;
        shelf = std::max(shelf, g.ink.h);
        height = std::max(height, y + g.ink.h);
    }
    return height;
}

bool SavePng(const Bitmap& b, const fs::path& file)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, b.w, b.h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < b.h; y++)
        for (int x = 0; x < b.w; x++) {
            auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            const Rgba c = b.at(x, y);
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    const bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) std::fprintf(stderr, "fontgen: cannot write %s: %s\n", file.c_str(), IMG_GetError());
    return ok;
}

std::string Line(const Glyph& g)
{
    std::ostringstream s;
    s << g.x << ' ' << g.y << ' ' << g.ink.w << ' ' << g.ink.h << ' ' << g.yoffset << ' ' << g.xadvance << ' ' << g.character;
    return s.str();
}

std::string CppString(const std::string& s)
{
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Renders one look; returns its table lines in character order.
std::vector<Glyph> BuildLook(const Look& look, const fs::path& fontsDir, const std::vector<std::string>& chinese)
{
    // The size whose "A" is as tall as the pinned one.
    const Pinned& a = look.pinned.front();
    int bestSize = 0, bestDiff = 1 << 30;
    for (int size = 8; size <= 120; size++) {
        TTF_Font* f = TTF_OpenFont(look.fontFile, size);
        if (!f) {
            std::fprintf(stderr, "fontgen: %s: %s\n", look.fontFile, TTF_GetError());
            std::exit(1);
        }
        if (look.fauxBold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
        const int diff = std::abs(RenderGlyph(f, look, 'A').ink.h - a.h);
        TTF_CloseFont(f);
        if (diff < bestDiff) {
            bestDiff = diff;
            bestSize = size;
        }
    }
    TTF_Font* font = TTF_OpenFont(look.fontFile, bestSize);
    if (look.fauxBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    const Rendered ra = RenderGlyph(font, look, 'A');
    // Proportions and line offset follow the pinned "A" so the whole font agrees with it.
    const float squeeze = static_cast<float>(a.w) / std::max(1, ra.ink.w);
    const int shift = a.yoffset - ra.top;

    // Chinese glyphs come from the CJK face at the same pixel size, moved so both faces
    // share one baseline (the cells start at each face's own ascent line).
    const bool bold = std::string(look.fontFile) == kNotoBold;
    TTF_Font* cjk = TTF_OpenFontIndex(bold ? kCjkBold : kCjkRegular, bestSize, kCjkScIndex);
    if (!cjk) {
        std::fprintf(stderr, "fontgen: %s: %s\n", bold ? kCjkBold : kCjkRegular, TTF_GetError());
        std::exit(1);
    }
    if (look.fauxBold) TTF_SetFontStyle(cjk, TTF_STYLE_BOLD);
    TTF_SetFontHinting(cjk, TTF_HINTING_LIGHT);
    const int baselineShift = TTF_FontAscent(font) - TTF_FontAscent(cjk);

    std::vector<std::string> characters = GeneralCharacters();
    const std::size_t firstChinese = characters.size();
    characters.insert(characters.end(), chinese.begin(), chinese.end());

    std::vector<Glyph> glyphs;
    for (std::size_t index = 0; index < characters.size(); ++index) {
        const std::string& ch = characters[index];
        const bool isChinese = index >= firstChinese;
        const Rendered r = RenderGlyph(isChinese ? cjk : font, look, CodePoint(ch));
        Glyph g;
        g.character = ch;
        auto pin = std::find_if(look.pinned.begin(), look.pinned.end(), [&](const Pinned& p) { return ch == p.character; });
        if (pin != look.pinned.end()) {
            g.pinned = true;
            g.ink = Resize(r.ink, pin->w, pin->h);
            g.x = pin->x;
            g.y = pin->y;
            g.yoffset = pin->yoffset;
            g.xadvance = pin->xadvance;
        } else {
            g.ink = Resize(r.ink, std::max(1, static_cast<int>(std::lround(r.ink.w * squeeze))), r.ink.h);
            g.yoffset = r.top + shift + (isChinese ? baselineShift : 0);
            g.xadvance = std::max(1, static_cast<int>(std::lround(r.advance * squeeze)));
        }
        glyphs.push_back(std::move(g));
    }
    TTF_CloseFont(cjk);
    TTF_CloseFont(font);

    const int height = Pack(glyphs, look.atlasWidth);
    Bitmap atlas(look.atlasWidth, height);
    for (const Glyph& g : glyphs) {
        if (g.x + g.ink.w > atlas.w || g.y + g.ink.h > atlas.h) {
            std::fprintf(stderr, "fontgen: %s: glyph %s outside the atlas\n", look.name, g.character.c_str());
            std::exit(1);
        }
        for (int y = 0; y < g.ink.h; y++)
            for (int x = 0; x < g.ink.w; x++) atlas.at(g.x + x, g.y + y) = g.ink.at(x, y);
    }
    if (!SavePng(atlas, fontsDir / (std::string(look.name) + ".png"))) std::exit(1);
    std::ofstream table(fontsDir / (std::string(look.name) + ".txt"));
    for (const Glyph& g : glyphs) table << Line(g) << '\n';
    std::printf("fontgen: %s %dx%d at %d px\n", look.name, look.atlasWidth, height, bestSize);
    return glyphs;
}

} // namespace

int main(int argc, char** argv)
{
    fs::path data = fs::path(TILLMART_SOURCE_DIR) / "data";
    fs::path cpp = fs::path(TILLMART_SOURCE_DIR) / "presentation" / "BitmapFontTables.cpp";
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        if (arg == "--data" && i + 1 < argc) data = argv[++i];
        else if (arg == "--out-cpp" && i + 1 < argc) cpp = argv[++i];
        else {
            std::fprintf(stderr, "usage: fontgen [--data DIR] [--out-cpp FILE]\n");
            return 2;
        }
    }
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "fontgen: %s\n", TTF_GetError());
        return 1;
    }
    const fs::path fontsDir = data / "Fonts";
    fs::create_directories(fontsDir);
    std::ofstream(fontsDir / "README.md")
        << "Bitmap fonts: atlases and their glyph tables (generated by tools/fontgen).\n";

    const std::vector<std::string> chinese = ChineseCharacters(data / kTextFolder);
    std::printf("fontgen: %zu Chinese characters from %s\n", chinese.size(), kTextFolder);

    std::ostringstream out;
    out << "// Generated by tools/fontgen from the atlases in data/Fonts; do not edit by hand.\n"
           "#include \"presentation/BitmapFontTables.h\"\n";
    auto emit = [&](const char* member, int count, const std::vector<std::string>& lines) {
        out << "\nnamespace {\nconstexpr std::string_view " << member << "Lines[" << count << "] = {\n";
        for (const std::string& l : lines) out << "    " << CppString(l) << ",\n";
        out << "};\n} // namespace\nconst std::span<const std::string_view> BitmapFontTables::" << member << " = "
            << member << "Lines;\n";
    };
    for (const Look& look : Looks()) {
        const std::vector<Glyph> glyphs = BuildLook(look, fontsDir, chinese);
        std::vector<std::string> lines;
        for (const Glyph& g : glyphs) lines.push_back(Line(g));
        emit(look.tableName, static_cast<int>(lines.size()), lines);
        if (std::string(look.name) == "SocialFont") {
            // The caption table reuses the social font's rows for its own characters.
            std::vector<std::string> captionCharacters = CaptionCharacters();
            captionCharacters.insert(captionCharacters.end(), chinese.begin(), chinese.end());
            std::vector<std::string> caption;
            for (const std::string& ch : captionCharacters)
                for (const Glyph& g : glyphs)
                    if (g.character == ch) caption.push_back(Line(g));
            std::ofstream table(fontsDir / "MachineCaption.txt");
            for (const std::string& l : caption) table << l << '\n';
            emit("machineCaption", static_cast<int>(caption.size()), caption);
        }
    }
    std::ofstream file(cpp);
    file << out.str();
    TTF_Quit();
    return file ? 0 : 1;
}
