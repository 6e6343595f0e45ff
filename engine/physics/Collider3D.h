#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;

// A simple 3D volume for triggers (trains, rider heads): no bodies, no responses. After each 2D
// step every enabled pair with at least one trigger, on layers that meet, is tested; the first step
// a pair overlaps, both objects' components get OnTriggerEnter with the other collider. The pair
// ends when it separates (there is no exit call). A box is tested by the world box around it, so a
// turned box reaches into its corners' box.
class Collider3D : public Component {
public:
    ~Collider3D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger) { isTrigger_ = trigger; }
    // Local space, scaled with the transform.
    Vec3 center() const { return center_; }
    void SetCenter(Vec3 center) { center_ = center; }
    int layer() const;

    // World box around the volume, as of now.
    struct Box {
        Vec3 min, max;
    };
    virtual Box worldBounds() const = 0;
    bool Overlaps(const Collider3D& other) const;

protected:
    enum class Kind { Box, Sphere };
    explicit Collider3D(Kind kind) : kind_(kind) {}
    // The sphere's world centre and radius; only spheres answer.
    virtual void WorldSphere(Vec3& centre, float& radius) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    void UpdateBounds();
    void Release();
    void Detach();

    Kind kind_;
    PhysicsWorld* world_ = nullptr;
    std::uint32_t id_ = 0;
    bool isTrigger_ = false;
    Vec3 center_{};
    Box bounds_{};
    Vec3 sphereCentre_{};
    float sphereRadius_ = 0;
};

}  // namespace engine
