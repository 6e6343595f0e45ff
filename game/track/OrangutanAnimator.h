#pragma once

#include <string_view>

namespace engine {
class Animator;
}  // namespace engine

namespace game {

class EventTest;

// The orangutan's animation states and the triggers its mover fires ("Run", "StandBy", "Attack",
// "StandByEnd"). The attack clip calls the strike events on its receiver: the hand is live from
// kStrikeSeconds until the attack is left.
namespace orangutan {
inline constexpr std::string_view kStandBy = "StandBy";
inline constexpr std::string_view kRun = "Run";
inline constexpr std::string_view kAttack = "Attack";
inline constexpr std::string_view kEnd = "StandByEnd";
inline constexpr float kStrikeSeconds = 0.3f;  // into the attack clip
inline constexpr float kAttackSeconds = 0.8f;  // the attack clip's length
}  // namespace orangutan

// Gives the animator the orangutan's states, triggers and events; `events` may be null.
void SetUpOrangutanAnimator(engine::Animator& animator, EventTest* events);

}  // namespace game
