/*
 * Draws pictures, text, fills and polygons given in virtual-screen coordinates onto an SDL
 * renderer. Callers hold integer handles into entries_, with 0 for no picture; a sizeable SVG
 * stores just its file and size, and RasterFor supplies child entries with pixels when it is
 * drawn. DrawTexture tries BlitDirect, which writes into the target surface itself, and otherwise
 * uses DrawSdl. Queued SDL commands are flushed before direct writes to keep the drawing order.
 * Uses are stamped from uses_, and stamps above frameStartUse_ mark what the current frame needs,
 * which eviction must spare.
 */
#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <SDL_image.h>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/sdl/FontCache.h"
#include "engine/sdl/SoftwareBlit.h"

namespace engine {
namespace {
// Rounds instead of truncating: 0.5 becomes 127.5 and then 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255)); }

// Holds what changes the rasterised result, with the free-form text last, behind the separator.
// The scale is cut to hundredths, so 1.501 and 1.509 both give 150 and share one cached surface.
std::string TextKey(const std::string& text, const TextStyle& s, float scale)
{
    std::string key = std::to_string(s.fontSize) + (s.bold ? "b" : "r") + std::to_string(s.wrapWidth) + "a" +
                      std::to_string(static_cast<int>(s.align)) + "x" + std::to_string(static_cast<int>(scale * 100)) + "|";
    return key + text;
}

// The two 32-bit layouts with alpha in the top byte. PrepareBlit and BlitDirect depend on that
// position when they test alpha and swap colour bytes.
bool DirectFormat(std::uint32_t format) { return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_ABGR8888; }

// A picture drawn larger than this many screens (a camera zoomed far in) draws scaled
// from its step rather than get a rasterisation mostly off the screen.
constexpr long kMaxExactScreens = 4;

bool Space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The attributes of the root <svg> element, as written.
struct SvgRoot {
    // The original quote character is kept because a value may contain the other kind, and
    // SizedSvg writes the value back unescaped.
    struct Attribute {
        std::string name, value;
        char quote = '"';
    };
    std::size_t attributesBegin = 0;  // just after "<svg"
    std::size_t tagEnd = 0;           // at the "/>" or ">" closing the start tag
    std::vector<Attribute> attributes;
    // The pointer refers into attributes, so it is valid only while this object lives and the list
    // is unchanged. Null means the attribute is absent.
    const std::string* Find(const std::string& name) const
    {
        for (const Attribute& a : attributes)
            if (a.name == name) return &a.value;
        return nullptr;
    }
};

// Skips the prologue (declaration, comments, doctype) to the root element; false when
// that is not an <svg> start tag that can be read.
bool ParseSvgRoot(const std::string& svg, SvgRoot& root)
{
    std::size_t at = 0;
    for (;;) {
        at = svg.find('<', at);
        if (at == std::string::npos) return false;
        // Comments are tested before the general "<!" case, because a comment may contain '>' and
        // ends only at "-->".
        if (svg.compare(at, 4, "<!--") == 0) {
            at = svg.find("-->", at + 4);
            if (at == std::string::npos) return false;
            continue;
        }
        if (svg.compare(at, 2, "<?") == 0 || svg.compare(at, 2, "<!") == 0) {
            at = svg.find('>', at + 2);
            if (at == std::string::npos) return false;
            continue;
        }
        break;
    }
    // The character after "<svg" must end the name, so "<svgfoo" and a prefixed root such as
    // "<svg:svg" are refused.
    if (svg.compare(at, 4, "<svg") != 0 || at + 4 >= svg.size() || !(Space(svg[at + 4]) || svg[at + 4] == '>' || svg[at + 4] == '/'))
        return false;
    root.attributesBegin = at + 4;
    std::size_t i = root.attributesBegin;
    // Each round reads one name="value" pair or stops at the end of the tag. For <svg width='64'>
    // attributesBegin is 4, the pair is width and 64 with a single quote, and tagEnd is 15.
    // Anything irregular returns false, and the caller then does without sizing.
    for (;;) {
        while (i < svg.size() && Space(svg[i])) i++;
        if (i >= svg.size()) return false;
        if (svg[i] == '>' || (svg[i] == '/' && i + 1 < svg.size() && svg[i + 1] == '>')) {
            root.tagEnd = i;
            return true;
        }
        const std::size_t nameBegin = i;
        while (i < svg.size() && !Space(svg[i]) && svg[i] != '=' && svg[i] != '>' && svg[i] != '/') i++;
        // An empty name means a stray '=' or a lone '/'; stopping here also prevents the loop from
        // running on without advancing.
        if (i == nameBegin) return false;
        SvgRoot::Attribute a;
        a.name = svg.substr(nameBegin, i - nameBegin);
        while (i < svg.size() && Space(svg[i])) i++;
        if (i >= svg.size() || svg[i] != '=') return false;
        i++;
        while (i < svg.size() && Space(svg[i])) i++;
        if (i >= svg.size() || (svg[i] != '"' && svg[i] != '\'')) return false;
        a.quote = svg[i++];
        const std::size_t end = svg.find(a.quote, i);
        if (end == std::string::npos) return false;
        a.value = svg.substr(i, end - i);
        i = end + 1;
        root.attributes.push_back(std::move(a));
    }
}

// A length in user units ("64", "63.5px"); false for percentages and other units.
bool PlainLength(const std::string* text, float& value)
{
    if (!text) return false;
    char* end = nullptr;
    value = std::strtof(text->c_str(), &end);
    // Written as !(value > 0) so that NaN is refused along with zero and negatives. For "50%" the
    // number parses, but the leftover "%" fails the unit test below.
    if (end == text->c_str() || !(value > 0) || value > 65535) return false;
    const std::string unit(end);
    return unit.empty() || unit == "px";
}

// The same picture with its root sized w x h and stretched over that whole size.
std::string SizedSvg(const std::string& svg, const SvgRoot& root, int w, int h)
{
    std::string out = svg.substr(0, root.attributesBegin);
    for (const SvgRoot::Attribute& a : root.attributes) {
        if (a.name == "width" || a.name == "height" || a.name == "preserveAspectRatio") continue;
        out += ' ';
        out += a.name;
        out += '=';
        out += a.quote;
        out += a.value;
        out += a.quote;
    }
    out += " width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" preserveAspectRatio=\"none\"";
    out.append(svg, root.tagEnd, std::string::npos);
    return out;
}

bool EndsWith(const std::string& text, const char* suffix)
{
    const std::size_t n = std::char_traits<char>::length(suffix);
    return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}

long Area(const SDL_Surface* s) { return static_cast<long>(s->w) * s->h; }
long Area(Vec2 size) { return static_cast<long>(size.x) * static_cast<long>(size.y); }
} // namespace

// The single white pixel is the texture for untextured shapes: FillQuad stretches it for rotated
// fills and DrawPolygon uses it for texture 0, with the tint giving the colour.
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
    // Destroys the textures, so the SDL renderer must still exist here unless it was already
    // detached. Both backends detach it before destroying theirs.
    SetTarget(nullptr);
    for (std::size_t i = 1; i < entries_.size(); i++) {
        FreeBlit(entries_[i]);
        if (entries_[i].surface) SDL_FreeSurface(entries_[i].surface);
    }
}

// Switches the output and discards everything bound to the old one. The surface is kept for direct
// blitting only if it needs no locking and has a layout BlitDirect understands; otherwise surface_
// is null and drawing goes through SDL.
void SdlRenderer::SetTarget(SDL_Renderer* target, SDL_Surface* surface)
{
    SDL_Surface* direct = target && surface && !SDL_MUSTLOCK(surface) && DirectFormat(surface->format->format) ? surface : nullptr;
    // Nothing is rebuilt for an unchanged target, so a renderer that is being replaced must be
    // detached with null first.
    if (target == target_ && direct == surface_) return;
    for (Entry& e : entries_)
        if (e.texture) {
            SDL_DestroyTexture(e.texture);
            e.texture = nullptr;
            // Takes back what TextureOf added. For a rasterisation size equals the surface's
            // dimensions, so the amount matches even if the surface has been freed since.
            Account(e, -Area(e.size) * 4);
        }
    // Rasterisations kept only as textures are made again when next drawn.
    for (std::size_t i = 1; i < entries_.size(); i++)
        if (entries_[i].owner && !entries_[i].surface) DropRaster(static_cast<int>(i));
    target_ = target;
    surface_ = direct;
    // Commands queued on the old target are no longer this object's to flush.
    sdlPending_ = false;
    UpdateMapping();
}

// Freed slots are reused first, so a handle may come to mean another picture after DropEntry.
// Adding may also grow entries_, so references into it should be fetched again afterwards.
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

// Frees the pixels and recycles the slot, but leaves paths_, textKeys_, the owner's raster list
// and the byte totals alone. Callers clear those themselves, as DropRaster and EvictTexts do.
void SdlRenderer::DropEntry(int handle)
{
    // FreeBlit runs while the surface pointer is still set, because it compares the two to tell a
    // private copy from an alias.
    Entry& e = entries_[static_cast<std::size_t>(handle)];
    if (e.texture) SDL_DestroyTexture(e.texture);
    FreeBlit(e);
    if (e.surface) SDL_FreeSurface(e.surface);
    e = Entry{};
    freeHandles_.push_back(handle);
}

// Results are remembered by path, including failure as 0, so a missing picture is looked up and
// warned about once. An SVG that LoadVector cannot size falls through to IMG_Load and becomes an
// ordinary fixed-size picture.
int SdlRenderer::Texture(const std::string& resourcePath)
{
    if (resourcePath.empty()) return 0;
    if (auto it = paths_.find(resourcePath); it != paths_.end()) return it->second;
    const std::string file = Resources::Resolve(resourcePath, {".png", ".svg", ".jpg"});
    if (EndsWith(file, ".svg")) {
        if (const int h = LoadVector(resourcePath, file)) {
            paths_[resourcePath] = h;
            return h;
        }
    }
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
    // Since the scale is part of the key, a resized window gets new surfaces, and the old ones
    // simply age until EvictTexts removes them.
    std::string key = TextKey(utf8, style, scale);
    if (auto it = textKeys_.find(key); it != textKeys_.end()) {
        if (it->second) entries_[static_cast<std::size_t>(it->second)].lastUsed = ++uses_;
        return it->second;
    }
    // Room is made before rendering, so the new text cannot be among those dropped.
    if (textKeys_.size() >= kTextCacheSize) EvictTexts();
    SDL_Surface* surface = fonts_->Render(utf8, style, scale);
    if (!surface) {
        // Text that yields no surface is remembered as 0, which avoids laying it out again on each
        // call.
        textKeys_[key] = 0;
        return 0;
    }
    Entry e;
    e.surface = surface;
    // Reported in virtual units: a surface 150 pixels wide made at scale 1.5 counts as 100 wide,
    // and ToOutput scales it back to 150 pixels.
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
    // Failed texts have no entry to take an age from; they count as 0 and are dropped first.
    for (const auto& [key, h] : textKeys_) byAge.emplace_back(h ? entries_[static_cast<std::size_t>(h)].lastUsed : 0, key);
    std::sort(byAge.begin(), byAge.end());
    for (std::size_t i = 0; i < byAge.size() / 2; i++) {
        // The list is sorted by age, so once one entry belongs to the current frame, the rest do
        // too. The cache may therefore stay over its limit until a later frame.
        if (inFrame_ && byAge[i].first > frameStartUse_) break;
        const int h = textKeys_[byAge[i].second];
        if (h) DropEntry(h);
        textKeys_.erase(byAge[i].second);
    }
}

// Returns 0 to make Texture load the file as a fixed bitmap. A viewBox is required because without
// one, changing the root's width and height would resize the canvas but not scale the drawing.
int SdlRenderer::LoadVector(const std::string& resourcePath, const std::string& file)
{
    // Only the size is read now; pixels are made when the picture is drawn. A root this
    // cannot size (no view box, other units) loads the plain way.
    const std::optional<std::string> text = FileSystem::ReadFile(file);
    SvgRoot root;
    float w = 0, h = 0;
    if (!text || !ParseSvgRoot(*text, root) || !root.Find("viewBox") || !PlainLength(root.Find("width"), w) ||
        !PlainLength(root.Find("height"), h))
        return 0;
    Entry e;
    // The loader rounds a fractional size up.
    e.size = {std::ceil(w), std::ceil(h)};
    e.key = resourcePath;
    // A non-empty file is what marks an entry as a vector picture in DrawTexture and DrawPolygon;
    // such an entry has no surface of its own.
    e.file = file;
    return AddEntry(std::move(e));
}

// Tracks the memory of rasterisations only, in the entry and in the total that EnforceBudget
// compares. Entries without an owner, such as bitmaps and texts, are ignored, so callers need not
// check.
void SdlRenderer::Account(Entry& e, long delta)
{
    if (!e.owner) return;
    e.bytes = static_cast<std::size_t>(static_cast<long>(e.bytes) + delta);
    rasterBytes_ = static_cast<std::size_t>(static_cast<long>(rasterBytes_) + delta);
}

Vec2 SdlRenderer::StepSize(const Entry& picture) const
{
    const float step = scale_ <= 1 ? 1.f : std::ceil(scale_ * 4 - 0.001f) / 4;
    return {std::ceil(picture.size.x * step - 0.001f), std::ceil(picture.size.y * step - 0.001f)};
}

// Makes a child entry of the given pixel size and returns its handle, or 0. The SVG text is read
// from disk each time, not kept in memory.
int SdlRenderer::Rasterise(int picture, int w, int h)
{
    Entry& p = entries_[static_cast<std::size_t>(picture)];
    // A size that rounds to nothing is refused without marking the picture broken, so it can still
    // be drawn larger later.
    if (p.broken || w <= 0 || h <= 0) return 0;
    SDL_Surface* surface = nullptr;
    if (const std::optional<std::string> text = FileSystem::ReadFile(p.file)) {
        SvgRoot root;
        if (ParseSvgRoot(*text, root)) {
            const std::string sized = SizedSvg(*text, root, w, h);
            if (SDL_RWops* rw = SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size()))) {
                surface = IMG_LoadSVG_RW(rw);
                SDL_RWclose(rw);
            }
        }
    }
    if (!surface) {
        Log::Warning("Missing picture \"" + p.key + "\": " + IMG_GetError());
        // Stops later draws from reading the file and logging the same warning again.
        p.broken = true;
        return 0;
    }
    Entry r;
    r.surface = surface;
    r.size = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
    r.owner = picture;
    r.lastUsed = ++uses_;
    const int handle = AddEntry(std::move(r));
    Entry& added = entries_[static_cast<std::size_t>(handle)];
    // Must follow the owner assignment, since Account ignores entries without one. A 100 x 50
    // surface at 32 bits counts 400 * 50 = 20000 bytes.
    Account(added, static_cast<long>(surface->pitch) * surface->h);
    rasterCount_++;
    // Looked up again instead of using p, because AddEntry may have grown entries_.
    Entry& owner = entries_[static_cast<std::size_t>(picture)];
    owner.rasters.push_back(handle);
    // Over the per-picture limit, the least recently used sibling goes. The new one and those used
    // in this frame are exempt, so the list can exceed the limit for a while.
    if (owner.rasters.size() > kRastersPerPicture) {
        int oldest = 0;
        for (int other : owner.rasters) {
            const Entry& o = entries_[static_cast<std::size_t>(other)];
            if (other == handle || (inFrame_ && o.lastUsed > frameStartUse_)) continue;
            if (!oldest || o.lastUsed < entries_[static_cast<std::size_t>(oldest)].lastUsed) oldest = other;
        }
        if (oldest) DropRaster(oldest);
    }
    // Passing the new handle keeps it alive even when it alone exceeds the budget; the caller is
    // about to draw it.
    EnforceBudget(Budget(), handle);
    return handle;
}

// Chooses which rasterisation to draw for a size in output pixels. With exact, it looks for or
// makes one of just that size; otherwise, or while the size is changing, it takes one that can be
// scaled. Returns 0 if the picture cannot be rendered.
int SdlRenderer::RasterFor(int picture, int w, int h, bool exact)
{
    // Stamping the choice protects it from eviction for the rest of the frame; 0 passes through
    // untouched.
    auto use = [this](int handle) {
        if (handle) entries_[static_cast<std::size_t>(handle)].lastUsed = ++uses_;
        return handle;
    };
    if (entries_[static_cast<std::size_t>(picture)].broken) return 0;
    // Each side must fit in 16 bits because both are packed into one 32-bit value below. The area
    // is widened to long before multiplying.
    if (exact && w > 0 && h > 0 && w <= 0xFFFF && h <= 0xFFFF && static_cast<long>(w) * h <= kMaxExactScreens * viewport_.w * viewport_.h) {
        Entry& p = entries_[static_cast<std::size_t>(picture)];
        for (int r : p.rasters) {
            const Vec2 s = entries_[static_cast<std::size_t>(r)].size;
            if (static_cast<int>(s.x) == w && static_cast<int>(s.y) == h) return use(r);
        }
        // A size new in each of two frames running belongs to an animation: it draws
        // scaled until it holds still.
        const std::uint32_t size = static_cast<std::uint32_t>(w) << 16 | static_cast<std::uint32_t>(h);
        // Runs on the first miss of a frame. Misses from the frame just before become the
        // comparison set; after a gap there is nothing to compare, so the picture does not count
        // as changing.
        if (p.missFrame != frames_) {
            if (p.missFrame + 1 == frames_)
                p.previousMisses.swap(p.misses);
            else
                p.previousMisses.clear();
            p.misses.clear();
            p.missFrame = frames_;
        }
        // Say size A misses in frame 1: there is no history, so it is made. If B misses in frame
        // 2, the history is {A} and B is drawn scaled. If B comes again in frame 3, the history is
        // {B}, and B is made at its exact size.
        const bool changing = !p.previousMisses.empty() &&
                              std::find(p.previousMisses.begin(), p.previousMisses.end(), size) == p.previousMisses.end();
        if (std::find(p.misses.begin(), p.misses.end(), size) == p.misses.end()) p.misses.push_back(size);
        // A picture with no rasterisation yet gets the exact size even while changing, since
        // something has to be made anyway.
        if (p.rasters.empty() || !changing) {
            if (const int r = Rasterise(picture, w, h)) return use(r);
            return 0;
        }
    }
    // The smallest one at least as large, else the scale step (made if need be).
    const Vec2 step = StepSize(entries_[static_cast<std::size_t>(picture)]);
    int best = 0, largest = 0, stepRaster = 0;
    auto sizeOf = [this](int r) { return entries_[static_cast<std::size_t>(r)].size; };
    for (int r : entries_[static_cast<std::size_t>(picture)].rasters) {
        const Vec2 s = sizeOf(r);
        if (s.x == step.x && s.y == step.y) stepRaster = r;
        // With squares of 64, 128 and 256 at hand, a request for 100 x 100 takes 128, so the
        // picture is shrunk as little as possible and never enlarged.
        if (s.x >= w && s.y >= h && (!best || Area(s) < Area(sizeOf(best)))) best = r;
        if (!largest || Area(s) > Area(sizeOf(largest))) largest = r;
    }
    if (best) return use(best);
    if (!stepRaster) stepRaster = Rasterise(picture, static_cast<int>(step.x), static_cast<int>(step.y));
    // If the step cannot be made, the largest existing one is used, or 0 if there is none.
    if (!stepRaster) return use(largest);
    // Here nothing covers the request, so the picture will be enlarged; starting from the bigger
    // source loses less detail.
    if (largest && Area(sizeOf(largest)) > Area(sizeOf(stepRaster))) return use(largest);
    return use(stepRaster);
}

// Unlinks the rasterisation from its picture and from the totals before freeing it.
void SdlRenderer::DropRaster(int handle)
{
    Entry& r = entries_[static_cast<std::size_t>(handle)];
    std::vector<int>& list = entries_[static_cast<std::size_t>(r.owner)].rasters;
    list.erase(std::remove(list.begin(), list.end(), handle), list.end());
    rasterBytes_ -= r.bytes;
    rasterCount_--;
    // The entry's full byte count has already been subtracted. Clearing the owner turns Account
    // into a no-op, so FreeBlit inside DropEntry cannot subtract the copy a second time.
    r.owner = 0;
    DropEntry(handle);
}

// Drops the least recently used rasterisations until the total fits. A keep of 0 protects none in
// particular, as 0 is not a valid handle.
void SdlRenderer::EnforceBudget(std::size_t budget, int keep)
{
    // Never one the frame being drawn has used: it would only be made again at once.
    while (rasterBytes_ > budget) {
        int oldest = 0;
        for (std::size_t i = 1; i < entries_.size(); i++) {
            const Entry& e = entries_[i];
            if (!e.owner || static_cast<int>(i) == keep || (inFrame_ && e.lastUsed > frameStartUse_)) continue;
            if (!oldest || e.lastUsed < entries_[static_cast<std::size_t>(oldest)].lastUsed) oldest = static_cast<int>(i);
        }
        // What remains is needed by this frame or is the one to keep, so the total may stay above
        // the budget for now.
        if (!oldest) return;
        DropRaster(oldest);
    }
}

std::size_t SdlRenderer::Budget() const
{
    // Pictures take as many pixels as the output shows them with.
    const double screens = static_cast<double>(viewport_.w) * viewport_.h / (Screen::kVirtualWidth * Screen::kVirtualHeight);
    // An output twice the virtual size each way covers 4 screens and gets 4 times the budget.
    // Smaller outputs keep the base amount.
    return screens > 1 ? static_cast<std::size_t>(static_cast<double>(budget_) * screens) : budget_;
}

void SdlRenderer::SetPictureBudget(std::size_t bytes)
{
    budget_ = bytes;
    EnforceBudget(Budget(), 0);
}

// Frees the rasterisations but keeps handles, bitmaps and texts, so callers can go on drawing.
// Clearing the miss history too means earlier sizes do not make a picture look as if it were
// changing.
void SdlRenderer::ReleasePictures()
{
    for (std::size_t i = 1; i < entries_.size(); i++)
        if (entries_[i].owner) DropRaster(static_cast<int>(i));
    for (Entry& e : entries_) {
        e.misses.clear();
        e.previousMisses.clear();
    }
}

// Gives virtual units, not pixels, for text and vector pictures. An invalid handle, 0 included,
// gives the default value.
Vec2 SdlRenderer::TextureSize(int texture) const
{
    if (texture <= 0 || static_cast<std::size_t>(texture) >= entries_.size()) return {};
    return entries_[static_cast<std::size_t>(texture)].size;
}

// Creates the texture on first use, so entries drawn only through BlitDirect never need one. A
// failed creation is not remembered and is tried again on the next draw.
SDL_Texture* SdlRenderer::TextureOf(int handle)
{
    if (!target_ || handle <= 0 || static_cast<std::size_t>(handle) >= entries_.size()) return nullptr;
    Entry& e = entries_[static_cast<std::size_t>(handle)];
    e.lastUsed = ++uses_;
    if (!e.texture && e.surface) {
        e.texture = SDL_CreateTextureFromSurface(target_, e.surface);
        if (e.texture) {
            SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
            Account(e, Area(e.surface) * 4);
            // Without the direct path a rasterisation is only ever drawn from its texture.
            if (e.owner && !surface_) {
                // The texture now holds the pixels, so the totals swap one for the other.
                // SetTarget must therefore drop such an entry completely when it destroys the
                // texture.
                Account(e, -static_cast<long>(e.surface->pitch) * e.surface->h);
                SDL_FreeSurface(e.surface);
                e.surface = nullptr;
            }
        }
    }
    return e.texture;
}

// Fits the virtual screen into the output without distortion and centres it. For example, a 100 x
// 200 virtual screen in a 300 x 400 output gives scale min(3, 2) = 2 and offset (50, 0). With no
// target, the virtual size stands in and the scale is 1.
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

// Returns false without a target, and then no frame has started. The mapping is recomputed each
// time, so a changed output size takes effect here.
bool SdlRenderer::BeginFrame(Color background)
{
    if (!target_) return false;
    inFrame_ = true;
    // Each later use gets a number above this one, so lastUsed > frameStartUse_ means the entry
    // was drawn in this frame.
    frameStartUse_ = uses_;
    frames_++;
    draws_ = 0;
    UpdateMapping();
    SDL_RenderSetClipRect(target_, nullptr);
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
    // The whole output turns black and only the viewport gets the background, which leaves black
    // bars around it. The background's alpha is ignored.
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

// Trimming and the budget run while inFrame_ is still true, so pictures just drawn survive and
// need not be made again for the next frame.
void SdlRenderer::EndFrame()
{
    if (trimPending_) {
        trimPending_ = false;
        for (std::size_t i = 1; i < entries_.size(); i++)
            if (entries_[i].owner && entries_[i].lastUsed <= frameStartUse_) DropRaster(static_cast<int>(i));
#if defined(__GLIBC__)
        // Freed pictures sit between live blocks; hand their pages back to the system.
        malloc_trim(0);
#endif
    }
    EnforceBudget(Budget(), 0);
    inFrame_ = false;
    if (target_) SDL_RenderSetClipRect(target_, nullptr);
    // Completes queued SDL drawing, so the target surface holds the finished frame when it is
    // read.
    FlushSdl();
}

// Converts the clip to output pixels, or uses the viewport when there is none, which keeps drawing
// off the bars. Edges are rounded separately so neighbouring clips meet: at scale 1.5 and offset
// 0, x from 1 to 2 covers pixels 2 to 3 and x from 2 to 3 starts at 3. A clip outside the screen
// ends with zero size.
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
    // Kept for BlitDirect, which writes pixels itself and so is not limited by SDL's own clip.
    clipRect_ = r;
    SDL_RenderSetClipRect(target_, &r);
}

// Takes virtual coordinates and copies them, so the caller's Rect need not outlive the call. Null
// goes back to the whole viewport.
void SdlRenderer::SetClip(const Rect* clip)
{
    if (!target_) return;
    clipping_ = clip != nullptr;
    if (clip) clip_ = *clip;
    ApplyClip();
}

// Quads are placed by their centre, SDL rectangles by the top left: centre 50, size 20, scale 2
// and offset 10 give a left edge of (50 - 10) * 2 + 10 = 90 and a width of 40.
SDL_FRect SdlRenderer::ToOutput(const DrawQuad& q) const
{
    return {(q.centre.x - q.size.x / 2) * scale_ + offset_.x, (q.centre.y - q.size.y / 2) * scale_ + offset_.y,
            q.size.x * scale_, q.size.y * scale_};
}

// The blit surface may be the entry's own surface, which must not be freed or counted here.
// Clearing blitFormat makes PrepareBlit start afresh.
void SdlRenderer::FreeBlit(Entry& e)
{
    if (e.blit && e.blit != e.surface) {
        Account(e, -static_cast<long>(e.blit->pitch) * e.blit->h);
        SDL_FreeSurface(e.blit);
    }
    e.blit = nullptr;
    e.blitFormat = 0;
    e.spans.clear();
}

// Readies an entry for BlitDirect: pixels in a layout BlendRow can take, and the non-transparent
// span of each row. Work is done once per target format.
bool SdlRenderer::PrepareBlit(Entry& e)
{
    const std::uint32_t want = surface_->format->format;
    // blitFormat is set before the checks below, so a refusal is remembered as well: the format
    // then matches while blit stays null.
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
        Account(e, static_cast<long>(e.blit->pitch) * e.blit->h);
        for (int y = 0; y < s->h; y++) {
            const auto* from = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
            auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(e.blit->pixels) + y * e.blit->pitch);
            for (int x = 0; x < s->w; x++) {
                const std::uint32_t p = from[x];
                // Alpha and green stay put while the outer colour bytes trade places: 0x80112233
                // becomes 0x80332211.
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
        // Alphas 0, 0, 9, 9, 0 give first = 2 and end = 4; a fully transparent row gives first
        // equal to end and is skipped. Spans are 16-bit, hence the width limit above.
        int first = 0, end = s->w;
        while (first < end && (row[first] >> 24) == 0) first++;
        while (end > first && (row[end - 1] >> 24) == 0) end--;
        e.spans[static_cast<std::size_t>(y) * 2] = static_cast<std::uint16_t>(first);
        e.spans[static_cast<std::size_t>(y) * 2 + 1] = static_cast<std::uint16_t>(end);
    }
    return true;
}

// SDL batches its commands, so anything queued has to reach the surface before pixels are written
// directly, or it would later be drawn on top of them.
void SdlRenderer::FlushSdl()
{
    if (sdlPending_ && target_) SDL_RenderFlush(target_);
    sdlPending_ = false;
}

// Returns true when the draw is finished, which includes a quad clipped away entirely, and false
// when DrawSdl should do it. It handles only upright, unflipped, unscaled copies.
bool SdlRenderer::BlitDirect(int handle, const Rect& source, const DrawQuad& quad, Color tint)
{
    if (!surface_ || !SoftwareBlit::Enabled() || quad.rotation != 0 || quad.flipX || quad.flipY) return false;
    if (handle <= 0 || static_cast<std::size_t>(handle) >= entries_.size()) return false;
    Entry& e = entries_[static_cast<std::size_t>(handle)];
    if (!PrepareBlit(e)) return false;
    SDL_Rect src{0, 0, e.blit->w, e.blit->h};
    if (source.w > 0 && source.h > 0)
        src = {static_cast<int>(source.x), static_cast<int>(source.y), static_cast<int>(source.w), static_cast<int>(source.h)};
    // The direct copy has no bounds checks of its own, so a source reaching outside the picture is
    // left to SDL.
    if (src.x < 0 || src.y < 0 || src.w <= 0 || src.h <= 0 || src.x + src.w > e.blit->w || src.y + src.h > e.blit->h) return false;
    // SDL's software renderer truncates the output rectangle; when that changes the size
    // the copy is scaled, which stays SDL's job.
    const SDL_FRect out = ToOutput(quad);
    // Rejects NaN and positions too large for the integer conversions below.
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
    // The AND equals 255 only if all four bytes are 255, so plain white at full opacity takes the
    // cheaper unmodulated rules.
    const bool tinted = (r & g & b & a) != 255;
    // The tint is packed in the target's own byte order, so channels line up with the destination
    // pixels.
    const std::uint32_t mod = surface_->format->format == SDL_PIXELFORMAT_ABGR8888 ? (a << 24 | b << 16 | g << 8 | r)
                                                                                  : (a << 24 | r << 16 | g << 8 | b);
    const SoftwareBlit::Rule rule = tinted       ? SoftwareBlit::Rule::Modulated
                                    : e.otherOrder ? SoftwareBlit::Rule::OtherOrder
                                                   : SoftwareBlit::Rule::SameOrder;
    for (int y = y0; y < y1; y++) {
        const int row = src.y + (y - dy);
        // Combines the clip with the row's span, in source columns. With dx = 10, src.x = 0, a
        // clip from 14 and a span from 6, max(4, 6) gives column 6, and writing starts at dx + 6 =
        // 16.
        const int first = std::max(src.x + (x0 - dx), static_cast<int>(e.spans[static_cast<std::size_t>(row) * 2]));
        const int end = std::min(src.x + (x1 - dx), static_cast<int>(e.spans[static_cast<std::size_t>(row) * 2 + 1]));
        if (first >= end) continue;
        auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface_->pixels) + y * surface_->pitch) + (dx + first - src.x);
        const auto* from = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(e.blit->pixels) + row * e.blit->pitch) + first;
        SoftwareBlit::BlendRow(to, from, end - first, rule, mod);
    }
    return true;
}

// Invalid or zero handles, empty quads and invisible tints draw nothing. A vector picture is first
// replaced by one of its rasterisations; then the direct path is tried before SDL.
void SdlRenderer::DrawTexture(int texture, const Rect& source, const DrawQuad& quad, Color tint)
{
    if (!target_ || tint.a <= 0 || quad.size.x <= 0 || quad.size.y <= 0) return;
    if (texture <= 0 || static_cast<std::size_t>(texture) >= entries_.size()) return;
    int handle = texture;
    Rect from = source;
    if (!entries_[static_cast<std::size_t>(texture)].file.empty()) {
        // SDL truncates the output rectangle; a rasterisation of that size copies unscaled.
        const SDL_FRect out = ToOutput(quad);
        const Vec2 natural = entries_[static_cast<std::size_t>(texture)].size;
        const bool partial = source.w > 0 && source.h > 0;
        // For a partial source this is the size the whole picture would have at this zoom: 50 of
        // 100 units shown 60 pixels wide means a picture 120 wide.
        const float w = partial ? out.w * natural.x / source.w : out.w;
        const float h = partial ? out.h * natural.y / source.h : out.h;
        const bool exact = surface_ && SoftwareBlit::SizedPictures() && !partial && std::fabs(w) < 1e6f && std::fabs(h) < 1e6f;
        handle = RasterFor(texture, static_cast<int>(w), static_cast<int>(h), exact);
        if (!handle) return;
        if (partial) {
            const Vec2 r = entries_[static_cast<std::size_t>(handle)].size;
            // The source is given in natural units, so it is scaled to the rasterisation actually
            // chosen. With 120 pixels for 100 units, a width of 50 becomes 60.
            const float kx = r.x / natural.x, ky = r.y / natural.y;
            from = {source.x * kx, source.y * ky, source.w * kx, source.h * ky};
        }
    }
    if (BlitDirect(handle, from, quad, tint)) {
        draws_++;
        return;
    }
    DrawSdl(handle, from, quad, tint);
}

// Colour and alpha modulation stay set on a texture, so both are written for each draw. An empty
// source means the whole texture.
bool SdlRenderer::DrawSdl(int texture, const Rect& source, const DrawQuad& quad, Color tint)
{
    SDL_Texture* tex = TextureOf(texture);
    if (!tex) return false;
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
    return true;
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
    // Rotated fills stretch the white pixel instead, and DrawTexture also discards the calls with
    // no target or no opacity.
    DrawTexture(white_, {}, quad, color);
}

// Each uv point is both a position within the quad and a texture coordinate, with 0.5, 0.5 at the
// centre. Texture 0 gives a plain shape in the tint colour.
void SdlRenderer::DrawPolygon(int texture, const Vec2* uv, int count, const DrawQuad& quad, Color tint)
{
    if (!target_ || texture < 0 || static_cast<std::size_t>(texture) >= entries_.size()) return;
    if (texture && !entries_[static_cast<std::size_t>(texture)].file.empty()) {
        // The exact size is not requested, because geometry is sampled through texture coordinates
        // and gains nothing from an unscaled copy.
        texture = RasterFor(texture, static_cast<int>(quad.size.x * scale_), static_cast<int>(quad.size.y * scale_), false);
        if (!texture) return;
    }
    SDL_Texture* tex = TextureOf(texture ? texture : white_);
    if (!tex || count < 3 || tint.a <= 0) return;
    const float r = quad.rotation * 3.14159265358979f / 180.f;
    const float c = std::cos(r), s = std::sin(r);
    const SDL_Color colour{Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a)};
    std::vector<SDL_Vertex> vertices(static_cast<std::size_t>(count));
    for (int i = 0; i < count; i++) {
        // Flipping mirrors the positions but leaves the texture coordinates alone, so the shape
        // and its picture are mirrored together. Rotation, in degrees, is applied afterwards about
        // the quad's centre.
        float lx = (uv[i].x - 0.5f) * quad.size.x * (quad.flipX ? -1.f : 1.f);
        float ly = (uv[i].y - 0.5f) * quad.size.y * (quad.flipY ? -1.f : 1.f);
        const float x = quad.centre.x + lx * c - ly * s, y = quad.centre.y + lx * s + ly * c;
        vertices[static_cast<std::size_t>(i)] = {{x * scale_ + offset_.x, y * scale_ + offset_.y}, colour, {uv[i].x, uv[i].y}};
    }
    std::vector<int> indices;
    // Builds a triangle fan around point 0: five points give (0,1,2), (0,2,3) and (0,3,4). The
    // points must run in order around a shape that is fully visible from the first, as a convex
    // one is.
    for (int i = 1; i + 1 < count; i++) indices.insert(indices.end(), {0, i, i + 1});
    SDL_RenderGeometry(target_, tex, vertices.data(), count, indices.data(), static_cast<int>(indices.size()));
    sdlPending_ = true;
    draws_++;
}

} // namespace engine
