/*
 * Builds the title's text object, fills it in once at the start, then fades it by its own elapsed
 * time and switches the object off when it can no longer be seen.
 */
#include "game/controls/LevelTitle.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "game/state/GameSettings.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/LevelInfo.h"

namespace game {
namespace {

constexpr engine::Vec2 kSize{1400, 110};    // canvas units
constexpr engine::Vec2 kPosition{0, -230};  // from the top edge's middle, under the clock
constexpr int kFontSize = 72;

}  // namespace

std::string LevelTitle::TitleFor(int level, const std::string& name, bool english) {
    std::string title = english ? "Level " + std::to_string(level) : "第" + std::to_string(level) + "关";
    if (!name.empty()) title += " · " + name;
    return title;
}

void LevelTitle::Start() {
    const auto* info = engine::FindObjectOfType<LevelInfo>();
    if (GlobalValuesManager::isBattle || !text) {
        gameObject().SetActive(false);
        return;
    }
    // Without a LevelInfo, or without its data, the name is empty and TitleFor gives the number
    // alone.
    text->text = TitleFor(GlobalValuesManager::currentLevel, info && info->data ? info->data->name : "",
                          GameSettings::Current().isEnglish);
}

void LevelTitle::Update() {
    shown_ += engine::Time::DeltaTime();
    // The ratio stays above 1 until 2.5 s and is clamped to full strength. At 2.9 s it is (3.3 -
    // 2.9) / 0.8 = 0.5, and at 3.3 s it reaches 0.
    const float alpha = std::clamp((kShowSeconds + kFadeSeconds - shown_) / kFadeSeconds, 0.0f, 1.0f);
    if (text) {
        text->color = text->color.WithAlpha(alpha);
        // The outline peaks at 0.6 and follows the same fade, so halfway through it stands at 0.3.
        text->outlineColor = text->outlineColor.WithAlpha(0.6f * alpha);
    }
    if (alpha <= 0) gameObject().SetActive(false);
}

LevelTitle& BuildLevelTitle(engine::Transform& canvas) {
    engine::ui::RectTransform& box = engine::ui::CreateRect("LevelTitle", canvas, kSize);
    box.anchorMin = box.anchorMax = {0.5f, 1};
    box.SetAnchoredPosition(kPosition);
    auto& text = box.gameObject().AddComponent<engine::ui::Text>();
    text.fontSize = kFontSize;
    text.fontStyle = engine::ui::Text::Style::Bold;
    text.alignment = engine::ui::Text::Anchor::MiddleCenter;
    text.horizontalOverflow = engine::ui::Text::HorizontalOverflow::Overflow;
    text.verticalOverflow = engine::ui::Text::VerticalOverflow::Overflow;
    text.outline = true;
    text.outlineWidth = 4;
    text.raycastTarget = false;
    auto& title = box.gameObject().AddComponent<LevelTitle>();
    // Must be set before Start runs, which hides the whole object when it finds no text.
    title.text = &text;
    return title;
}

}  // namespace game
