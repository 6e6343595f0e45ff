#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace engine {

// A rigid transform as a 3×3 rotation-and-scale block plus a translation; maps local points to
// world (or world to view) in one multiply-add per axis.
struct Affine {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3 t;

    static Affine FromTRS(Vec3 position, Quat rotation, Vec3 scale);
    // The local-to-world map of a transform, parents included.
    static Affine LocalToWorld(const Transform& transform);
    Vec3 Apply(Vec3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + t.x,
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + t.y,
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + t.z};
    }
    Affine operator*(const Affine& o) const;
};

// How the camera fills the picture before anything is drawn.
enum class CameraClear {
    Sky,         // the active scene's sky material as a vertical gradient; the background colour without one
    SolidColor,  // the background colour
};

// What a camera sees for one picture size: view space has x right, y up and z forward (depth).
struct ViewProjection {
    Affine worldToView;
    float focal = 1;  // pixels per unit of x/z
    float centerX = 0, centerY = 0;
    float nearClip = 0.3f, farClip = 1000;

    // Pixels from the top-left corner, with the view depth in z; empty behind the near plane.
    std::optional<Vec3> ToScreen(Vec3 world) const;
};

// A perspective camera. It looks along its transform's forward axis (+z) with +y up, so the ride
// camera moves along z to zoom and turns about y to swing.
class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;   // metres
    float farClip = 1000;    // metres
    // Among the cameras that draw to the screen the highest depth wins; ties go to the first made.
    float depth = 0;
    // False for cameras that only render on request (snapshots, previews).
    bool drawsToScreen = true;
    CameraClear clear = CameraClear::Sky;
    Color backgroundColor = Color::Bytes(40, 44, 52);

    ViewProjection Projection(int widthPixels, int heightPixels) const;
    // Pixels from the top-left corner with the view depth in z; empty for points behind the camera.
    std::optional<Vec3> WorldToScreenPoint(Vec3 world, int widthPixels, int heightPixels) const;

    // The camera that draws the screen in the current engine, or nullptr.
    static Camera* Main();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
