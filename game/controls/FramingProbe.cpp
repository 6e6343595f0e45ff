/*
 * Counts, per screen shape, the frames in which a control button hides the bike or the ground just
 * ahead. After the ride's objects are found, each late update briefly sets the screen to each
 * shape's size, lays the buttons out again, projects the bike and ground samples through the main
 * camera and tests them against the button boxes. The counters only grow, and Summary prints them
 * as one line.
 */
#include "game/controls/FramingProbe.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/controls/InputPanel.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/LevelInfo.h"
#include "game/vehicle/Bike.h"
#include "game/vehicle/RiderLookup.h"

namespace game {

using G = GlobalValuesManager;
using engine::Vec2;
using engine::Vec3;
using engine::ui::Rect;

FramingProbe& FramingProbe::Attach() { return engine::GameObject::Create("FramingProbe").AddComponent<FramingProbe>(); }

// Looks up just what is still missing, so it is cheap to call every frame once the ride is found.
// The level's data and its root come from the same LevelInfo, since ground heights are read in
// that root's space.
bool FramingProbe::FindRide() {
    if (!bike_) bike_ = riders::PlayerUnitBike();
    if (!panel_) {
        if (engine::GameObject* panel = engine::GameObject::Find("InputPanel"))
            panel_ = panel->GetComponent<InputPanel>();
    }
    if (!level_) {
        if (auto* info = engine::FindObjectOfType<LevelInfo>()) {
            level_ = info->data;
            levelRoot_ = info;
        }
    }
    return bike_ && panel_ && level_;
}

void FramingProbe::LateUpdate() {
    // Frames outside active play are skipped altogether, so they count neither as measured nor as
    // covered.
    if (G::isGameOver || G::isFinish || G::isOverTime || G::isOverPanelShow || !FindRide()) return;
    if (!panel_->isActiveAndEnabled() || !panel_->canPlay || !engine::Camera::Main()) return;
    // The real size is saved first because Measure leaves the screen at the shape's size; it is
    // put back once after the last shape.
    const int width = engine::Screen::width(), height = engine::Screen::height();
    for (Shape& shape : shapes) Measure(shape);
    engine::Screen::SetSize(width, height);
}

namespace {

// The screen box of the points, in pixels from the bottom-left; empty when one is behind the camera.
std::optional<Rect> Bounds(const engine::ViewProjection& view, int height, const std::vector<Vec3>& points) {
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const Vec3& p : points) {
        const std::optional<Vec3> s = view.ToScreen(p);
        if (!s) return std::nullopt;
        // Flips y, as the projection counts down from the top: at a height of 1080, a projected y
        // of 1000 becomes 80 from the bottom.
        const float y = static_cast<float>(height) - s->y;
        x0 = std::min(x0, s->x);
        x1 = std::max(x1, s->x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

// Strict comparisons, so boxes that merely share an edge do not overlap.
bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

}  // namespace

void FramingProbe::Measure(Shape& shape) {
    // The buttons where a screen of this shape lays them out.
    engine::Screen::SetSize(shape.width, shape.height);
    auto* canvas = panel_->gameObject().GetComponentInParent<engine::ui::Canvas>();
    if (!canvas) return;
    // The layout has to run now, after the size change and before the button boxes are read, or
    // they would still belong to the previous size.
    canvas->Layout();
    std::vector<Rect> buttons;
    for (const auto* button : {&panel_->SpeedUpBtnObj, &panel_->BrakingBtnObj, &panel_->RotatingCWBtnObj,
                               &panel_->RotatingCCWBtnObj, &panel_->No2BtnObj, &panel_->StopBtnObj}) {
        if (!*button || !(*button)->activeInHierarchy()) continue;
        if (auto* box = (*button)->GetComponent<engine::ui::RectTransform>()) buttons.push_back(box->ScreenRect());
    }

    const engine::ViewProjection view = engine::Camera::Main()->Projection(shape.width, shape.height);
    std::vector<Vec3> bike;
    // The extremes start inverted so that the first wheel replaces them. With no wheel, bottom
    // stays huge and the riding test below fails, which skips the ground samples.
    float front = -std::numeric_limits<float>::max(), bottom = std::numeric_limits<float>::max();
    for (const auto* wheel : {&bike_->BackWheel, &bike_->FrontWheel}) {
        if (!*wheel) continue;
        const Vec3 c = (*wheel)->transform().position();
        const auto* tyre = (*wheel)->GetComponent<engine::CircleCollider2D>();
        const float r = tyre ? tyre->radius() : 0;
        // Four points on the tyre's rim stand for the whole wheel; without a circle collider they
        // collapse into its centre.
        for (Vec2 d : {Vec2{r, 0}, Vec2{-r, 0}, Vec2{0, r}, Vec2{0, -r}}) bike.push_back(c + Vec3{d.x, d.y, 0});
        front = std::max(front, c.x + r);
        bottom = std::min(bottom, c.y - r);
    }
    const Vec3 frame = bike_->transform().position();
    // Just the two upper corners of the frame are added, as the tyres already bound the bike from
    // below.
    for (Vec2 d : {Vec2{kFrameExtent, kFrameExtent}, Vec2{-kFrameExtent, kFrameExtent}})
        bike.push_back(frame + Vec3{d.x, d.y, 0});
    ++shape.frames;
    const std::optional<Rect> box = Bounds(view, shape.height, bike);
    bool covered = false;
    for (const Rect& button : buttons) covered = covered || (box && Overlap(*box, button));
    // The ground the bike meets next, while it rides on it: in a jump the next ground is where it
    // lands, not what lies under it.
    const engine::Transform* levelRoot = levelRoot_ ? &levelRoot_->transform() : nullptr;
    // Heights are stored in the level's own space, so x is converted into it and the resulting
    // point back to world space. Without a level root the ground is taken as y 0.
    auto groundAt = [&](float x) {
        if (!levelRoot) return Vec3{x, 0, 0};
        const float local = levelRoot->InverseTransformPoint({x, 0, 0}).x;
        return levelRoot->TransformPoint({local, SurfaceHeightAt(*level_, local), 0});
    };
    // Tyres at 2.4 over ground at 1.5 leave 0.9 m, which still counts as riding; a gap of 1 m or
    // more counts as a jump.
    const bool riding = bottom - groundAt(front).y < kOnGround;
    // Samples run from 0 to 3 m ahead in steps of 0.5, seven at most, and end at the first one
    // under a button.
    for (float x = 0; riding && x <= kTrackAhead && !covered; x += kTrackStep) {
        const Vec3 ground = groundAt(front + x);
        if (ground.y > bottom + 0.5f) continue;  // ground above the tyres is a wall, not the way on
        const std::optional<Rect> point = Bounds(view, shape.height, {ground});
        // The bounds of a single point have no size, so their minimum is the point itself.
        for (const Rect& button : buttons) covered = covered || (point && button.Contains(point->min()));
    }
    // Adds one at most per frame and shape, however many buttons or samples overlap, so covered
    // never exceeds frames.
    if (covered) ++shape.covered;
}

std::string FramingProbe::Summary() const {
    std::string out = "framing:";
    for (const Shape& s : shapes) out += engine::Log::Cat(" ", s.name, " frames=", s.frames, " covered=", s.covered);
    return out;
}

}  // namespace game
