#pragma once
// Renderer over an SDL_Renderer (a window's, or a software one on a surface). Pictures
// and texts are kept as surfaces so they can be loaded and measured before there is a
// target; textures are made on first draw. The virtual screen is scaled uniformly and
// centred in the output, with black bars around it. On a software target whose surface
// is known, upright unscaled copies are blended straight into that surface
// (SoftwareBlit, same pixels as SDL's blitter); everything else still goes through SDL.
//
// SVG pictures keep only their natural size until drawn; each is rasterised at the output
// size it is drawn at (a few sizes per picture, least recently drawn dropped first within
// a byte budget), so on a software target nearly every draw is an unscaled copy and on a
// larger window pictures are as sharp as its pixels. A size that changes every frame (a
// popup opening) draws scaled from the picture's scale step: its natural size times the
// window-to-virtual scale, rounded up to a quarter. Accelerated targets draw from the
// scale step alone, kept only as a texture, and leave the scaling to the GPU. When a
// scene is left, what the new scene's first frame does not draw is given back.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/Renderer.h"

namespace engine {

class FontCache;

class SdlRenderer : public Renderer {
public:
    SdlRenderer();
    ~SdlRenderer() override;

    // The SDL renderer to draw into (null detaches). Textures of the old one are dropped.
    // surface: the surface a software renderer draws into, for the direct path.
    void SetTarget(SDL_Renderer* target, SDL_Surface* surface = nullptr);
    SDL_Renderer* target() const { return target_; }

    int Texture(const std::string& resourcePath) override;
    int Text(const std::string& utf8, const TextStyle& style) override;
    Vec2 TextureSize(int texture) const override;

    bool BeginFrame(Color background) override;
    void EndFrame() override;
    void SetClip(const Rect* clip) override;
    void DrawTexture(int texture, const Rect& source, const DrawQuad& quad, Color tint) override;
    void FillQuad(const DrawQuad& quad, Color color) override;
    void DrawPolygon(int texture, const Vec2* uv, int count, const DrawQuad& quad, Color tint) override;
    int drawCount() const override { return draws_; }

    // Texts kept at most; older unused ones are dropped.
    static constexpr std::size_t kTextCacheSize = 1024;
    std::size_t textCacheCount() const { return textKeys_.size(); }

    std::size_t pictureBytes() const override { return rasterBytes_; }
    int pictureRasterCount() const override { return rasterCount_; }
    void SetPictureBudget(std::size_t bytes) override;
    std::size_t pictureBudget() const override { return budget_; }
    void ReleasePictures() override;
    void ReleasePicturesAfterNextFrame() override { trimPending_ = true; }
    // Rasterisations of SVG pictures kept at most per picture.
    static constexpr std::size_t kRastersPerPicture = 6;
    // For a 1280 x 720 output; a larger one scales it by its area.
    static constexpr std::size_t kDefaultPictureBudget = std::size_t{40} << 20;

private:
    struct Entry {
        SDL_Surface* surface = nullptr;
        SDL_Texture* texture = nullptr;
        Vec2 size;         // virtual pixels
        bool text = false;
        std::uint64_t lastUsed = 0;
        std::string key;
        // Direct path: pixels in the target surface's channel order (surface itself or a
        // converted copy), and per row the columns [first, end) that are not transparent.
        SDL_Surface* blit = nullptr;
        std::uint32_t blitFormat = 0;  // target format blit was made for; 0 = not yet
        bool otherOrder = false;
        std::vector<std::uint16_t> spans;
        // An SVG picture: its file, and the hidden entries that hold its rasterisations.
        std::string file;
        std::vector<int> rasters;
        bool broken = false;  // rasterising failed once; drawn as missing
        // Sizes (w << 16 | h) drawn without a rasterisation of their own in the frame
        // missFrame and the one before it: a size seen two frames running is kept.
        std::uint64_t missFrame = 0;
        std::vector<std::uint32_t> misses, previousMisses;
        // A rasterisation: the picture it belongs to and the bytes it holds.
        int owner = 0;
        std::size_t bytes = 0;
    };
    int LoadVector(const std::string& resourcePath, const std::string& file);
    // The rasterisation of a vector picture to draw w x h output pixels from; exact asks
    // for one of that very size when the size is worth keeping. 0 when none can be made.
    int RasterFor(int picture, int w, int h, bool exact);
    int Rasterise(int picture, int w, int h);
    Vec2 StepSize(const Entry& picture) const;
    void DropRaster(int handle);
    std::size_t Budget() const;
    // Drops the least recently drawn rasterisations until they fit (never keep).
    void EnforceBudget(std::size_t budget, int keep);
    // Bytes a rasterisation holds (its pixels, a converted copy, a texture).
    void Account(Entry& e, long delta);
    bool DrawSdl(int handle, const Rect& source, const DrawQuad& quad, Color tint);
    bool PrepareBlit(Entry& e);
    bool BlitDirect(int handle, const Rect& source, const DrawQuad& quad, Color tint);
    void FreeBlit(Entry& e);
    void FlushSdl();
    SDL_Texture* TextureOf(int handle);
    int AddEntry(Entry entry);
    void DropEntry(int handle);
    void EvictTexts();
    void UpdateMapping();
    SDL_FRect ToOutput(const DrawQuad& quad) const;
    void ApplyClip();

    SDL_Renderer* target_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // direct path target; null when SDL draws everything
    bool sdlPending_ = false;          // SDL may hold draws not yet in surface_
    SDL_Rect clipRect_{0, 0, 1280, 720};
    std::unique_ptr<FontCache> fonts_;
    std::vector<Entry> entries_{1};  // handle 0 is "nothing"
    std::vector<int> freeHandles_;
    std::unordered_map<std::string, int> paths_;
    std::unordered_map<std::string, int> textKeys_;
    int white_ = 0;
    std::uint64_t uses_ = 0;
    std::uint64_t frameStartUse_ = 0;
    bool inFrame_ = false;
    int draws_ = 0;
    float scale_ = 1;
    Vec2 offset_;
    SDL_Rect viewport_{0, 0, 1280, 720};
    bool clipping_ = false;
    Rect clip_;
    std::uint64_t frames_ = 0;
    std::size_t rasterBytes_ = 0;
    int rasterCount_ = 0;
    std::size_t budget_ = kDefaultPictureBudget;
    bool trimPending_ = false;
};

} // namespace engine
