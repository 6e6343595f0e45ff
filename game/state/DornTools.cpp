/*
 * Delays an action by running a tween that changes nothing and calls it on completion.
 */
#include "game/state/DornTools.h"

#include "engine/tween/Tweens.h"

namespace game {

void DornTools::DelayTo(std::function<void()> action, float seconds) {
    engine::Tweens::ToInt([] { return 0; }, [](int) {}, 0, seconds).OnComplete(std::move(action));
}

}  // namespace game
