#pragma once

#include <string_view>

namespace services {

// The language the layer's own views speak: the game's, handed in at start-up.
struct QmLanguage {
    static bool english;

    static std::string_view Pick(std::string_view englishText, std::string_view chineseText) {
        return english ? englishText : chineseText;
    }
};

}  // namespace services
