#include "game/state/MsgPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/state/GlobalValuesManager.h"

namespace game {

void MsgPanel::OnEnable() {
    if (auto* text = gameObject().GetComponentInChildren<engine::ui::Text>(true)) {
        text->text = GlobalValuesManager::rewardStr;
    }
    // Shown again before it hid: the new message gets its full time.
    CancelInvoke("Hide");
    Invoke("Hide", kShowSeconds, [this] { gameObject().SetActive(false); });
}

}  // namespace game
