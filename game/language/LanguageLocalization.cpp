/*
 * Makes both passes from a single reading of the language flag, and skips handles whose object is
 * gone.
 */
#include "game/language/LanguageLocalization.h"

#include "engine/core/GameObject.h"
#include "game/state/GlobalValuesManager.h"

namespace game {

void LanguageLocalization::Apply() {
    const bool english = GlobalValuesManager::isEnglish;
    for (const auto& object : CNobjs) {
        if (object) object->SetActive(!english);
    }
    for (const auto& object : ENobjs) {
        if (object) object->SetActive(english);
    }
}

}  // namespace game
