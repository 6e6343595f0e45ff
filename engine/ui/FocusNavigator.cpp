/*
 * Moves a keyboard and controller focus among the selectable widgets below an object and marks the
 * focused one with a ring. Update acts only on the navigator that Top picks: it turns input into a
 * step for Move, which scores the candidates and calls Focus, and a confirm then goes to Submit.
 * LateUpdate replaces a focus that can no longer be held, then places the ring. CanTakeFocus is
 * the test these paths share; it accepts null, so an empty handle counts as no focus.
 */
#include "engine/ui/FocusNavigator.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiMesh.h"

namespace engine::ui {
namespace {

constexpr const char* kRingName = "FocusRing";
// A widget off to the side counts this many times its sideways distance against it.
constexpr float kSidewaysWeight = 2;

// One counter for all navigators, raised at each OnEnable, so the highest number marks the one
// enabled last.
std::uint64_t nextEnabledOrder = 0;

bool CanTakeFocus(const Selectable* s) {
    return s && s->navigable && s->IsInteractable() && s->gameObject().activeInHierarchy();
}

Vec2 CentreOf(const Selectable& s) {
    const RectTransform* box = s.gameObject().GetComponent<RectTransform>();
    return box ? box->ScreenCenter() : Vec2{};
}

}  // namespace

void FocusRing::PopulateMesh(UiMesh& mesh) {
    const Rect r = rectTransform().rect();
    const Color c = drawColor();
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height, t = thickness;
    // The bottom and top strips span the full width and the sides fit between them, so a
    // translucent colour is not laid twice at the corners. A 100 by 50 box with thickness 8 gets
    // side strips of 8 by 34.
    mesh.AddQuad({x0, y0}, {x0, y0 + t}, {x1, y0 + t}, {x1, y0}, c);
    mesh.AddQuad({x0, y1 - t}, {x0, y1}, {x1, y1}, {x1, y1 - t}, c);
    mesh.AddQuad({x0, y0 + t}, {x0, y1 - t}, {x0 + t, y1 - t}, {x0 + t, y0 + t}, c);
    mesh.AddQuad({x1 - t, y0 + t}, {x1 - t, y1 - t}, {x1, y1 - t}, {x1, y0 + t}, c);
}

FocusNavigator* FocusNavigator::Top() {
    FocusNavigator* top = nullptr;
    for (FocusNavigator* n : FindObjectsOfType<FocusNavigator>(false)) {
        if (n->isActiveAndEnabled() && (!top || n->enabledOrder_ > top->enabledOrder_)) top = n;
    }
    return top;
}

void FocusNavigator::OnEnable() {
    enabledOrder_ = ++nextEnabledOrder;
    enabledFrame_ = Time::FrameCount();
    stickWait_ = 0;
    // A focus kept from the last time the screen was up wins over first. The handle is set
    // directly, not through Focus, so onFocusChanged does not fire.
    if (!CanTakeFocus(focused_.Get())) focused_ = CanTakeFocus(first.Get()) ? first.Get() : FirstCandidate();
}

void FocusNavigator::OnDisable() { ShowRing(false); }

Selectable* FocusNavigator::FirstCandidate() const {
    for (Selectable* s : gameObject().GetComponentsInChildren<Selectable>(false)) {
        if (CanTakeFocus(s)) return s;
    }
    return nullptr;
}

void FocusNavigator::Focus(Selectable* target) {
    if (!CanTakeFocus(target)) return;
    focused_ = target;
    onFocusChanged.Invoke(target);
}

bool FocusNavigator::Move(Vec2 direction) {
    Selectable* from = focused_.Get();
    if (!CanTakeFocus(from)) {
        // Without a usable starting point the direction is ignored and the press only brings the
        // focus back.
        Focus(FirstCandidate());
        return focused_.Get() != nullptr;
    }
    const Vec2 origin = CentreOf(*from);
    const Vec2 dir = direction.Normalized();
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::infinity();
    for (Selectable* s : gameObject().GetComponentsInChildren<Selectable>(false)) {
        if (s == from || !CanTakeFocus(s)) continue;
        const Vec2 d = CentreOf(*s) - origin;
        const float along = Vec2::Dot(d, dir);
        if (along <= 0) continue;
        // With dir of unit length, the cross product is the distance off the line of travel. Going
        // right, a widget at (100, 0) scores 100 and one at (40, 40) scores 40 + 2 * 40 = 120, so
        // the straighter one wins. Equal scores keep the earlier child.
        const float sideways = std::abs(d.x * dir.y - d.y * dir.x);
        const float score = along + kSidewaysWeight * sideways;
        if (score < bestScore) {
            bestScore = score;
            best = s;
        }
    }
    if (!best) return false;
    Focus(best);
    return true;
}

bool FocusNavigator::Submit() {
    Selectable* target = focused_.Get();
    auto* button = dynamic_cast<Button*>(target);
    if (!button || !CanTakeFocus(button)) return false;
    button->onClick.Invoke();
    return true;
}

void FocusNavigator::Update() {
    // The key that brought this screen up (Esc back to a menu that opens a pop-up) is spent.
    if (Top() != this || enabledFrame_ == Time::FrameCount()) return;
    const InputState& input = Engine::Current().input();
    const GameControllerState& pads = input.controllers();
    Vec2 step{};
    if (input.GetKeyDown("left") || pads.GetButtonDown("dpleft")) step = {-1, 0};
    if (input.GetKeyDown("right") || pads.GetButtonDown("dpright")) step = {1, 0};
    if (input.GetKeyDown("up") || pads.GetButtonDown("dpup")) step = {0, 1};
    if (input.GetKeyDown("down") || pads.GetButtonDown("dpdown")) step = {0, -1};
    // The stick steps once when pushed and again every repeat while held; its y grows downwards.
    const Vec2 stick{pads.GetAxis("leftx"), -pads.GetAxis("lefty")};
    // Centring the stick clears the wait, so the next push steps in its first frame; held on, it
    // then waits 0.3 seconds between steps. Unscaled time keeps this working while game time is
    // paused. A stick step replaces one from the keys.
    if (stick.Length() < kStickDeadZone) {
        stickWait_ = 0;
    } else if ((stickWait_ -= Time::UnscaledDeltaTime()) <= 0) {
        stickWait_ = kStickRepeatSeconds;
        step = std::abs(stick.x) >= std::abs(stick.y) ? Vec2{stick.x > 0 ? 1.f : -1.f, 0}
                                                      : Vec2{0, stick.y > 0 ? 1.f : -1.f};
    }
    // Moving comes first, so a confirm in the same frame presses the newly focused widget.
    if (step.x != 0 || step.y != 0) Move(step);
    if (input.GetKeyDown("return") || input.GetKeyDown("keypad enter") || input.GetKeyDown("space") ||
        pads.GetButtonDown("a")) {
        Submit();
    } else if (input.GetKeyDown("escape") || pads.GetButtonDown("b")) {
        onBack.Invoke();
    }
}

void FocusNavigator::LateUpdate() {
    // A widget that went away (a page scrolled on, a button hidden) hands the focus on.
    if (!CanTakeFocus(focused_.Get())) focused_ = CanTakeFocus(first.Get()) ? first.Get() : FirstCandidate();
    ShowRing(Top() == this && focused_);
}

void FocusNavigator::ShowRing(bool shown) {
    Selectable* target = focused_.Get();
    if (!shown || !target) {
        if (ring_) ring_->SetActive(false);
        return;
    }
    if (!ring_) {
        GameObject& ring = GameObject::Create(kRingName, &target->transform());
        auto& box = ring.AddComponent<RectTransform>();
        auto& art = ring.AddComponent<FocusRing>();
        // The ring lies over the widget and would otherwise take its pointer hits.
        art.raycastTarget = false;
        box.StretchToParent();
        ring_ = &ring;
    }
    FocusRing* art = ring_->GetComponent<FocusRing>();
    art->color = ringColor;
    // As the last child the ring draws over the widget's other children, so it is attached again
    // when the focus moved or a later child appeared.
    if (&ring_->transform().parent()->gameObject() != &target->gameObject() ||
        ring_->transform().GetSiblingIndex() + 1 != target->transform().childCount()) {
        ring_->transform().SetParent(&target->transform(), false);
        auto* box = ring_->GetComponent<RectTransform>();
        box->StretchToParent();
        box->SetOffsetMin({-art->margin, -art->margin});
        box->SetOffsetMax({art->margin, art->margin});
    }
    ring_->SetActive(true);
}

}  // namespace engine::ui
