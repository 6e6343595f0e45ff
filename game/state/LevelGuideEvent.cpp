/*
 * Builds and sends one analytics event from the stored level number, or nothing in a battle or
 * past the early levels.
 */
#include "game/state/LevelGuideEvent.h"

#include <string>

#include "engine/storage/Prefs.h"
#include "game/state/GlobalValuesManager.h"
#include "services/analytics/QmGameAnalytics.h"
#include "services/core/ServiceCall.h"

namespace game {

void ReportLevelGuideEvent(std::string_view suffix) {
    // With nothing stored this counts as level 1.
    const int level = engine::Prefs::GetInt("CurrentLevel", 1);
    if (level > kLevelGuideLevels || GlobalValuesManager::isBattle) return;
    const std::string name = "关卡:" + std::to_string(level) + std::string(suffix);
    // The lambda borrows `name`, so it has to run before this function returns.
    services::ServiceCall("level guide event", [&name] { services::QmGameAnalytics::EventWithName(name); });
}

}  // namespace game
