#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

// Position, rotation and scale of a GameObject relative to its parent. Part of its GameObject; the
// sibling order of children is kept and is what GetChild(i) returns.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    // Local values.
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        Touch();
    }
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q) {
        localRotation_ = q.Normalized();
        Touch();
    }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        inverseScale_ = {SafeInverse(s.x), SafeInverse(s.y), SafeInverse(s.z)};
        Touch();
    }
    Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }

    // World values.
    Vec3 position() const;
    void SetPosition(Vec3 p);
    Quat rotation() const;
    void SetRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    Vec3 lossyScale() const;

    Vec3 right() const { return rotation() * Vec3::Right(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }
    Vec3 forward() const { return rotation() * Vec3::Forward(); }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }
    // Direction with scale applied.
    Vec3 TransformVector(Vec3 local) const { return rotation() * Vec3::Scale(lossyScale(), local); }
    Vec3 InverseTransformVector(Vec3 world) const;

    void Translate(Vec3 delta, Space space = Space::Self);
    void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void Rotate(Vec3 axis, float degrees, Space space = Space::Self);
    void LookAt(Vec3 worldTarget, Vec3 worldUp = Vec3::Up());

    // Hierarchy.
    Transform* parent() const { return parent_; }
    Transform* root();
    // Keeps the world pose unless worldPositionStays is false, in which case the local values stay.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform& ancestor) const;
    // Child by name or slash path ("Time/MinTxt"), inactive children included; nullptr if absent.
    Transform* Find(std::string_view path) const;

    // Changes whenever the world pose may have changed (this transform or an ancestor was set), so
    // a reader can skip comparing poses when it has not.
    unsigned changeStamp() const { return changeStamp_; }

private:
    friend class GameObject;
    friend class Engine;
    void DetachFromParent();
    // Marks the world pose of this transform and everything below it as stale.
    void Touch();
    void RefreshWorld() const;
    void RefreshLinear() const;
    static float SafeInverse(float s) { return std::fabs(s) > 1e-12f ? 1.0f / s : 0.0f; }

    GameObject& owner_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    Vec3 inverseScale_{1, 1, 1};  // kept with the scale: every pose write into a child divides by it
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    // The world pose, computed on demand. A stale transform has only stale descendants, so
    // marking can stop at the first one already stale. The world matrix is only needed to place
    // children and points, so a body's leaf transform, read for its pose alone, never builds it; it
    // is stale whenever the pose is.
    mutable bool worldStale_ = true;
    mutable bool linearStale_ = true;
    mutable Vec3 worldPosition_{};
    mutable Quat worldRotation_{};
    mutable float worldLinear_[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // rotation and scale, local to world
    unsigned changeStamp_ = 0;
};

}  // namespace engine
