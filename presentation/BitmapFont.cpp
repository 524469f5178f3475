/*
 * Turns a glyph table, given as text lines or XML, into maps keyed by character, and lays a text
 * out as one sprite object per character. Both table constructors end in AddGlyph, which fills the
 * maps; a label's font only points at them and keeps its own text and style. Setters merely store
 * values, so nothing changes on screen until build() runs. It drops the previous text object,
 * places the glyphs from left to right in world units, then shifts and scales the whole text.
 */
#include "presentation/BitmapFont.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <vector>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/Xml.h"

namespace {

constexpr float kPixelsPerUnit = 100;

// The texture's height in pixels: from the renderer when one is open, else from the PNG
// header, so fonts can be made (and laid out) without a window.
float TextureHeight(const std::string& texture)
{
    // A zero handle counts as not loaded and falls through to reading the file.
    if (engine::Renderer* r = engine::Renderer::Current())
        if (const int handle = r->Texture(texture)) return r->TextureSize(handle).y;
    const std::string file = engine::Resources::Resolve(texture, {".png"});
    std::ifstream in(file, std::ios::binary);
    // The first 24 bytes of a PNG are enough: the signature, then the header chunk with the width
    // at byte 16 and the height at byte 20.
    unsigned char header[24] = {};
    if (file.empty() || !in.read(reinterpret_cast<char*>(header), sizeof header) || header[1] != 'P' || header[2] != 'N' ||
        header[3] != 'G') {
        engine::Log::Warning("Bitmap font texture \"" + texture + "\" not found");
        // With height 0 the bottom-left rectangles get a negative y; the source rectangles and the
        // layout do not use the height.
        return 0;
    }
    // PNG stores numbers with the high byte first, so the bytes 0, 0, 2, 0 give 512.
    return static_cast<float>((header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23]);
}

// Accepts a string only when the whole of it is a number: "12" passes, "12px" stops early and is
// refused, and so is an empty string.
bool ParseNumber(std::string_view s, float& out)
{
    if (s.empty()) return false;
    // from_chars has no leading '+'; the tables never write one.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// One character at a time, as one-character UTF-8 strings.
std::vector<std::string> Characters(const std::string& text)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The first byte tells the length of a UTF-8 character: 0xE1, which starts many Vietnamese
        // letters, gives 3. A stray continuation byte (0x80 to 0xBF) counts as one character, so
        // the loop still moves on.
        std::size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        // A character cut off at the end of the text takes just the bytes that are left.
        if (i + n > text.size()) n = text.size() - i;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

// An empty text is blank too, since the loop finds nothing against it.
bool IsBlank(const std::string& text)
{
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') return false;
    return true;
}

} // namespace

// Cuts at every single space, so two spaces in a row make an empty field and the line is refused.
// The key is written only on success, but fields may already be partly filled when false is
// returned.
bool BitmapFont::ParseLine(std::string_view line, std::string& key, float fields[6])
{
    std::string_view parts[7];
    int count = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = line.find(' ', start);
        // Tested before storing, so an eighth part ends the parse instead of running past the
        // array.
        if (count == 7) return false;
        parts[count++] = line.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    if (count != 7 || parts[6].empty()) return false;
    for (int i = 0; i < 6; i++)
        if (!ParseNumber(parts[i], fields[i])) return false;
    key = std::string(parts[6]);
    return true;
}

// Writes the same key into all three maps, which lets build() look up metrics and rects without a
// check once a sprite is found. A repeated key replaces the earlier glyph.
void BitmapFont::AddGlyph(const std::string& key, const float f[6], float textureHeight)
{
    // Flips y from the table's top-left origin to bottom-left: in a texture 256 high, a glyph at y
    // 10 with height 20 gets 256 - 10 - 20 = 226.
    const engine::Rect rect{f[0], textureHeight - f[1] - f[3], f[2], f[3]};
    glyphs_->rects[key] = rect;
    glyphs_->sprites[key] = Sprite{texture_, rect, engine::Rect{f[0], f[1], f[2], f[3]}};
    glyphs_->metrics[key] = {f[4], f[5]};
}

BitmapFont::BitmapFont(const std::string& texture, std::span<const std::string_view> lines)
    : glyphs_(std::make_shared<Glyphs>()), texture_(texture)
{
    const float height = TextureHeight(texture);
    for (std::string_view line : lines) {
        std::string key;
        float fields[6];
        if (!ParseLine(line, key, fields)) {
            engine::Log::Warning("Bad glyph line \"" + std::string(line) + "\" for " + texture);
            // A bad line costs only its own glyph; the rest of the table still loads.
            continue;
        }
        AddGlyph(key, fields, height);
    }
}

BitmapFont::BitmapFont(const std::string& texture, const std::string& glyphXmlResource)
    : glyphs_(std::make_shared<Glyphs>()), texture_(texture)
{
    const float height = TextureHeight(texture);
    engine::XmlDocument doc;
    if (!doc.LoadResource(glyphXmlResource)) {
        engine::Log::Warning("Glyph table \"" + glyphXmlResource + "\" not loaded: " + doc.Error());
        // The font stays usable but empty: build() then skips each character that is not a space.
        return;
    }
    for (const engine::XmlNode& glyph : doc.Root().Children()) {
        float fields[6];
        bool ok = glyph.AttributeCount() >= 7;
        // A missing value becomes an empty string, which ParseNumber refuses.
        for (int i = 0; ok && i < 6; i++) ok = ParseNumber(glyph.AttributeAt(i).value_or(""), fields[i]);
        const std::string key = ok ? glyph.AttributeAt(6).value_or("") : "";
        if (!ok || key.empty()) {
            engine::Log::Warning("Bad glyph element in \"" + glyphXmlResource + "\"");
            continue;
        }
        AddGlyph(key, fields, height);
    }
}

// Shares the maps through the shared pointer, so they outlive the source font, and a missing
// character is logged once for all its labels. Style and text are not taken over; they start from
// the defaults.
BitmapFont::BitmapFont(const BitmapFont& font, engine::Object* label)
    : labelObject(label), glyphs_(font.glyphs_), texture_(font.texture_)
{
}

engine::Object* BitmapFont::fontObject() const
{
    // Held by id rather than by pointer, because the object may be destroyed elsewhere, for
    // instance along with its label.
    engine::Object* o = fontObjectId_ ? engine::Object::FindById(fontObjectId_) : nullptr;
    return o && !o->isDestroyed() ? o : nullptr;
}

void BitmapFont::removeChildren()
{
    if (!labelObject || labelObject->transform.childCount() == 0) return;
    if (engine::Object* old = fontObject()) {
        // Destruction waits for the end of the frame; hidden at once so the old and the
        // new text never show together.
        old->SetActive(false);
        engine::Object::Destroy(old);
    }
    fontObjectId_ = 0;
}

void BitmapFont::build()
{
    removeChildren();
    // The old text is already removed here, so building a blank text clears the label.
    if (!labelObject || IsBlank(text)) return;

    engine::Object* textObject = engine::Object::Create("BitmapFont", labelObject);
    fontObjectId_ = textObject->id();
    textObject->transform.localPosition = {0, 0, 0};
    const std::string layerName = layer == -1 ? std::string() : std::to_string(layer);
    if (!layerName.empty()) textObject->SetLayer(layerName);

    const auto& sprites = glyphs_->sprites;
    const auto& metrics = glyphs_->metrics;
    const std::vector<std::string> characters = Characters(text);

    // The common top line comes from the first glyph, whose bottom sits on the origin.
    float top = 0;
    for (const std::string& c : characters)
        if (auto it = metrics.find(c); it != metrics.end()) {
            // With yoffset 5 and height 20 the top is 0.25, and that glyph's own y comes out as
            // 0.25 - 0.05 - 0.20 = 0. A later glyph with yoffset 10 and height 25 lands at -0.10,
            // below the origin.
            top = (it->second.first + glyphs_->rects.at(c).h) / kPixelsPerUnit;
            break;
        }

    float cursor = 0;
    for (const std::string& c : characters) {
        if (c == " ") {
            // A space takes its width from the space setting alone, without kerning: 8 moves the
            // cursor by 0.08 units.
            cursor += space / kPixelsPerUnit;
            continue;
        }
        auto sprite = sprites.find(c);
        if (sprite == sprites.end()) {
            if (!glyphs_->warned[c]) {
                glyphs_->warned[c] = true;
                engine::Log::Warning("Bitmap font " + texture_ + " has no glyph \"" + c + "\"");
            }
            // The cursor stays where it is, so a missing character leaves no gap.
            continue;
        }
        const auto [yoffset, xadvance] = metrics.at(c);
        const engine::Rect& rect = sprite->second.rect;

        engine::Object* glyph = engine::Object::Create(c, textObject);
        if (!layerName.empty()) glyph->SetLayer(layerName);
        glyph->transform.localPosition = {cursor, top - yoffset / kPixelsPerUnit - rect.h / kPixelsPerUnit, 0};
        auto* renderer = glyph->AddComponent<engine::SpriteRenderer>(sprite->second.picture);
        // The position computed above is the glyph's bottom-left corner, so the pivot has to match
        // it.
        renderer->pivot = {0, 0};
        renderer->sourceRect = sprite->second.source;
        renderer->size = {rect.w / kPixelsPerUnit, rect.h / kPixelsPerUnit};
        renderer->SetColor(color);
        if (!sortingLayer.empty()) renderer->sortingLayerName = sortingLayer;
        renderer->sortingOrder = sortingOrderInLayer;

        // Kerning is added after the last glyph too and so counts in the width used for alignment.
        cursor += kerning / kPixelsPerUnit + xadvance / kPixelsPerUnit;
    }

    // The cursor is in unscaled units, while the scale set below shrinks or stretches the glyphs,
    // so the shift has to include scaleX. A width of 2 at scaleX 0.5 moves by -1 for Right and by
    // -0.5 for Center.
    if (alignment == Alignment::Right) textObject->transform.localPosition = {-cursor * scaleX, 0, 0};
    else if (alignment == Alignment::Center) textObject->transform.localPosition = {-cursor * scaleX * 0.5f, 0, 0};
    const float z = textObject->transform.localScale.z;
    textObject->transform.localScale = {scaleX, scaleY, z};
}
