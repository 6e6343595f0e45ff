/*
 * Shows the rating card once, on the level that isShowRatePanel names, and freezes the game while
 * it is up. Start stops time and begins the screen hold; Close undoes both at once, then lets the
 * card slide out.
 */
#include "game/frontend/RatePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "game/frontend/PanelUILayer.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/ScreenFlowHelpers.h"
#include "game/state/ScreenHold.h"

namespace game {

using engine::Prefs;
using G = GlobalValuesManager;

void RatePanel::Start() {
    if (G::isShowRatePanel == 0 || Prefs::GetInt(kShownKey, 0) != 0) return;
    if (Prefs::GetInt("CurrentLevel", 1) != G::isShowRatePanel) return;
    showing_ = true;
    SetShown(bg, true);
    if (PanelUILayer* slide = bg->GetComponent<PanelUILayer>()) {
        slide->Init();
        slide->OpenPanel();
    }
    // Stored on showing, not on closing, so quitting with the card open still counts as shown.
    Prefs::SetInt(kShownKey, 1);
    SetShown(mask, true);
    engine::Time::SetTimeScale(0);
    ScreenHold::Begin();
}

void RatePanel::OnDisable() { ScreenHold::End(); }

void RatePanel::Close() {
    // A second press (a key and a click in one frame) must not restart a game another screen froze.
    if (!showing_) return;
    showing_ = false;
    closedFrame_ = engine::Time::FrameCount();
    SetShown(mask, false);
    engine::Time::SetTimeScale(1);
    ScreenHold::End();
    PanelUILayer* slide = bg ? bg->GetComponent<PanelUILayer>() : nullptr;
    if (!slide) {
        SetShown(bg, false);
        return;
    }
    // The callback holds its own handle to the card and does not need this panel.
    slide->ClosePanel([card = bg] { SetShown(card, false); });
}

// Stays true for the rest of the closing frame, so the key press that closed the card can be kept
// from acting elsewhere.
bool RatePanel::HoldsKeys() const { return showing_ || closedFrame_ == engine::Time::FrameCount(); }

void RatePanel::JumpToRate() { Close(); }

}  // namespace game
