/*
 * Keeps a local pose for each node of a tree and works out the world pose only when it is read.
 * Setters write local values and call Touch, which marks the node and its descendants stale;
 * getters refresh, bringing ancestors up to date first. World setters convert their value through
 * the parent and store it as a local one. Even const getters write the cached fields, so reads
 * from several threads need outside locking.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

// True when turning v by q gives v bit for bit: q is no turn, and v has no part that the turn's
// zero products could change (-0 becomes +0, an infinity becomes NaN). Most parents in a scene
// are not turned, and every pose write walks up through them.
bool Unturned(Quat q, Vec3 v) {
    auto keeps = [](float c) { return std::isfinite(c) && !(c == 0 && std::signbit(c)); };
    return q.w == 1 && q.x == 0 && q.y == 0 && q.z == 0 && keeps(v.x) && keeps(v.y) && keeps(v.z);
}

}  // namespace

// The stamp goes up before the early return, so setting an already stale transform still counts as
// a change. The walk down may stop there because refreshing a child always refreshes its parent
// first: nothing below a stale node can be fresh.
void Transform::Touch() {
    ++changeStamp_;
    if (worldStale_) return;
    worldStale_ = true;
    linearStale_ = true;
    for (Transform* child : children_) child->Touch();
}

void Transform::RefreshWorld() const {
    if (!worldStale_) return;
    if (!parent_) {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
    } else {
        // Refreshing the parent's matrix also refreshes its position and rotation, so
        // worldRotation_ can be read directly below. This call is also what climbs to the root,
        // since the parent does the same with its own parent.
        parent_->RefreshLinear();
        worldPosition_ = parent_->TransformPoint(localPosition_);
        // Normalizing at each level keeps rounding errors from growing down a deep hierarchy.
        worldRotation_ = (parent_->worldRotation_ * localRotation_).Normalized();
    }
    worldStale_ = false;
}

void Transform::RefreshLinear() const {
    if (!linearStale_) return;
    // The pose must be fresh whenever the matrix is: TransformPoint checks only the matrix, yet
    // adds worldPosition_ as well.
    RefreshWorld();
    // The local map: rotation times scale, columns are the scaled local axes.
    const Vec3 axes[3] = {localRotation_ * Vec3{localScale_.x, 0, 0}, localRotation_ * Vec3{0, localScale_.y, 0},
                          localRotation_ * Vec3{0, 0, localScale_.z}};
    if (!parent_) {
        for (int c = 0; c < 3; ++c) {
            worldLinear_[0][c] = axes[c].x;
            worldLinear_[1][c] = axes[c].y;
            worldLinear_[2][c] = axes[c].z;
        }
    } else {
        parent_->RefreshLinear();
        const auto& pm = parent_->worldLinear_;
        for (int c = 0; c < 3; ++c) {
            const Vec3 a = axes[c];
            // Full matrix product, parent times local. It keeps the skew that a turned child gets
            // under an unevenly scaled parent, which a rotation and a scale alone could not
            // express.
            for (int r = 0; r < 3; ++r) worldLinear_[r][c] = pm[r][0] * a.x + pm[r][1] * a.y + pm[r][2] * a.z;
        }
    }
    linearStale_ = false;
}

Vec3 Transform::position() const {
    RefreshWorld();
    return worldPosition_;
}

// If the parent chain has a zero scale on an axis, that axis cannot be inverted and its local
// coordinate becomes 0.
void Transform::SetPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Touch();
}

Quat Transform::rotation() const {
    RefreshWorld();
    return worldRotation_;
}

void Transform::SetRotation(Quat q) {
    // Solves parent * local = q for local, so that RefreshWorld's product gives q back.
    localRotation_ = parent_ ? (parent_->rotation().Inverse() * q).Normalized() : q.Normalized();
    Touch();
}

// Multiplies axis by axis and ignores rotation: a parent at 2 and a child at 3 give 6. Below a
// turned, unevenly scaled parent the result is only approximate.
Vec3 Transform::lossyScale() const { return parent_ ? Vec3::Scale(parent_->lossyScale(), localScale_) : localScale_; }

Vec3 Transform::TransformPoint(Vec3 local) const {
    RefreshLinear();
    const auto& m = worldLinear_;
    return {m[0][0] * local.x + m[0][1] * local.y + m[0][2] * local.z + worldPosition_.x,
            m[1][0] * local.x + m[1][1] * local.y + m[1][2] * local.z + worldPosition_.y,
            m[2][0] * local.x + m[2][1] * local.y + m[2][2] * local.z + worldPosition_.z};
}

// Goes to the root first, then undoes one level at a time on the way back: position, rotation,
// scale. With no rotation, position 10 and scale 2, world 14 becomes (14 - 10) * 0.5 = 2. It uses
// local values only, so it needs no refresh and leaves the caches alone.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Vec3 d = inParent - localPosition_;
    Vec3 unrotated = Unturned(localRotation_, d) ? d : localRotation_.Inverse() * d;
    return {unrotated.x * inverseScale_.x, unrotated.y * inverseScale_.y, unrotated.z * inverseScale_.z};
}

// Undoes TransformVector in reverse order: rotation first, then scale. An axis with zero scale
// gives 0 rather than infinity.
Vec3 Transform::InverseTransformVector(Vec3 world) const {
    Vec3 local = rotation().Inverse() * world;
    Vec3 s = lossyScale();
    return {local.x * SafeInverse(s.x), local.y * SafeInverse(s.y), local.z * SafeInverse(s.z)};
}

void Transform::Translate(Vec3 delta, Space space) {
    // In Self space the delta is turned but not scaled, so its length stays in world units.
    SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
    Quat q = Quat::Euler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the transform's own axes; the world case multiplies
        // on the left to turn about the world's axes.
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::Rotate(Vec3 axis, float degrees, Space space) {
    Quat q = Quat::AngleAxis(degrees, axis);
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::LookAt(Vec3 worldTarget, Vec3 worldUp) {
    Vec3 f = (worldTarget - position()).Normalized();
    // With no direction to look in, as when the target is the transform's own position, the
    // rotation is left alone.
    if (f.SqrLength() == 0) return;
    Vec3 r = Vec3::Cross(worldUp, f).Normalized();
    // An up vector parallel to the view direction has a zero cross product, for instance when
    // looking straight up with the default up; world right stands in.
    if (r.SqrLength() == 0) r = Vec3::Right();
    Vec3 u = Vec3::Cross(f, r);
    // Rotation whose columns are r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    Quat q;
    float trace = m00 + m11 + m22;
    // Each branch divides by s, four times one quaternion component, and picks a component that is
    // not near zero. No turn has trace 3, so s = 4 and w = 1. A half turn about y has trace -1 and
    // lands in the m11 branch, with s = 4 and y = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    SetRotation(q);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// Keeps the order of the remaining siblings. The cached world pose is not marked stale here;
// SetParent does that with Touch after linking the new parent.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;  // would make a cycle
    // The world pose has to be read before detaching, while the old parent chain still defines it.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    // When the local values stay, no setter runs afterwards, so without this the pose cached under
    // the old parent would remain in use.
    Touch();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Divides the new parent's scale out: a world scale of 6 under a parent at 2 becomes a
        // local 3.
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
        SetLocalScale(
            {worldScale.x * SafeInverse(ps.x), worldScale.y * SafeInverse(ps.y), worldScale.z * SafeInverse(ps.z)});
    }
    owner_.RefreshActive();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The index counts positions after removal. In A, B, C, moving A to 2 gives B, C, A;
    // SetAsLastSibling passes 3 and is clamped to 2. Sibling order has no effect on poses, so
    // Touch is not needed.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(parent_ ? parent_->childCount() : 0); }

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

// Each path part takes the first matching child in sibling order and never backtracks: if two
// siblings share a name, only the first one's children are searched. Destroyed objects are
// skipped, and an empty path gives nullptr.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (!child->owner_.IsDestroyed() && child->owner_.name() == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

}  // namespace engine
