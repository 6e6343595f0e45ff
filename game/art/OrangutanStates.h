#pragma once

#include <string_view>

namespace game {

// The orangutan's animation states, which are also the triggers its mover fires, and the timing of
// its attack clip: the art draws each state, the animator (SetUpOrangutanAnimator) runs them.
namespace orangutan {
inline constexpr std::string_view kStandBy = "StandBy";
inline constexpr std::string_view kRun = "Run";
inline constexpr std::string_view kAttack = "Attack";
inline constexpr std::string_view kEnd = "StandByEnd";
inline constexpr float kStrikeSeconds = 0.3f;  // into the attack clip
inline constexpr float kAttackSeconds = 0.8f;  // the attack clip's length
}  // namespace orangutan

}  // namespace game
