#pragma once
// Drawing interface used by the render system and widgets. Every coordinate is in
// virtual pixels (1280 × 720, top-left origin, y down); the backend scales and
// letterboxes to its output. Textures are addressed by handles obtained from a
// resource path or from a text request; handle 0 means "nothing to draw".
#include <cstddef>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

// A rectangle placed on the virtual screen: centre, size, rotation clockwise on screen.
struct DrawQuad {
    Vec2 centre;
    Vec2 size;
    float rotation = 0;  // degrees, clockwise (screen y points down)
    bool flipX = false;
    bool flipY = false;
};

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    int fontSize = 24;
    bool bold = false;
    int wrapWidth = 0;  // virtual pixels; 0 = no wrapping
    TextAlign align = TextAlign::Left;
    bool operator==(const TextStyle&) const = default;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // The renderer of the running application; null when none is open (plain unit tests).
    static Renderer* Current() { return current_; }
    static void SetCurrent(Renderer* renderer) { current_ = renderer; }

    // Picture by resource path ("Factory/Machine/Images/m1_2", .png or .svg); 0 when missing.
    virtual int Texture(const std::string& resourcePath) = 0;
    // White text rendered once and cached (tinted at draw time); 0 for empty text.
    virtual int Text(const std::string& utf8, const TextStyle& style) = 0;
    // Size of a texture in its own pixels.
    virtual Vec2 TextureSize(int texture) const = 0;

    // A frame: false when there is nothing to draw into (then draw nothing).
    virtual bool BeginFrame(Color background) = 0;
    virtual void EndFrame() = 0;

    // Later draws are limited to the rectangle (virtual pixels); null lifts the limit.
    virtual void SetClip(const Rect* clip) = 0;
    // source in texture pixels; an empty source means the whole texture.
    virtual void DrawTexture(int texture, const Rect& source, const DrawQuad& quad, Color tint) = 0;
    virtual void FillQuad(const DrawQuad& quad, Color color) = 0;
    // Convex polygon given in the quad's texture coordinates (0..1, v down), drawn as a
    // fan from the first point; used by filled images.
    virtual void DrawPolygon(int texture, const Vec2* uv, int count, const DrawQuad& quad, Color tint) = 0;

    // Pictures of a sprite folder ("all pictures of the folder"), in file-name order.
    static std::vector<std::string> Folder(const std::string& folderPath);

    // Draw calls issued since BeginFrame (benchmarks and tests).
    virtual int drawCount() const = 0;

    // Pixels of pictures made at the sizes they are drawn at: bytes held and how many.
    virtual std::size_t pictureBytes() const { return 0; }
    virtual int pictureRasterCount() const { return 0; }
    // At most this many bytes; the least recently drawn are dropped first, never one the
    // frame being drawn uses.
    virtual void SetPictureBudget(std::size_t) {}
    virtual std::size_t pictureBudget() const { return 0; }
    // Drops every picture's pixels now; a picture is made again when next drawn.
    virtual void ReleasePictures() {}
    // A scene was left: at the end of the next frame, the pictures it did not draw are dropped.
    virtual void ReleasePicturesAfterNextFrame() {}

private:
    static inline Renderer* current_ = nullptr;
};

} // namespace engine
