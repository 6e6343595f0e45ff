/*
 * Maps rider skills to names and back; the reverse lookup compares against RiderSkillName, so both
 * directions share one table.
 */
#include "game/controls/RiderSkill.h"

namespace game {

std::string_view RiderSkillName(RiderSkill skill) {
    switch (skill) {
        case RiderSkill::Throttle: return "throttle";
        case RiderSkill::Casual: return "casual";
        case RiderSkill::Expert: return "expert";
    }
    // Reached only by a value outside the enumerators.
    return "expert";
}

std::optional<RiderSkill> RiderSkillNamed(std::string_view name) {
    for (RiderSkill skill : kRiderSkills) {
        if (RiderSkillName(skill) == name) return skill;
    }
    return std::nullopt;
}

}  // namespace game
