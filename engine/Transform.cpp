/*
 * Converts points between local and world space by walking up the parent chain, and looks up
 * children and sibling order. Nothing is cached: world position, scale and rotation are worked out
 * from the local fields at each call, so writing a field takes effect at once. Changes to the tree
 * go through World::Reparent, which edits the links and runs activation hooks.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/Object.h"
#include "engine/World.h"

namespace engine {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.f;

Vec3 Rotate(Vec3 v, float degrees)
{
    if (degrees == 0) return v;
    const float r = degrees * kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
} // namespace

// The world position is read before the parent changes and written back after. Rotation and scale
// are not compensated.
void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    const Vec3 world = position();
    World::Get().Reparent(owner_, newParent ? &newParent->gameObject() : nullptr, -1);
    if (worldPositionStays) SetPosition(world);
}

Transform* Transform::GetChild(int index) const
{
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

// Takes the first live match for each part and never backtracks: with two children named A, just
// the first is searched for A/B.
Transform* Transform::Find(const std::string& path) const
{
    const Transform* current = this;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : current->children_)
            if (c->gameObject().name() == part && !c->gameObject().isDestroyed()) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const
{
    const auto& list = parent_ ? parent_->children_ : std::vector<Transform*>{};
    if (!parent_) {
        const auto& roots = World::Get().roots();
        auto it = std::find(roots.begin(), roots.end(), &owner_);
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

// The index counts the siblings without this one: in A, B, C, moving A to 1 gives B, A, C. A
// negative or too large index means last.
void Transform::SetSiblingIndex(int index)
{
    World::Get().Reparent(owner_, parent_ ? &parent_->gameObject() : nullptr, index);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(-1); }

// With scale 2, 90 degrees and position (5, 0), the point (1, 0) becomes (2, 0), then (0, 2), then
// (5, 2). Z is not scaled.
Vec3 Transform::TransformPoint(Vec3 local) const
{
    Vec3 p{local.x * localScale.x, local.y * localScale.y, local.z};
    p = Rotate(p, localRotation) + localPosition;
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in the opposite order, outermost parent first. An axis scaled to zero
// gives 0 instead of a division by zero.
Vec3 Transform::InverseTransformPoint(Vec3 world) const
{
    Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = Rotate(p - localPosition, -localRotation);
    return {localScale.x != 0 ? p.x / localScale.x : 0, localScale.y != 0 ? p.y / localScale.y : 0, p.z};
}

Vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(Vec3 world) { localPosition = parent_ ? parent_->InverseTransformPoint(world) : world; }

Vec3 Transform::lossyScale() const
{
    Vec3 s = localScale;
    if (parent_) {
        Vec3 p = parent_->lossyScale();
        s = {s.x * p.x, s.y * p.y, s.z * p.z};
    }
    return s;
}

float Transform::rotation() const { return localRotation + (parent_ ? parent_->rotation() : 0); }

} // namespace engine
