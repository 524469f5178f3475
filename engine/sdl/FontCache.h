#pragma once
// TrueType fonts by face and size, and text layout into a white surface: one font per
// run of characters (Noto Sans for Latin and Vietnamese, Noto Sans CJK SC where Noto
// Sans has no glyph), word wrap and per-line alignment.
#include <map>
#include <string>
#include <tuple>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/Renderer.h"

namespace engine {

class FontCache {
public:
    static constexpr const char* kLatinRegular = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
    static constexpr const char* kLatinBold = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";
    static constexpr const char* kCjkRegular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    static constexpr const char* kCjkBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
    static constexpr int kCjkScIndex = 2;  // face "Noto Sans CJK SC" in the collection

    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    bool ok() const { return ttfReady_; }
    // A new surface (ARGB, white on transparent), or null for empty text or no font.
    SDL_Surface* Render(const std::string& utf8, const TextStyle& style, float pixelScale);

private:
    TTF_Font* Font(bool cjk, bool bold, int pixelSize);
    bool ttfReady_ = false;
    bool ownsTtf_ = false;
    std::map<std::tuple<bool, bool, int>, TTF_Font*> fonts_;
    std::map<std::string, bool> failed_;
};

} // namespace engine
