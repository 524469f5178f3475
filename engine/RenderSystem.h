#pragma once
// Works out what to draw each frame and in which order: world sprites by sorting layer,
// order in layer and tree order through the main camera, then the widgets under each
// UiRoot by depth (then tree order), clipped by their panels. Hit testing walks the same
// lists front to back.
#include <vector>

#include "engine/Math.h"

namespace engine {

class Renderer;
class SpriteRenderer;
class Widget;
class Collider;

class RenderSystem {
public:
    struct WorldItem {
        SpriteRenderer* sprite;
        int rank;   // sorting layer position
        int order;  // order in layer
        int tree;   // depth-first position
    };
    struct UiItem {
        Widget* widget;
        Rect clip;  // virtual pixels; meaningful when clipped
        bool clipped;
        int rootOrder;
        int depth;
        int tree;
    };
    struct ColliderItem {
        Collider* collider;
        int rank;
        int order;
        float z;
        int tree;
    };

    // Back to front.
    static void CollectWorld(std::vector<WorldItem>& out);
    static void CollectUi(std::vector<UiItem>& out);
    // Front-most last, like the drawing lists.
    static void CollectColliders(std::vector<ColliderItem>& out);

    // Draws the whole frame; returns false when the renderer had no target.
    static bool Draw(Renderer& renderer);
    static void DrawWorldItem(Renderer& renderer, const WorldItem& item);
};

} // namespace engine
