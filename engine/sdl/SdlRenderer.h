#pragma once
// Renderer over an SDL_Renderer (a window's, or a software one on a surface). Pictures
// and texts are kept as surfaces so they can be loaded and measured before there is a
// target; textures are made on first draw. The virtual screen is scaled uniformly and
// centred in the output, with black bars around it.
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
    void SetTarget(SDL_Renderer* target);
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

private:
    struct Entry {
        SDL_Surface* surface = nullptr;
        SDL_Texture* texture = nullptr;
        Vec2 size;         // virtual pixels
        bool text = false;
        std::uint64_t lastUsed = 0;
        std::string key;
    };
    SDL_Texture* TextureOf(int handle);
    int AddEntry(Entry entry);
    void DropEntry(int handle);
    void EvictTexts();
    void UpdateMapping();
    SDL_FRect ToOutput(const DrawQuad& quad) const;
    void ApplyClip();

    SDL_Renderer* target_ = nullptr;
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
};

} // namespace engine
