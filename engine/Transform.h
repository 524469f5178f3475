#pragma once
// Place of an object in the tree and in the plane: local position, scale and z rotation
// relative to the parent, plus the ordered children.
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Object;

class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 localPosition;
    Vec3 localScale{1, 1, 1};
    float localRotation = 0;  // degrees about z, counter-clockwise

    Object& gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    // Re-parents (nullptr makes it a root). With worldPositionStays the world position is kept.
    void SetParent(Transform* newParent, bool worldPositionStays = false);

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // Child by path of names separated by '/', e.g. "FrameObject/Fr_star"; inactive ones too.
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    const std::vector<Transform*>& children() const { return children_; }

    Vec3 position() const;
    void SetPosition(Vec3 world);
    Vec3 lossyScale() const;
    float rotation() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

private:
    friend class World;
    Object& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

} // namespace engine
