/*
 * Shows a short message as a black bar with white text under the object named "Canvas" and leaves
 * its removal to a one-shot QmTimer. Each call builds a new bar without looking for an earlier
 * one, so messages shown close together overlap. Without a canvas object the message goes to the
 * log as a warning and the caller gets false.
 */
#include "services/widgets/QmToast.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "services/core/QmCommon.h"
#include "services/timer/QmTimer.h"

namespace services {

namespace {

constexpr int kFontSize = 45;
constexpr float kBarHeight = 80;   // canvas units
constexpr float kTextHeight = 60;  // canvas units
constexpr float kLandscapeWidthShare = 0.7f;

}  // namespace

bool QmToast::Show(std::string_view message, float seconds) {
    engine::GameObject* canvasObject = engine::GameObject::Find("Canvas");
    if (!canvasObject) {
        QmCommon::showLog("toast not shown: no \"Canvas\": " + std::string(message), QmLogType::Warn);
        return false;
    }
    // The screen's width in the canvas's own units.
    const engine::ui::Canvas* canvas = canvasObject->GetComponentInParent<engine::ui::Canvas>();
    // Without a Canvas component the width falls back to screen pixels.
    const float width = canvas ? canvas->size().x : static_cast<float>(engine::Screen::width());
    const bool landscape = engine::Screen::width() > engine::Screen::height();

    // On a canvas 1000 wide the bar is 700 in landscape and 1000 in portrait; the label keeps the
    // full 1000 in both.
    engine::ui::RectTransform& panel = engine::ui::CreateRect(
        kObjectName, canvasObject->transform(), {landscape ? width * kLandscapeWidthShare : width, kBarHeight});
    auto& bar = panel.gameObject().AddComponent<engine::ui::Image>();
    bar.color = engine::Color::Black();
    // Neither the bar nor its text takes pointer input, so the controls beneath stay usable.
    bar.raycastTarget = false;

    engine::ui::RectTransform& label = engine::ui::CreateRect("Text", panel.transform(), {width, kTextHeight});
    auto& text = label.gameObject().AddComponent<engine::ui::Text>();
    text.text = std::string(message);
    text.font = "Fonts/SIMHEI";
    text.fontSize = kFontSize;
    text.color = engine::Color::White();
    text.alignment = engine::ui::Text::Anchor::MiddleCenter;
    text.raycastTarget = false;

    panel.transform().SetLocalPosition({0, 0, 0});
    // The bar may be destroyed before the delay ends, for example along with its canvas, so the
    // timer holds a handle and checks it first.
    QmTimer::SetTimeout(seconds, [handle = engine::Handle<engine::GameObject>(&panel.gameObject())] {
        if (engine::GameObject* live = handle.Get()) engine::GameObject::Destroy(live);
    });
    return true;
}

}  // namespace services
