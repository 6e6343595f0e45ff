#include "engine/render/TriangleBatch.h"

#include <array>

namespace engine {
namespace {

// How far past the picture's edges (in half-widths) a triangle may reach before it is cut.
constexpr float kGuardBand = 2.0f;
constexpr int kPlaneCount = 6;
// A triangle cut by six planes has at most nine corners.
constexpr int kMaxClipped = 3 + kPlaneCount;

struct ClipVertex {
    Vec3 p;
    Color c;
};

struct Planes {
    float nearClip, farClip, focal, guardX, guardY;

    // Signed distance to plane i; inside when >= 0. The side planes pass through the eye.
    float Distance(int i, Vec3 v) const {
        switch (i) {
            case 0: return v.z - nearClip;
            case 1: return farClip - v.z;
            case 2: return guardX * v.z - focal * v.x;
            case 3: return guardX * v.z + focal * v.x;
            case 4: return guardY * v.z - focal * v.y;
            default: return guardY * v.z + focal * v.y;
        }
    }
};

using Polygon = std::array<ClipVertex, kMaxClipped>;

// Sutherland-Hodgman against one plane; returns the new corner count.
int ClipAgainst(const Planes& planes, int plane, const Polygon& in, int count, Polygon& out) {
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const ClipVertex& a = in[i];
        const ClipVertex& b = in[(i + 1) % count];
        float da = planes.Distance(plane, a.p);
        float db = planes.Distance(plane, b.p);
        if (da >= 0) out[n++] = a;
        if ((da >= 0) != (db >= 0) && n < kMaxClipped) {
            float t = da / (da - db);
            out[n++] = {Vec3::Lerp(a.p, b.p, t), Color::Lerp(a.c, b.c, t)};
        }
    }
    return n;
}

}  // namespace

int TriangleBatch::AddVertex(float x, float y, Color c) { return AddVertex(x, y, c, 0, 0); }

int TriangleBatch::AddVertex(float x, float y, Color c, float u, float v) {
    vertices.push_back({x, y, Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a), u, v});
    return static_cast<int>(vertices.size() - 1);
}

const TexturePtr& TriangleBatch::CurrentTexture() const {
    static const TexturePtr none;
    return spans.empty() ? none : spans.back().texture;
}

void TriangleBatch::UseTexture(TexturePtr texture) {
    if (CurrentTexture() == texture) return;
    // A span that holds no triangle yet is simply retargeted.
    if (!spans.empty() && spans.back().firstIndex == indices.size()) {
        spans.back().texture = std::move(texture);
        if (spans.size() >= 2 && spans[spans.size() - 2].texture == spans.back().texture) spans.pop_back();
        return;
    }
    spans.push_back({std::move(texture), indices.size()});
}

void TriangleBatch::AddGradientRect(float left, float top, float right, float bottom, Color topColor,
                                    Color bottomColor) {
    int a = AddVertex(left, top, topColor);
    int b = AddVertex(right, top, topColor);
    int c = AddVertex(right, bottom, bottomColor);
    int d = AddVertex(left, bottom, bottomColor);
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void TriangleBatch::AddMesh(const Mesh& mesh, const Affine& localToView, const ViewProjection& view, Color tint) {
    const Planes planes{view.nearClip, view.farClip, view.focal, view.centerX * kGuardBand, view.centerY * kGuardBand};
    auto project = [&](Vec3 p, Color c) {
        return AddVertex(view.centerX + view.focal * p.x / p.z, view.centerY - view.focal * p.y / p.z, c);
    };

    // Each mesh vertex is moved into view space and tested against the planes once, however many
    // triangles share it: most triangles of a level's ground lie far off screen and go on that
    // test alone. A vertex is projected the first time a triangle inside every plane uses it.
    struct ViewVertex {
        Vec3 p;
        unsigned outside;  // bit i set: outside plane i
        int projected;     // index in this batch, or -1
    };
    thread_local std::vector<ViewVertex> viewVertices;
    viewVertices.resize(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        ViewVertex& v = viewVertices[i];
        v.p = localToView.Apply(mesh.vertices[i].position);
        v.outside = 0;
        for (int plane = 0; plane < kPlaneCount; ++plane) {
            if (planes.Distance(plane, v.p) < 0) v.outside |= 1u << plane;
        }
        v.projected = -1;
    }
    auto color = [&](std::uint32_t vertex) { return mesh.vertices[vertex].color * tint; };
    auto invisible = [&](std::uint32_t vertex) { return mesh.vertices[vertex].color.a * tint.a <= 0; };

    Polygon a{}, b{};
    for (size_t k = 0; k + 2 < mesh.indices.size(); k += 3) {
        const std::uint32_t corners[3] = {mesh.indices[k], mesh.indices[k + 1], mesh.indices[k + 2]};
        const unsigned outside[3] = {viewVertices[corners[0]].outside, viewVertices[corners[1]].outside,
                                     viewVertices[corners[2]].outside};
        if (outside[0] & outside[1] & outside[2]) continue;  // wholly beyond one plane
        if (invisible(corners[0]) && invisible(corners[1]) && invisible(corners[2])) continue;
        if ((outside[0] | outside[1] | outside[2]) == 0) {
            int projected[3];
            for (int corner = 0; corner < 3; ++corner) {
                ViewVertex& v = viewVertices[corners[corner]];
                if (v.projected < 0) v.projected = project(v.p, color(corners[corner]));
                projected[corner] = v.projected;
            }
            AddTriangle(projected[0], projected[1], projected[2]);
            continue;
        }
        for (int corner = 0; corner < 3; ++corner)
            a[corner] = {viewVertices[corners[corner]].p, color(corners[corner])};
        int count = 3;
        unsigned crossed = outside[0] | outside[1] | outside[2];
        Polygon* in = &a;
        Polygon* out = &b;
        for (int i = 0; i < kPlaneCount && count >= 3; ++i) {
            if (!(crossed & (1u << i))) continue;
            count = ClipAgainst(planes, i, *in, count, *out);
            std::swap(in, out);
        }
        if (count < 3) continue;
        int first = project((*in)[0].p, (*in)[0].c);
        int prev = project((*in)[1].p, (*in)[1].c);
        for (int i = 2; i < count; ++i) {
            int next = project((*in)[i].p, (*in)[i].c);
            AddTriangle(first, prev, next);
            prev = next;
        }
    }
}

}  // namespace engine
