#include "game/flow/WatchBar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/UIManager.h"
#include "game/frontend/ScreenParts.h"
#include "game/language/LanguageLocalization.h"
#include "game/replay/RideWatch.h"

namespace game {

namespace {

constexpr engine::Vec2 kBackSize{320, 104};
// At the top right, clear of the clock and the pause and restart buttons.
constexpr engine::Vec2 kBackFromTopRight{-220, -90};

}  // namespace

void PutUpWatchBar(WatchedRide& watched) {
    UIManager* flow = UIManager::Current();
    if (!flow) return;
    // Its own language switch: the canvas's has already made its choice.
    engine::ui::RectTransform& bar =
        screens::Box("WatchBar", flow->transform(), kBackSize, kBackFromTopRight, {1.0f, 1.0f});
    auto& languages = bar.gameObject().AddComponent<LanguageLocalization>();
    engine::ui::Button& back = screens::PillButton(languages, "WatchBackBtn", bar.transform(), kBackSize, {},
                                                   screens::kQuietButton, ScreenArt::Kind::Next, "BACK", "返回");
    back.onClick.AddListener([self = engine::Handle<WatchedRide>(&watched)] {
        if (self) self->hurry = true;
    });
    watched.backButton = &bar.gameObject();
}

}  // namespace game
