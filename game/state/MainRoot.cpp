/*
 * Instantiates the home page named by the level config each time the component is enabled, and
 * logs its name only when that gave an object.
 */
#include "game/state/MainRoot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/LevelConfig.h"

namespace game {

void MainRoot::OnEnable() {
    // Without a level config there is no page name to read, so nothing is built.
    if (!GlobalValuesManager::levelConfig) return;
    const std::string& page = GlobalValuesManager::levelConfig->HomePage();
    if (engine::Resources::Instantiate(page)) engine::Log::Info(page);
}

}  // namespace game
