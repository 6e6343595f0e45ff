#include "game/art/RiderArt.h"

#include <cmath>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <span>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"
#include "game/art/RiderUnitArt.h"

using engine::Color;
using engine::Mesh;
using engine::Vec2;
namespace shapes = engine::shapes;

namespace game {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

const Color kBoot = Color::Bytes(48, 50, 58);
const Color kBootSole = Color::Bytes(24, 24, 28);
const Color kBuckle = Color::Bytes(176, 180, 190);
const Color kBrace = Color::Bytes(70, 72, 82);
const Color kGoggleFrame = Color::Bytes(30, 30, 36);

// How far the art stands out of the collider box, so the rounded ends still cover its corners.
constexpr float kLimbMargin = 0.012f;  // m
// Arms are drawn fuller than their thin colliders; arms and legs are a touch lighter than the
// jersey, so that the near limbs read against the body and the seat they cross.
constexpr float kArmMargin = 0.022f;  // m
constexpr float kSleeveLight = 0.14f;
// Thighs are drawn fuller at the hip than their colliders, so that a rider lying on the ground
// still has legs under his body and not stubs.
constexpr float kThighAtHip = 1.45f;  // times the collider's half width, plus the margin
constexpr float kThighAtKnee = 1.2f;
constexpr float kHipRound = 1.5f;

Color Shade(Color c) { return c.Scaled(0.8f); }
Color Light(Color c, float t = 0.22f) { return Color::Lerp(c, Color::White(), t); }

// A rectangle with rounded corners about the origin.
std::vector<Vec2> RoundedBox(Vec2 half, float radius) {
    std::vector<Vec2> out;
    constexpr int kCornerSteps = 5;
    const Vec2 centres[] = {{half.x - radius, half.y - radius},
                            {-half.x + radius, half.y - radius},
                            {-half.x + radius, -half.y + radius},
                            {half.x - radius, -half.y + radius}};
    for (int c = 0; c < 4; ++c) {
        for (int k = 0; k <= kCornerSteps; ++k) {
            const float a = kPi * 0.5f * (static_cast<float>(c) + static_cast<float>(k) / kCornerSteps);
            out.push_back(centres[c] + Vec2{std::cos(a), std::sin(a)} * radius);
        }
    }
    return out;
}

// A band along a circle between two radii and two angles (radians).
void Arc(Mesh& m, Vec2 centre, float inner, float outer, float from, float to, Color c) {
    constexpr int kSteps = 12;
    std::vector<Vec2> band;
    for (int k = 0; k <= kSteps; ++k) {
        const float a = from + (to - from) * static_cast<float>(k) / kSteps;
        band.push_back(centre + Vec2{std::cos(a), std::sin(a)} * outer);
    }
    for (int k = kSteps; k >= 0; --k) {
        const float a = from + (to - from) * static_cast<float>(k) / kSteps;
        band.push_back(centre + Vec2{std::cos(a), std::sin(a)} * inner);
    }
    shapes::AddPolygon(m, band, c);
}

}  // namespace

namespace {

// What sets a special rider apart on his helmet; drawn over the standard shell.
void AddSpecialHelmet(Mesh& m, float s, const RiderColours& colours) {
    auto P = [s](float x, float y) { return Vec2{x * s, y * s}; };
    const Color mark = colours.trim;
    switch (colours.special) {
        case 1:  // a crest fin from brow to neck
            shapes::AddPolygon(
                m, {P(-0.17f, 0.06f), P(-0.1f, 0.2f), P(0.05f, 0.24f), P(0.08f, 0.15f), P(-0.05f, 0.13f)}, mark);
            break;
        case 2:  // two horns
            shapes::AddPolygon(m, {P(-0.06f, 0.13f), P(-0.02f, 0.14f), P(-0.1f, 0.27f)}, Light(mark, 0.5f));
            shapes::AddPolygon(m, {P(0.04f, 0.14f), P(0.08f, 0.13f), P(0.07f, 0.28f)}, Light(mark, 0.5f));
            break;
        case 3:  // a bubble visor over the whole face
            shapes::AddEllipse(m, P(0.09f, 0.01f), {0.11f * s, 0.1f * s}, colours.visor.WithAlpha(0.85f), 0, 24);
            shapes::AddLine(m, P(0.08f, 0.07f), P(0.15f, 0.05f), 0.014f * s, Light(colours.visor, 0.7f));
            break;
        case 4:  // a row of spikes over the crown
            for (int i = 0; i < 4; ++i) {
                const float x = -0.13f + 0.065f * static_cast<float>(i);
                shapes::AddPolygon(m, {P(x, 0.12f), P(x + 0.05f, 0.13f), P(x + 0.02f, 0.22f)}, mark);
            }
            break;
        case 5:  // a crown
            shapes::AddPolygon(m,
                               {P(-0.11f, 0.13f), P(0.07f, 0.14f), P(0.09f, 0.24f), P(0.04f, 0.18f), P(-0.01f, 0.25f),
                                P(-0.05f, 0.18f), P(-0.11f, 0.23f)},
                               mark);
            break;
        default: break;
    }
}

}  // namespace

Mesh RiderArt::BuildHead(float radius, const RiderColours& colours) {
    Mesh m;
    const float s = radius / 0.13f;  // drawn for a 13 cm head
    auto P = [s](float x, float y) { return Vec2{x * s, y * s}; };

    // Neck in the jersey's collar, reaching down to the shoulders.
    shapes::AddCapsule(m, P(-0.015f, -0.05f), P(-0.02f, -0.19f), 0.05f * s, 0.055f * s, Shade(colours.suit));

    // Shell: a shaded rim under the lit dome, and the stripe over the crown.
    const Color shell = colours.helmet;
    shapes::AddCircle(m, P(-0.005f, 0.01f), radius * 1.2f, Shade(shell), 0, 32);
    shapes::AddCircle(m, P(0.004f, 0.02f), radius * 1.12f, shell, 0, 32);
    Arc(m, P(-0.005f, 0.01f), radius * 0.72f, radius * 0.95f, 0.9f, 2.6f, colours.trim);

    // Chin bar jutting forward under the goggles, with a vent.
    shapes::AddPolygon(m, {P(0.0f, -0.16f), P(0.16f, -0.135f), P(0.215f, -0.06f), P(0.185f, -0.02f), P(0.07f, -0.055f)},
                       shell);
    shapes::AddPolygon(m, {P(0.0f, -0.16f), P(0.16f, -0.135f), P(0.2f, -0.085f), P(0.05f, -0.115f)}, Shade(shell));
    shapes::AddLine(m, P(0.14f, -0.1f), P(0.185f, -0.065f), 0.014f * s, kGoggleFrame);

    // Goggles: strap round the shell, frame, tinted lens and its glint.
    shapes::AddPolygon(m, {P(-0.15f, 0.02f), P(0.08f, 0.045f), P(0.08f, 0.0f), P(-0.145f, -0.02f)}, kGoggleFrame);
    shapes::AddPolygon(m, {P(0.06f, -0.03f), P(0.19f, -0.01f), P(0.205f, 0.04f), P(0.18f, 0.08f), P(0.06f, 0.075f)},
                       kGoggleFrame);
    shapes::AddPolygon(m, {P(0.08f, -0.01f), P(0.18f, 0.003f), P(0.19f, 0.035f), P(0.172f, 0.062f), P(0.08f, 0.058f)},
                       colours.visor);
    shapes::AddLine(m, P(0.1f, 0.045f), P(0.16f, 0.05f), 0.012f * s, Light(colours.visor, 0.6f));

    // Peak over the goggles.
    shapes::AddPolygon(m, {P(0.0f, 0.135f), P(0.15f, 0.125f), P(0.27f, 0.1f), P(0.28f, 0.075f), P(0.1f, 0.085f)},
                       colours.trim);
    shapes::AddPolygon(m, {P(0.1f, 0.085f), P(0.28f, 0.075f), P(0.27f, 0.09f), P(0.1f, 0.1f)}, Shade(colours.trim));
    AddSpecialHelmet(m, s, colours);
    return m;
}

Mesh RiderArt::BuildTorso(float length, float width, const RiderColours& colours) {
    Mesh m;
    const float hl = length / 2, hw = width / 2;
    const Color suit = colours.suit;
    constexpr float kM = 0.035f;     // m past the collider, so its corners stay under the rounded ones
    constexpr float kCorner = 0.1f;  // m

    // The jersey over the whole collider, the chest swelling forward (-y) under the shoulders.
    shapes::AddPolygon(m, RoundedBox({hl + kM, hw + kM}, kCorner), suit);
    shapes::AddEllipse(m, {hl * 0.3f, -hw * 0.45f}, {hl * 0.72f, hw * 0.7f}, suit, 0, 24);
    // Light on the back and shoulders, the belly side in shade.
    shapes::AddPolygon(m,
                       {{-hl * 0.5f, hw * 0.75f},
                        {hl * 0.1f, hw + kM * 0.9f},
                        {hl * 0.7f, hw * 0.85f},
                        {hl * 0.85f, hw * 0.35f},
                        {hl * 0.1f, hw * 0.45f}},
                       Light(suit, 0.12f));
    shapes::AddPolygon(m,
                       {{-hl - kM * 0.8f, -hw * 0.55f},
                        {-hl * 0.25f, -hw * 0.85f},
                        {-hl * 0.7f, -hw - kM * 0.4f},
                        {-hl - kM * 0.8f, -hw * 0.78f}},
                       Shade(suit));

    // Shoulder yoke and a racing stripe down the back, in the trim colour.
    shapes::AddPolygon(m,
                       {{hl * 0.55f, hw + 0.03f},
                        {hl + 0.025f, hw * 0.65f},
                        {hl + 0.03f, -hw * 0.5f},
                        {hl * 0.8f, -hw * 0.85f},
                        {hl * 0.45f, hw * 0.2f}},
                       colours.trim);
    shapes::AddPolygon(
        m, {{-hl * 0.55f, hw * 0.62f}, {hl * 0.5f, hw * 0.78f}, {hl * 0.5f, hw * 0.5f}, {-hl * 0.55f, hw * 0.3f}},
        colours.trim);
    // A number plate on the chest.
    shapes::AddEllipse(m, {hl * 0.3f, -hw * 0.45f}, {hl * 0.2f, hw * 0.3f}, Light(colours.trim, 0.5f), 0, 16);

    // Pants up to the waist, a dark belt between.
    shapes::AddPolygon(
        m, {{-hl - kM, hw * 0.82f}, {-hl * 0.62f, hw * 0.98f}, {-hl * 0.62f, -hw * 0.96f}, {-hl - kM, -hw * 0.8f}},
        Light(suit, kSleeveLight));
    shapes::AddLine(m, {-hl * 0.62f, hw * 0.97f}, {-hl * 0.62f, -hw * 0.95f}, 0.03f, kBoot);

    // Collar at the neck.
    shapes::AddLine(m, {hl + 0.01f, -hw * 0.45f}, {hl + 0.01f, hw * 0.35f}, 0.04f, Shade(colours.trim));
    // The special riders' cape, over the back.
    if (colours.special > 0) {
        shapes::AddPolygon(m, {{hl + 0.02f, hw + 0.02f}, {-hl - 0.12f, hw + 0.16f}, {-hl - 0.05f, hw * 0.2f}},
                           Shade(colours.trim));
    }
    return m;
}

Mesh RiderArt::BuildUpperArm(float length, float width, const RiderColours& colours) {
    Mesh m;
    const float hl = length / 2, r = width / 2 + kArmMargin;
    const Color sleeve = Light(colours.suit, kSleeveLight);
    shapes::AddCapsule(m, {-hl, 0}, {hl, 0}, r * 1.1f, r, sleeve);
    shapes::AddCapsule(m, {-hl * 0.6f, -r * 0.55f}, {hl, -r * 0.55f}, r * 0.4f, r * 0.4f, Shade(sleeve));
    shapes::AddLine(m, {-hl * 0.7f, r * 0.35f}, {hl * 0.85f, r * 0.3f}, r * 0.4f, colours.trim);
    return m;
}

Mesh RiderArt::BuildLowerArm(float length, float width, const RiderColours& colours) {
    Mesh m;
    const float hl = length / 2, r = width / 2 + kArmMargin;
    const Color sleeve = Light(colours.suit, kSleeveLight);
    const Color glove = Color::Lerp(colours.trim, kBoot, 0.2f);
    shapes::AddCapsule(m, {-hl, 0}, {hl * 0.55f, 0}, r, r * 0.85f, sleeve);
    shapes::AddEllipse(m, {-hl * 0.82f, 0}, {r * 1.1f, r * 1.0f}, Light(sleeve), 0, 16);
    // Cuff, then the fist round the grip.
    shapes::AddCapsule(m, {hl * 0.45f, 0}, {hl * 0.7f, 0}, r * 0.95f, r, Shade(glove));
    shapes::AddCircle(m, {hl * 0.92f, 0}, r * 1.1f, glove, 0, 18);
    shapes::AddLine(m, {hl * 0.92f, -r * 0.9f}, {hl * 1.1f, -r * 0.2f}, r * 0.3f, Shade(glove));
    return m;
}

Mesh RiderArt::BuildUpperLeg(float length, float width, const RiderColours& colours) {
    Mesh m;
    const float hl = length / 2, r = width / 2 + kLimbMargin;
    const Color pants = Light(colours.suit, kSleeveLight);
    // A thigh that fills out towards the hip (-x), where a seat rounds into the body.
    shapes::AddEllipse(m, {-hl, 0}, {r * kHipRound, r * kHipRound}, pants, 0, 18);
    shapes::AddCapsule(m, {-hl, 0}, {hl, 0}, r * kThighAtHip, r * kThighAtKnee, pants);
    shapes::AddCapsule(m, {-hl * 0.8f, -r * 0.7f}, {hl * 0.9f, -r * 0.55f}, r * 0.4f, r * 0.35f, Shade(pants));
    // The thigh's upper panel.
    shapes::AddPolygon(
        m, {{-hl * 0.55f, r * 1.2f}, {hl * 0.75f, r * 0.92f}, {hl * 0.7f, r * 0.35f}, {-hl * 0.55f, r * 0.4f}},
        colours.trim);
    return m;
}

Mesh RiderArt::BuildLowerLeg(float length, float width, const RiderColours& colours) {
    Mesh m;
    const float hl = length / 2, hw = width / 2, r = hw + kLimbMargin;
    shapes::AddCapsule(m, {-hl, 0}, {hl * 0.2f, 0}, r, r * 0.92f, Light(colours.suit, kSleeveLight));
    // Knee brace with its hinge.
    shapes::AddEllipse(m, {-hl * 0.8f, 0}, {r * 1.25f, r * 1.1f}, kBrace, 0, 18);
    shapes::AddCircle(m, {-hl * 0.8f, 0}, r * 0.42f, colours.trim, 0, 12);

    // Boot: the shaft up the shin, the foot with its toe forward (+y), the sole at the bottom (+x).
    const float foot = hl + 0.045f;
    shapes::AddPolygon(m,
                       {{-hl * 0.15f, hw + 0.02f},
                        {hl - 0.07f, hw + 0.015f},
                        {hl - 0.03f, hw + 0.12f},
                        {hl + 0.015f, hw + 0.14f},
                        {foot, hw + 0.1f},
                        {foot, -hw - 0.035f},
                        {hl - 0.02f, -hw - 0.035f},
                        {-hl * 0.15f, -hw - 0.02f}},
                       kBoot);
    shapes::AddLine(m, {foot - 0.01f, -hw - 0.035f}, {foot - 0.01f, hw + 0.1f}, 0.026f, kBootSole);
    for (float at : {0.1f, 0.4f, 0.7f}) {
        shapes::AddLine(m, {hl * at, -hw - 0.015f}, {hl * at + 0.015f, hw + 0.015f}, 0.022f, kBuckle);
    }
    shapes::AddLine(m, {-hl * 0.15f, hw + 0.012f}, {-hl * 0.15f, -hw - 0.012f}, 0.03f, colours.trim);
    return m;
}

void RiderArt::Dress(engine::GameObject& character, const RiderColours& colours) {
    struct LimbArt {
        const char* name;
        int order;
        Mesh (*build)(float, float, const RiderColours&);
    };
    static constexpr LimbArt kLimbs[] = {
        {"Torso", RiderUnitOrder::kTorso, &RiderArt::BuildTorso},
        {"UpperArm", RiderUnitOrder::kArms, &RiderArt::BuildUpperArm},
        {"LowerArm", RiderUnitOrder::kArms, &RiderArt::BuildLowerArm},
        {"UpperLeg", RiderUnitOrder::kLegs, &RiderArt::BuildUpperLeg},
        {"LowerLeg", RiderUnitOrder::kLegs, &RiderArt::BuildLowerLeg},
    };
    const engine::Transform& root = character.transform();
    for (const LimbArt& limb : kLimbs) {
        engine::Transform* part = root.Find(limb.name);
        const auto* box = part ? part->gameObject().GetComponent<engine::BoxCollider2D>() : nullptr;
        if (!box) continue;
        BodyArtChild(part->gameObject(), limb.order).MakeWhenDrawn([build = limb.build, size = box->size(), colours] {
            return build(size.x, size.y, colours);
        });
    }
    if (engine::Transform* head = root.Find("Head")) {
        if (const auto* skull = head->gameObject().GetComponent<engine::CircleCollider2D>()) {
            BodyArtChild(head->gameObject(), RiderUnitOrder::kHead).MakeWhenDrawn([radius = skull->radius(), colours] {
                return BuildHead(radius, colours);
            });
        }
    }
}

}  // namespace game
