/*
 * Builds affine maps from transforms and turns a camera's fields into a projection from world
 * points to pixels. Projection works out the world-to-view map and the pixel constants for one
 * picture size; ToScreen then applies them to a point. Cameras join their engine's RenderLists
 * when enabled and leave it when disabled, and Main picks from that list.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderLists.h"

namespace engine {

Affine Affine::FromTRS(Vec3 position, Quat q, Vec3 s) {
    Affine a;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    const float r[3][3] = {{1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy)},
                           {2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx)},
                           {2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy)}};
    const float scale[3] = {s.x, s.y, s.z};
    for (int i = 0; i < 3; ++i) {
        // Scaling column j stretches along the local axes, before the rotation turns them.
        for (int j = 0; j < 3; ++j) a.m[i][j] = r[i][j] * scale[j];
    }
    a.t = position;
    return a;
}

Affine Affine::LocalToWorld(const Transform& transform) {
    Affine local = FromTRS(transform.localPosition(), transform.localRotation(), transform.localScale());
    // The parent's map stands on the left, so a point passes through its own transform first and
    // the root's last.
    return transform.parent() ? LocalToWorld(*transform.parent()) * local : local;
}

Affine Affine::operator*(const Affine& o) const {
    Affine r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    }
    r.t = Apply(o.t);
    return r;
}

std::optional<Vec3> ViewProjection::ToScreen(Vec3 world) const {
    Vec3 v = worldToView.Apply(world);
    // With a positive nearClip this also keeps the divisions below from a zero or negative depth.
    if (v.z < nearClip) return std::nullopt;
    return Vec3{centerX + focal * v.x / v.z, centerY - focal * v.y / v.z, v.z};
}

ViewProjection Camera::Projection(int widthPixels, int heightPixels) const {
    ViewProjection p;
    // The inverse of a rotation and a translation: rotate back, then move the camera to the origin.
    Quat inverse = transform().rotation().Inverse();
    p.worldToView = Affine::FromTRS({}, inverse, Vec3::One());
    Vec3 eye = transform().position();
    p.worldToView.t = -(inverse * eye);
    float halfFov = std::clamp(fieldOfView, 1.0f, 179.0f) * 0.5f * kDegToRad;
    // For 60 degrees and a height of 600 pixels: 300 / tan(30°) is about 520 pixels. The clamp
    // keeps the tangent above zero and the half angle below 90 degrees.
    p.focal = static_cast<float>(heightPixels) * 0.5f / std::tan(halfFov);
    p.centerX = static_cast<float>(widthPixels) * 0.5f;
    p.centerY = static_cast<float>(heightPixels) * 0.5f;
    p.nearClip = nearClip;
    p.farClip = farClip;
    return p;
}

std::optional<Vec3> Camera::WorldToScreenPoint(Vec3 world, int widthPixels, int heightPixels) const {
    return Projection(widthPixels, heightPixels).ToScreen(world);
}

Camera* Camera::Main() {
    Engine* current = Engine::CurrentOrNull();
    if (!current) return nullptr;
    Camera* best = nullptr;
    for (Camera* c : current->System<RenderLists>().cameras) {
        if (!c->drawsToScreen) continue;
        // Strictly greater, so among equal depths the camera enabled earliest stays.
        if (!best || c->depth > best->depth) best = c;
    }
    return best;
}

void Camera::OnEnable() { gameObject().engine().System<RenderLists>().cameras.push_back(this); }

void Camera::OnDisable() { std::erase(gameObject().engine().System<RenderLists>().cameras, this); }

}  // namespace engine
