#pragma once

#include <array>

#include "engine/core/Component.h"

namespace game {

// Remembers the player's last two battle results across scene loads: after two races in a row
// that the player did not win in first place, the next one is easy (no opponent is hard).
class AIMatchDifficultyMgr : public engine::Component {
public:
    static AIMatchDifficultyMgr* instance;
    static bool isHard;
    static int addIndex;  // the slot the next result goes to

    std::array<bool, 2> countBoolArray{};  // true: that race was not won in first place

    AIMatchDifficultyMgr();
    ~AIMatchDifficultyMgr() override;

    // Records one result: true for a race the player did not win in first place.
    void AddBoolArray(bool ifNumberOne);
    // Through the instance, when there is one.
    static void Record(bool ifNumberOne);

    static void ResetStatics();

protected:
    void Awake() override;
};

}  // namespace game
