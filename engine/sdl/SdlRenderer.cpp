#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include <SDL_image.h>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/sdl/FontCache.h"
#include "engine/sdl/SoftwareBlit.h"

namespace engine {
namespace {
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255)); }

std::string TextKey(const std::string& text, const TextStyle& s, float scale)
{
    std::string key = std::to_string(s.fontSize) + (s.bold ? "b" : "r") + std::to_string(s.wrapWidth) + "a" +
                      std::to_string(static_cast<int>(s.align)) + "x" + std::to_string(static_cast<int>(scale * 100)) + "|";
    return key + text;
}

bool DirectFormat(std::uint32_t format) { return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_ABGR8888; }
} // namespace

SdlRenderer::SdlRenderer() : fonts_(std::make_unique<FontCache>())
{
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (white) SDL_FillRect(white, nullptr, 0xFFFFFFFFu);
    Entry e;
    e.surface = white;
    e.size = {1, 1};
    white_ = AddEntry(std::move(e));
}

SdlRenderer::~SdlRenderer()
{
    SetTarget(nullptr);
    for (std::size_t i = 1; i < entries_.size(); i++) {
        FreeBlit(entries_[i]);
        if (entries_[i].surface) SDL_FreeSurface(entries_[i].surface);
    }
}

void SdlRenderer::SetTarget(SDL_Renderer* target, SDL_Surface* surface)
{
    SDL_Surface* direct = target && surface && !SDL_MUSTLOCK(surface) && DirectFormat(surface->format->format) ? surface : nullptr;
    if (target == target_ && direct == surface_) return;
    for (Entry& e : entries_)
        if (e.texture) {
            SDL_DestroyTexture(e.texture);
            e.texture = nullptr;
        }
    target_ = target;
    surface_ = direct;
    sdlPending_ = false;
    UpdateMapping();
}

int SdlRenderer::AddEntry(Entry entry)
{
    if (!freeHandles_.empty()) {
        const int h = freeHandles_.back();
        freeHandles_.pop_back();
        entries_[static_cast<std::size_t>(h)] = std::move(entry);
        return h;
    }
    entries_.push_back(std::move(entry));
    return static_cast<int>(entries_.size() - 1);
}

void SdlRenderer::DropEntry(int handle)
{
    Entry& e = entries_[static_cast<std::size_t>(handle)];
    if (e.texture) SDL_DestroyTexture(e.texture);
    FreeBlit(e);
    if (e.surface) SDL_FreeSurface(e.surface);
    e = Entry{};
    freeHandles_.push_back(handle);
}

int SdlRenderer::Texture(const std::string& resourcePath)
{
    if (resourcePath.empty()) return 0;
    if (auto it = paths_.find(resourcePath); it != paths_.end()) return it->second;
    const std::string file = Resources::Resolve(resourcePath, {".png", ".svg", ".jpg"});
    SDL_Surface* surface = file.empty() ? nullptr : IMG_Load(file.c_str());
    if (!surface) {
        Log::Warning("Missing picture \"" + resourcePath + "\"" + (file.empty() ? "" : std::string(": ") + IMG_GetError()));
        paths_[resourcePath] = 0;
        return 0;
    }
    Entry e;
    e.surface = surface;
    e.size = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
    e.key = resourcePath;
    const int h = AddEntry(std::move(e));
    paths_[resourcePath] = h;
    return h;
}

int SdlRenderer::Text(const std::string& utf8, const TextStyle& style)
{
    if (utf8.empty()) return 0;
    // Text is rasterised at the output's scale so it stays sharp in a large window.
    const float scale = target_ ? scale_ : 1.f;
    std::string key = TextKey(utf8, style, scale);
    if (auto it = textKeys_.find(key); it != textKeys_.end()) {
        if (it->second) entries_[static_cast<std::size_t>(it->second)].lastUsed = ++uses_;
        return it->second;
    }
    if (textKeys_.size() >= kTextCacheSize) EvictTexts();
    SDL_Surface* surface = fonts_->Render(utf8, style, scale);
    if (!surface) {
        textKeys_[key] = 0;
        return 0;
    }
    Entry e;
    e.surface = surface;
    e.size = {surface->w / scale, surface->h / scale};
    e.text = true;
    e.lastUsed = ++uses_;
    e.key = key;
    const int h = AddEntry(std::move(e));
    textKeys_.emplace(std::move(key), h);
    return h;
}

void SdlRenderer::EvictTexts()
{
    // Drop the half used longest ago, but nothing already drawn in the frame being drawn.
    std::vector<std::pair<std::uint64_t, std::string>> byAge;
    for (const auto& [key, h] : textKeys_) byAge.emplace_back(h ? entries_[static_cast<std::size_t>(h)].lastUsed : 0, key);
    std::sort(byAge.begin(), byAge.end());
    for (std::size_t i = 0; i < byAge.size() / 2; i++) {
        if (inFrame_ && byAge[i].first > frameStartUse_) break;
        const int h = textKeys_[byAge[i].second];
        if (h) DropEntry(h);
        textKeys_.erase(byAge[i].second);
    }
}

Vec2 SdlRenderer::TextureSize(int texture) const
{
    if (texture <= 0 || static_cast<std::size_t>(texture) >= entries_.size()) return {};
    return entries_[static_cast<std::size_t>(texture)].size;
}

SDL_Texture* SdlRenderer::TextureOf(int handle)
{
    if (!target_ || handle <= 0 || static_cast<std::size_t>(handle) >= entries_.size()) return nullptr;
    Entry& e = entries_[static_cast<std::size_t>(handle)];
    e.lastUsed = ++uses_;
    if (!e.texture && e.surface) {
        e.texture = SDL_CreateTextureFromSurface(target_, e.surface);
        if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    }
    return e.texture;
}

void SdlRenderer::UpdateMapping()
{
    int w = static_cast<int>(Screen::kVirtualWidth), h = static_cast<int>(Screen::kVirtualHeight);
    if (target_) SDL_GetRendererOutputSize(target_, &w, &h);
    scale_ = std::min(w / Screen::kVirtualWidth, h / Screen::kVirtualHeight);
    offset_ = {(w - Screen::kVirtualWidth * scale_) / 2, (h - Screen::kVirtualHeight * scale_) / 2};
    viewport_ = {static_cast<int>(std::lround(offset_.x)), static_cast<int>(std::lround(offset_.y)),
                 static_cast<int>(std::lround(Screen::kVirtualWidth * scale_)),
                 static_cast<int>(std::lround(Screen::kVirtualHeight * scale_))};
}

bool SdlRenderer::BeginFrame(Color background)
{
    if (!target_) return false;
    inFrame_ = true;
    frameStartUse_ = uses_;
    draws_ = 0;
    UpdateMapping();
    SDL_RenderSetClipRect(target_, nullptr);
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
    SDL_RenderClear(target_);
    SDL_SetRenderDrawColor(target_, Byte(background.r), Byte(background.g), Byte(background.b), 255);
    SDL_RenderFillRect(target_, &viewport_);
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
    sdlPending_ = true;
    clipping_ = false;
    ApplyClip();
    return true;
}

void SdlRenderer::EndFrame()
{
    inFrame_ = false;
    if (target_) SDL_RenderSetClipRect(target_, nullptr);
    FlushSdl();
}

void SdlRenderer::ApplyClip()
{
    SDL_Rect r = viewport_;
    if (clipping_) {
        const float x0 = std::max(clip_.x, 0.f), y0 = std::max(clip_.y, 0.f);
        const float x1 = std::min(clip_.x + clip_.w, Screen::kVirtualWidth), y1 = std::min(clip_.y + clip_.h, Screen::kVirtualHeight);
        const int left = static_cast<int>(std::lround(x0 * scale_ + offset_.x));
        const int top = static_cast<int>(std::lround(y0 * scale_ + offset_.y));
        const int right = static_cast<int>(std::lround(x1 * scale_ + offset_.x));
        const int bottom = static_cast<int>(std::lround(y1 * scale_ + offset_.y));
        r = {left, top, std::max(0, right - left), std::max(0, bottom - top)};
    }
    clipRect_ = r;
    SDL_RenderSetClipRect(target_, &r);
}

void SdlRenderer::SetClip(const Rect* clip)
{
    if (!target_) return;
    clipping_ = clip != nullptr;
    if (clip) clip_ = *clip;
    ApplyClip();
}

SDL_FRect SdlRenderer::ToOutput(const DrawQuad& q) const
{
    return {(q.centre.x - q.size.x / 2) * scale_ + offset_.x, (q.centre.y - q.size.y / 2) * scale_ + offset_.y,
            q.size.x * scale_, q.size.y * scale_};
}

void SdlRenderer::FreeBlit(Entry& e)
{
    if (e.blit && e.blit != e.surface) SDL_FreeSurface(e.blit);
    e.blit = nullptr;
    e.blitFormat = 0;
    e.spans.clear();
}

bool SdlRenderer::PrepareBlit(Entry& e)
{
    const std::uint32_t want = surface_->format->format;
    if (e.blitFormat == want) return e.blit != nullptr;
    FreeBlit(e);
    e.blitFormat = want;
    SDL_Surface* s = e.surface;
    // Other layouts (palettes, no alpha, colour keys) keep SDL's own conversion and blit.
    if (!s || !DirectFormat(s->format->format) || SDL_HasColorKey(s) || SDL_MUSTLOCK(s) || s->w > 0xFFFF) return false;
    e.otherOrder = s->format->format != want;
    if (e.otherOrder) {
        // ARGB <-> ABGR: swap the first and third bytes, exactly what SDL's conversion gives.
        e.blit = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, want);
        if (!e.blit) return false;
        for (int y = 0; y < s->h; y++) {
            const auto* from = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
            auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(e.blit->pixels) + y * e.blit->pitch);
            for (int x = 0; x < s->w; x++) {
                const std::uint32_t p = from[x];
                to[x] = (p & 0xFF00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16;
            }
        }
    } else {
        e.blit = s;
    }
    // Transparent margins are common (rounded cards, glyph boxes); rows skip them.
    e.spans.assign(static_cast<std::size_t>(s->h) * 2, 0);
    for (int y = 0; y < s->h; y++) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(e.blit->pixels) + y * e.blit->pitch);
        int first = 0, end = s->w;
        while (first < end && (row[first] >> 24) == 0) first++;
        while (end > first && (row[end - 1] >> 24) == 0) end--;
        e.spans[static_cast<std::size_t>(y) * 2] = static_cast<std::uint16_t>(first);
        e.spans[static_cast<std::size_t>(y) * 2 + 1] = static_cast<std::uint16_t>(end);
    }
    return true;
}

void SdlRenderer::FlushSdl()
{
    if (sdlPending_ && target_) SDL_RenderFlush(target_);
    sdlPending_ = false;
}

bool SdlRenderer::BlitDirect(int handle, const Rect& source, const DrawQuad& quad, Color tint)
{
    if (!surface_ || !SoftwareBlit::Enabled() || quad.rotation != 0 || quad.flipX || quad.flipY) return false;
    if (handle <= 0 || static_cast<std::size_t>(handle) >= entries_.size()) return false;
    Entry& e = entries_[static_cast<std::size_t>(handle)];
    if (!PrepareBlit(e)) return false;
    SDL_Rect src{0, 0, e.blit->w, e.blit->h};
    if (source.w > 0 && source.h > 0)
        src = {static_cast<int>(source.x), static_cast<int>(source.y), static_cast<int>(source.w), static_cast<int>(source.h)};
    if (src.x < 0 || src.y < 0 || src.w <= 0 || src.h <= 0 || src.x + src.w > e.blit->w || src.y + src.h > e.blit->h) return false;
    // SDL's software renderer truncates the output rectangle; when that changes the size
    // the copy is scaled, which stays SDL's job.
    const SDL_FRect out = ToOutput(quad);
    if (!(std::fabs(out.x) < 1e6f && std::fabs(out.y) < 1e6f)) return false;
    if (static_cast<int>(out.w) != src.w || static_cast<int>(out.h) != src.h) return false;
    const int dx = static_cast<int>(out.x), dy = static_cast<int>(out.y);
    e.lastUsed = ++uses_;

    const int x0 = std::max({dx, clipRect_.x, 0}), y0 = std::max({dy, clipRect_.y, 0});
    const int x1 = std::min({dx + src.w, clipRect_.x + clipRect_.w, surface_->w});
    const int y1 = std::min({dy + src.h, clipRect_.y + clipRect_.h, surface_->h});
    if (x0 >= x1 || y0 >= y1) return true;
    FlushSdl();

    const std::uint32_t r = Byte(tint.r), g = Byte(tint.g), b = Byte(tint.b), a = Byte(tint.a);
    const bool tinted = (r & g & b & a) != 255;
    const std::uint32_t mod = surface_->format->format == SDL_PIXELFORMAT_ABGR8888 ? (a << 24 | b << 16 | g << 8 | r)
                                                                                  : (a << 24 | r << 16 | g << 8 | b);
    const SoftwareBlit::Rule rule = tinted       ? SoftwareBlit::Rule::Modulated
                                    : e.otherOrder ? SoftwareBlit::Rule::OtherOrder
                                                   : SoftwareBlit::Rule::SameOrder;
    for (int y = y0; y < y1; y++) {
        const int row = src.y + (y - dy);
        const int first = std::max(src.x + (x0 - dx), static_cast<int>(e.spans[static_cast<std::size_t>(row) * 2]));
        const int end = std::min(src.x + (x1 - dx), static_cast<int>(e.spans[static_cast<std::size_t>(row) * 2 + 1]));
        if (first >= end) continue;
        auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface_->pixels) + y * surface_->pitch) + (dx + first - src.x);
        const auto* from = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(e.blit->pixels) + row * e.blit->pitch) + first;
        SoftwareBlit::BlendRow(to, from, end - first, rule, mod);
    }
    return true;
}

void SdlRenderer::DrawTexture(int texture, const Rect& source, const DrawQuad& quad, Color tint)
{
    if (!target_ || tint.a <= 0 || quad.size.x <= 0 || quad.size.y <= 0) return;
    if (BlitDirect(texture, source, quad, tint)) {
        draws_++;
        return;
    }
    SDL_Texture* tex = TextureOf(texture);
    if (!tex) return;
    SDL_SetTextureColorMod(tex, Byte(tint.r), Byte(tint.g), Byte(tint.b));
    SDL_SetTextureAlphaMod(tex, Byte(tint.a));
    const SDL_FRect dst = ToOutput(quad);
    SDL_Rect src{static_cast<int>(source.x), static_cast<int>(source.y), static_cast<int>(source.w), static_cast<int>(source.h)};
    const int flip = (quad.flipX ? SDL_FLIP_HORIZONTAL : 0) | (quad.flipY ? SDL_FLIP_VERTICAL : 0);
    const SDL_Rect* srcPtr = source.w > 0 && source.h > 0 ? &src : nullptr;
    // The software renderer builds temporary surfaces for every rotated or flipped copy;
    // the plain copy goes straight to the blitter, which is most of what a frame draws.
    if (quad.rotation == 0 && flip == 0)
        SDL_RenderCopyF(target_, tex, srcPtr, &dst);
    else
        SDL_RenderCopyExF(target_, tex, srcPtr, &dst, quad.rotation, nullptr, static_cast<SDL_RendererFlip>(flip));
    sdlPending_ = true;
    draws_++;
}

void SdlRenderer::FillQuad(const DrawQuad& quad, Color color)
{
    // The software renderer drops alpha-modulated scaled copies of a 1 × 1 texture, so
    // upright fills go through the rectangle fill, which blends correctly everywhere.
    if (target_ && quad.rotation == 0 && color.a > 0) {
        const SDL_FRect dst = ToOutput(quad);
        SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(target_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
        SDL_RenderFillRectF(target_, &dst);
        sdlPending_ = true;
        draws_++;
        return;
    }
    DrawTexture(white_, {}, quad, color);
}

void SdlRenderer::DrawPolygon(int texture, const Vec2* uv, int count, const DrawQuad& quad, Color tint)
{
    SDL_Texture* tex = TextureOf(texture ? texture : white_);
    if (!tex || count < 3 || tint.a <= 0) return;
    const float r = quad.rotation * 3.14159265358979f / 180.f;
    const float c = std::cos(r), s = std::sin(r);
    const SDL_Color colour{Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a)};
    std::vector<SDL_Vertex> vertices(static_cast<std::size_t>(count));
    for (int i = 0; i < count; i++) {
        float lx = (uv[i].x - 0.5f) * quad.size.x * (quad.flipX ? -1.f : 1.f);
        float ly = (uv[i].y - 0.5f) * quad.size.y * (quad.flipY ? -1.f : 1.f);
        const float x = quad.centre.x + lx * c - ly * s, y = quad.centre.y + lx * s + ly * c;
        vertices[static_cast<std::size_t>(i)] = {{x * scale_ + offset_.x, y * scale_ + offset_.y}, colour, {uv[i].x, uv[i].y}};
    }
    std::vector<int> indices;
    for (int i = 1; i + 1 < count; i++) indices.insert(indices.end(), {0, i, i + 1});
    SDL_RenderGeometry(target_, tex, vertices.data(), count, indices.data(), static_cast<int>(indices.size()));
    sdlPending_ = true;
    draws_++;
}

} // namespace engine
