#include "game/frontend/PanelUILayer.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace game {

using engine::Vec2;

void PanelUILayer::Awake() { FillDirections(); }

void PanelUILayer::FillDirections() {
    // The sides are measured in the canvas units the anchored position is in: screen pixels would
    // leave a panel half in view on a window smaller than the canvas's reference size.
    auto* rect = gameObject().GetComponent<engine::ui::RectTransform>();
    engine::ui::RectTransform* parent = rect ? rect->parentRect() : nullptr;
    const Vec2 size =
        parent ? parent->size()
               : Vec2{static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    AniDirDic = {{AniDir::Up, {0, size.y}},
                 {AniDir::Down, {0, -size.y}},
                 {AniDir::Left, {-size.x, 0}},
                 {AniDir::Right, {size.x, 0}},
                 {AniDir::Middle, {0, 0}}};
}

void PanelUILayer::Init() {
    FillDirections();
    targetPos = AniDirDic[AniDir::Middle];
    startPos = AniDirDic[enter];
    endPos = AniDirDic[exit];
    if (auto* rect = gameObject().GetComponent<engine::ui::RectTransform>()) rect->SetAnchoredPosition(startPos);
}

void PanelUILayer::OpenPanel(std::function<void()> callback) {
    Slide(startPos, targetPos, easeIn, std::move(callback));
}

void PanelUILayer::ClosePanel(std::function<void()> callback) {
    auto* rect = gameObject().GetComponent<engine::ui::RectTransform>();
    Slide(rect ? rect->anchoredPosition() : targetPos, endPos, easeOut, std::move(callback));
}

void PanelUILayer::Slide(Vec2 from, Vec2 to, engine::Ease ease, std::function<void()> callback) {
    // A close during the open (or the other way) starts from where the panel is; the first
    // slide's callback does not run.
    slide_.Kill();
    auto* rect = gameObject().GetComponent<engine::ui::RectTransform>();
    if (!rect) return;
    rect->SetAnchoredPosition(from);
    progress_ = 0;
    engine::Handle<engine::ui::RectTransform> target(rect);
    slide_ = engine::Tweens::To([this] { return progress_; },
                                [this, target, from, to](float t) {
                                    progress_ = t;
                                    if (target) target->SetAnchoredPosition(Vec2::Lerp(from, to, t));
                                },
                                1, duration, Token())
                 .SetEase(ease)
                 .SetUpdate(true);
    if (callback) slide_.OnComplete(std::move(callback));
}

}  // namespace game
