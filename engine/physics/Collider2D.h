#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/BodyPose.h"
#include "engine/physics/Layers.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;
class Transform;

// The collider a Box2D fixture was made for (its user data), or nullptr.
Collider2D* ColliderOf(const b2Fixture* fixture);

struct Bounds2D {
    Vec2 min, max;
};

// What every collider is made with; every default is here. Each kind's definition adds its shape.
struct Collider2DDef {
    // Overlaps are reported and nothing is pushed.
    bool isTrigger = false;
    // Relative share of the body's mass per square metre (kg/m^2 when the body uses auto mass);
    // 0 takes no share.
    float density = 1;
    // Coulomb friction, 0 for ice; a contact mixes the two as sqrt(a * b).
    float friction = 0.4f;
    // Restitution, 0 for no bounce and 1 for a perfect one; a contact takes the larger of the two.
    float bounciness = 0;
    // The shape's centre in the object's own space, metres.
    Vec2 offset{};
};

// A shape of the 2D simulation. It joins the Rigidbody2D on its own object or the nearest ancestor;
// without one it stands on a static body of its own (which turns kinematic the first time code
// moves it, so that it pushes what it meets). Its layer is its object's layer. The shape takes the
// transform's lossy scale and its place on the body when it is made (moving a child collider on its
// body later does nothing until it is remade); changing the shape, trigger flag or enabled state
// remakes it, and the contacts it had end. Contact hooks reach every component of the collider's
// object and of its body's object, disabled ones too; a destroyed collider's contacts end silently.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    // The shared settings of the definition at once, through the setters below.
    void Configure(const Collider2DDef& def);

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    // Only spreads the body's mass over its colliders (unless the body uses auto mass);
    // 0 takes no share.
    float density() const { return density_; }
    void SetDensity(float density);
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);

    int layer() const;
    Rigidbody2D* attachedRigidbody() const { return attached_; }
    // In the simulation now with at least one shape.
    bool HasShape() const { return !fixtures_.empty(); }

    // As of the last step, trigger overlaps included.
    bool IsTouchingLayers(LayerMask mask = kAllLayers) const;
    bool IsTouching(const Collider2D& other) const;
    bool OverlapPoint(Vec2 worldPoint) const;
    // World box around the shapes; empty (min > max) without any.
    Bounds2D bounds() const;

    virtual const char* typeName() const = 0;

    // Takes the shapes a collider is made of, in the collider's own space (offset included, scale
    // not), and puts them on the body. Shapes too small for the simulation are refused and logged.
    class ShapeSink {
    public:
        void Circle(Vec2 centre, float radius);
        // At most b2_maxPolygonVertices (8) points of a convex outline, either winding.
        void ConvexPolygon(std::span<const Vec2> points);
        // A two-sided segment.
        void Edge(Vec2 a, Vec2 b);
        // One-sided, smooth across its joints: solid on the left of the path's direction (on top of
        // ground listed left to right); a loop is solid outside.
        void Chain(std::span<const Vec2> points, bool loop);
        void Error(std::string_view what);

    private:
        friend class Collider2D;
        explicit ShapeSink(Collider2D& owner) : owner_(owner) {}
        Vec2 Map(Vec2 local) const;
        void Add(const void* b2shape);

        Collider2D& owner_;
        b2Body* body_ = nullptr;
        const Transform* transform_ = nullptr;
        Vec2 bodyPosition_{};
        float cos_ = 1, sin_ = 0;
        float radiusScale_ = 1;
        bool mirrored_ = false;
    };

protected:
    virtual void BuildShapes(ShapeSink& sink) = 0;
    // Remakes the shapes now if the collider is live.
    void Rebuild();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    struct Touch {
        Collider2D* other;
        int contacts;  // Box2D contacts between the two; a collider may have many shapes
    };

    void Build();
    void DestroyShapes();
    Rigidbody2D* FindBody() const;
    // True when this begins or ends the touch between the two colliders.
    bool AddTouch(Collider2D& other);
    bool RemoveTouch(Collider2D& other);
    void ResetContactMaterials();
    void FixtureGone(b2Fixture* fixture);
    void Refilter();
    void BeforeStep(float dt);
    void AfterStep();
    void SyncTransform();
    // Everything OnDestroy lets go of.
    void Release();
    void Detach();

    PhysicsWorld* world_ = nullptr;
    Rigidbody2D* attached_ = nullptr;
    b2Body* ownBody_ = nullptr;
    BodyPose ownPose_;
    bool ownRestore_ = false;
    std::vector<b2Fixture*> fixtures_;
    std::vector<Touch> touches_;
    int cachedLayer_ = 0;

    bool isTrigger_ = Collider2DDef{}.isTrigger;
    float density_ = Collider2DDef{}.density;
    float friction_ = Collider2DDef{}.friction;
    float bounciness_ = Collider2DDef{}.bounciness;
    Vec2 offset_ = Collider2DDef{}.offset;
};

}  // namespace engine
