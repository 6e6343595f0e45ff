/*
 * Holds the one settings object the game shares and works out the language from the environment's
 * locale.
 */
#include "game/state/GameSettings.h"

#include <cstdlib>

#include "engine/core/StaticResets.h"

namespace game {

GameSettings& GameSettings::Current() {
    static GameSettings settings;
    return settings;
}

namespace {
// A run sets its own after it makes its engine.
[[maybe_unused]] const bool kResetRegistered = engine::RegisterStaticReset([] { GameSettings::Current() = {}; });
}  // namespace

// Only the first two characters count: "zh_CN" gives false, while "en_US" and an empty locale give
// true.
bool GameSettings::EnglishForLocale(std::string_view locale) { return locale.substr(0, 2) != "zh"; }

std::string GameSettings::LocaleFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable set to an empty text is passed over like an unset one.
        if (value && *value) return value;
    }
    return {};
}

}  // namespace game
