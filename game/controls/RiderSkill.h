#pragma once

#include <optional>
#include <string_view>

namespace game {

// The reference riders that measure a level, all pressing the panel's buttons: "throttle" holds
// the throttle and nothing else, "casual" is the autopilot with a human's reaction time, "expert"
// the autopilot itself.
enum class RiderSkill { Throttle, Casual, Expert };

inline constexpr RiderSkill kRiderSkills[] = {RiderSkill::Throttle, RiderSkill::Casual, RiderSkill::Expert};

std::string_view RiderSkillName(RiderSkill skill);
// The skill of that name, or nothing.
std::optional<RiderSkill> RiderSkillNamed(std::string_view name);

}  // namespace game
