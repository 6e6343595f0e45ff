#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"

namespace game {

// The opponents' display names, drawn from fixed lists of eight per opponent in the game's
// language; lives for the whole run and draws again on every battle intro.
class RandomNameManager : public engine::Component {
public:
    static constexpr int kNamesPerList = 8;
    using NameList = std::array<std::string, kNamesPerList>;

    static RandomNameManager* instance;
    static std::string EnemyBlueName, EnemyPurpleName, EnemyYellowName, EnemyWhiteName;
    static int randomNameIndex;

    NameList EnemyBlueNames, EnemyPurpleNames, EnemyYellowNames, EnemyWhiteNames;

    RandomNameManager();
    ~RandomNameManager() override;

    // A new draw over nine outcomes: -1 keeps the names of the last race.
    void ReSetName();
    // The current name of an opponent by its index (Blue, Purple, Yellow, White).
    static const std::string& NameOf(int opponent);

    static void ResetStatics();

protected:
    void Awake() override;

private:
    void TakeNames(int index);
};

}  // namespace game
