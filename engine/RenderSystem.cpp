/*
 * Walks the object tree depth first, gathers sprites, widgets or colliders into a list, one kind
 * per walk, and sorts it back to front. Draw handles the world sprites first and the widgets after
 * them, so UI lands on top. Everything below a live UiRoot counts as UI and yields widgets, but no
 * sprites or colliders. The stable sorts rely on items being pushed in tree order, which settles
 * ties without being compared.
 */
#include "engine/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Camera2D.h"
#include "engine/Collider.h"
#include "engine/Object.h"
#include "engine/Panel.h"
#include "engine/Renderer.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/SortingLayers.h"
#include "engine/SpriteRenderer.h"
#include "engine/UiRoot.h"
#include "engine/Widget.h"
#include "engine/World.h"

namespace engine {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.f;

bool Live(const Component* c) { return c->enabled() && !c->isDestroyed(); }

Rect Intersect(const Rect& a, const Rect& b)
{
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that do not overlap get zero size, not negative: x 0..100 against 150..200 gives
    // w = max(0, 100 - 150) = 0, and Draw skips such items.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Depth-first over active objects; world and UI parts of the tree are told apart.
struct Walker {
    std::vector<RenderSystem::WorldItem>* world = nullptr;
    std::vector<RenderSystem::UiItem>* ui = nullptr;
    std::vector<RenderSystem::ColliderItem>* colliders = nullptr;
    int tree = 0;
    int rootCount = 0;

    // Stops at an inactive or destroyed object, which leaves out its whole subtree. The UI and
    // clip arguments are passed by value, so changes made here reach the children but not the
    // siblings.
    void Visit(Object& o, bool inUi, int rootOrder, bool clipped, Rect clip)
    {
        if (!o.activeInHierarchy() || o.isDestroyed()) return;
        // A separate pass finds the UiRoot first, so a widget listed before it on the same object
        // still counts as UI. Roots nested deeper are ignored; the outermost sortingOrder holds.
        for (const auto& c : o.components()) {
            Component* comp = c.get();
            if (!Live(comp)) continue;
            if (!inUi) {
                if (auto* root = dynamic_cast<UiRoot*>(comp)) {
                    inUi = true;
                    rootOrder = root->sortingOrder;
                    continue;
                }
            }
        }
        for (const auto& c : o.components()) {
            Component* comp = c.get();
            if (!Live(comp)) continue;
            if (inUi) {
                if (auto* panel = dynamic_cast<Panel*>(comp); panel && panel->clips()) {
                    const Rect r = panel->ClipRectVirtual();
                    // Nested panels can only narrow the clip. Components are taken in order, so a
                    // widget listed before the panel on the same object keeps the outer clip.
                    clip = clipped ? Intersect(clip, r) : r;
                    clipped = true;
                } else if (ui) {
                    if (auto* w = dynamic_cast<Widget*>(comp))
                        ui->push_back({w, clip, clipped, rootOrder, w->depth, tree});
                }
            } else if (world) {
                if (auto* s = dynamic_cast<SpriteRenderer*>(comp))
                    world->push_back({s, SortingLayers::Rank(s->sortingLayerName), s->sortingOrder, tree});
            } else if (colliders) {
                if (auto* col = dynamic_cast<Collider*>(comp)) {
                    // A collider takes its layer and order from the sprite on its own object, so
                    // hits follow what is drawn; without one it ranks in layer Default with order
                    // 0.
                    const auto* s = o.GetComponent<SpriteRenderer>();
                    colliders->push_back({col, s ? SortingLayers::Rank(s->sortingLayerName) : SortingLayers::Rank("Default"),
                                          s ? s->sortingOrder : 0, o.transform.position().z, tree});
                }
            }
        }
        // Counted after the object's own components, so these share one position and parents come
        // before their children.
        tree++;
        for (Transform* child : o.transform.children()) Visit(child->gameObject(), inUi, rootOrder, clipped, clip);
    }

    void All()
    {
        for (Object* root : World::Get().roots()) Visit(*root, false, 0, false, {});
    }
};
} // namespace

void RenderSystem::CollectWorld(std::vector<WorldItem>& out)
{
    out.clear();
    Walker w;
    w.world = &out;
    w.All();
    std::stable_sort(out.begin(), out.end(), [](const WorldItem& a, const WorldItem& b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        return a.order < b.order;
    });
}

void RenderSystem::CollectUi(std::vector<UiItem>& out)
{
    out.clear();
    Walker w;
    w.ui = &out;
    w.All();
    std::stable_sort(out.begin(), out.end(), [](const UiItem& a, const UiItem& b) {
        if (a.rootOrder != b.rootOrder) return a.rootOrder < b.rootOrder;
        return a.depth < b.depth;
    });
}

void RenderSystem::CollectColliders(std::vector<ColliderItem>& out)
{
    out.clear();
    Walker w;
    w.colliders = &out;
    w.All();
    // Nearer the camera (smaller z) counts as in front when layer and order tie.
    std::stable_sort(out.begin(), out.end(), [](const ColliderItem& a, const ColliderItem& b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        if (a.order != b.order) return a.order < b.order;
        return a.z > b.z;
    });
}

void RenderSystem::DrawWorldItem(Renderer& renderer, const WorldItem& item)
{
    const SpriteRenderer& s = *item.sprite;
    if (s.sprite().empty() || s.color().a <= 0) return;
    const int tex = renderer.Texture(s.sprite());
    if (!tex) return;
    const bool partial = s.sourceRect.w > 0 && s.sourceRect.h > 0;
    Vec2 size = s.size;
    // Unless both sizes are positive, the size comes from the source rectangle or the whole
    // texture, converted from pixels to world units.
    if (size.x <= 0 || size.y <= 0)
        size = (partial ? Vec2{s.sourceRect.w, s.sourceRect.h} : renderer.TextureSize(tex)) *
               (1.f / Camera2D::kPixelsPerUnit);
    const Transform& t = s.transform();
    const Vec3 scale = t.lossyScale();
    const float w = size.x * std::fabs(scale.x), h = size.y * std::fabs(scale.y);
    const float rot = t.rotation();
    // Offset from pivot to centre, since quads are placed by their centre. Pivot (0.5, 0) with h =
    // 2 gives (0, 1); a rotation of 90 degrees turns that into (-1, 0).
    Vec2 fromPivot{(0.5f - s.pivot.x) * w, (0.5f - s.pivot.y) * h};
    if (rot != 0) {
        const float r = rot * kDegToRad, c = std::cos(r), sn = std::sin(r);
        fromPivot = {fromPivot.x * c - fromPivot.y * sn, fromPivot.x * sn + fromPivot.y * c};
    }
    const float ppu = Camera2D::MainPixelsPerUnit();
    DrawQuad q;
    q.centre = Camera2D::MainWorldToVirtual(t.position().XY() + fromPivot);
    q.size = {w * ppu, h * ppu};
    // Off-screen pictures cost nothing.
    const float reach = (q.size.x + q.size.y) / 2;
    // Half of width plus height is never less than half the diagonal, so the test holds at any
    // rotation: a 60 by 80 quad gets reach 70, while its corners lie 50 from the centre.
    if (q.centre.x + reach < 0 || q.centre.y + reach < 0 || q.centre.x - reach > Screen::kVirtualWidth ||
        q.centre.y - reach > Screen::kVirtualHeight)
        return;
    // The world angle runs counter-clockwise, DrawQuad's clockwise.
    q.rotation = -rot;
    // The size above dropped the sign of the scale, so a negative scale becomes a flip here;
    // combined with flipX the two cancel out.
    q.flipX = s.flipX != (scale.x < 0);
    q.flipY = s.flipY != (scale.y < 0);
    renderer.DrawTexture(tex, partial ? s.sourceRect : Rect{}, q, s.color());
}

bool RenderSystem::Draw(Renderer& renderer)
{
    // The first frame of a new scene keeps the pictures it draws (its own and those of
    // the objects that outlive scenes) and gives back the memory of the others.
    static std::string drawnScene;
    if (SceneManager::ActiveSceneName() != drawnScene) {
        if (!drawnScene.empty()) renderer.ReleasePicturesAfterNextFrame();
        drawnScene = SceneManager::ActiveSceneName();
    }
    if (!renderer.BeginFrame(Camera2D::MainBackground())) return false;
    static std::vector<WorldItem> world;
    static std::vector<UiItem> ui;
    CollectWorld(world);
    for (const WorldItem& item : world) DrawWorldItem(renderer, item);
    CollectUi(ui);
    bool clipping = false;
    Rect current;
    for (const UiItem& item : ui) {
        // A clip stays in force between draws, so SetClip is called only when the clipping state
        // or the rectangle differs from the previous item's.
        if (item.clipped != clipping || (item.clipped && !(item.clip == current))) {
            renderer.SetClip(item.clipped ? &item.clip : nullptr);
            clipping = item.clipped;
            current = item.clip;
        }
        if (item.clipped && (item.clip.w <= 0 || item.clip.h <= 0)) continue;
        item.widget->Draw(renderer);
    }
    if (clipping) renderer.SetClip(nullptr);
    renderer.EndFrame();
    return true;
}

} // namespace engine
