/*
 * Picks the English or Chinese form by the global language flag at each call, so a language switch
 * shows at the next read.
 */
#include "game/state/Localized.h"

#include "game/state/GlobalValuesManager.h"

namespace game {

std::string_view LocalizedText::Current() const { return GlobalValuesManager::isEnglish ? english : chinese; }

std::string Localized(std::string_view english, std::string_view chinese) {
    return std::string(GlobalValuesManager::isEnglish ? english : chinese);
}

}  // namespace game
