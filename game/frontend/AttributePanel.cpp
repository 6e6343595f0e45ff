/*
 * Draws the attribute bars by switching cell objects on and off, and blinks the frames through
 * their alpha. While the panel is enabled, a repeating check compares displayedBike with the last
 * bike drawn, so changing that field is enough to get a redraw. A purchase alters the bars without
 * altering the displayed bike, which is why it has its own entry, CheckBikeByShop.
 */
#include "game/frontend/AttributePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "game/frontend/RewardBands.h"
#include "game/state/GlobalValuesManager.h"

namespace game {

using G = GlobalValuesManager;

namespace {
constexpr int kLastRedrawnByPurchase = 13;
}  // namespace

void AttributePanel::OnEnable() {
    // Zero is no bike's id, so a valid bike is redrawn each time the panel opens, even if it was
    // the last one drawn.
    showBikeAttributeIndex = 0;
    CheckBike();
    InvokeRepeating("CheckBike", kPollSeconds, kPollSeconds, [this] { CheckBike(); });
}

void AttributePanel::OnDisable() { CancelInvoke("CheckBike"); }

void AttributePanel::CheckBike() {
    if (showBikeAttributeIndex == displayedBike) return;
    RefreshHighLightFrames();
    showBikeAttributeIndex = displayedBike;
    Draw();
}

void AttributePanel::CheckBikeByShop() {
    RefreshHighLightFrames();
    showBikeAttributeIndex = displayedBike;
    // For later bikes the frames are now hidden and the lit cells stay as they were; the index
    // stored above keeps the poll from redrawing.
    if (displayedBike >= 1 && displayedBike <= kLastRedrawnByPurchase) Draw();
}

void AttributePanel::RefreshHighLightFrames() {
    for (const Cells& bar : frames) {
        for (const auto& cell : bar) {
            if (cell) cell->SetActive(false);
        }
    }
}

void AttributePanel::Draw() {
    const int bike = displayedBike;
    if (bike < 1 || bike > G::kBikeCount) return;
    // A trial passes the bike as owned and in use, so its own levels are lit.
    const auto bars = trial ? BikeCatalogue::ShopBars(bike, true, bike)
                            : BikeCatalogue::ShopBars(bike, RewardBands::Owned(bike), G::choseBike);
    for (size_t a = 0; a < bars.size(); ++a) {
        for (int c = 0; c < BikeCatalogue::kCells; ++c) {
            // With lit 3 and framed 5, cells 0 to 2 light up and frames 0 to 4 show.
            if (const auto& cell = grids[a][static_cast<size_t>(c)]) cell->SetActive(c < bars[a].lit);
            if (const auto& frame = frames[a][static_cast<size_t>(c)]) frame->SetActive(!trial && c < bars[a].framed);
        }
    }
}

void AttributePanel::Update() {
    if (trial) return;
    // Unscaled time keeps the frames blinking while the game's time is slowed or stopped.
    timer += engine::Time::UnscaledDeltaTime();
    if (isShowing && timer >= showTime) {
        SetFramesAlpha(0);
        isShowing = false;
        timer = 0;
    } else if (!isShowing && timer >= hideTime) {
        SetFramesAlpha(1);
        isShowing = true;
        timer = 0;
    }
}

// Blinking touches alpha only, so it never reveals a frame that Draw switched off.
void AttributePanel::SetFramesAlpha(float alpha) {
    for (const Cells& bar : frames) {
        for (const auto& cell : bar) {
            if (!cell) continue;
            if (auto* graphic = cell->GetComponent<engine::ui::Graphic>()) graphic->color.a = alpha;
        }
    }
}

}  // namespace game
