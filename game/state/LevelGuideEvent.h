#pragma once

#include <string_view>

namespace game {

// The early levels' guide report: on the stored levels 1 to kLevelGuideLevels of a normal ride,
// the analytics event "关卡:" + level + suffix. A failing services layer only loses the report.
inline constexpr int kLevelGuideLevels = 5;
void ReportLevelGuideEvent(std::string_view suffix);

}  // namespace game
