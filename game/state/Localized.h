#pragma once

#include <string>
#include <string_view>

namespace game {

// A text the player reads, in both of the game's languages.
struct LocalizedText {
    std::string_view english;
    std::string_view chinese;

    // The form for the game's language now.
    std::string_view Current() const;
    std::string String() const { return std::string(Current()); }
};

// The form of a text for the game's language now.
std::string Localized(std::string_view english, std::string_view chinese);

}  // namespace game
