#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace game {

// Values the start-up scene hands to the game state, from the command line and the environment.
struct GameSettings {
    int maxLevel = 100;     // number of the last normal level
    bool isEnglish = true;  // English texts, else Chinese
    // Overwrites the saved progress on every start with a fixed test profile; developers only.
    bool testMode = false;
    bool testAi = false;

    static GameSettings& Current();
    // Chinese for zh locales (LC_ALL, then LC_MESSAGES, then LANG), English otherwise.
    static bool EnglishForLocale(std::string_view locale);
    static std::string LocaleFromEnvironment();
};

}  // namespace game
