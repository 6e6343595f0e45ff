#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace game {

// What the finish line needs of a battle's live ranking: it freezes a finisher's rank line and
// silences the opponents' engines when the player is in. The ranking derives from this.
class RaceRanking : public engine::Component {
public:
    int textIndex = 0;  // rank lines frozen by finished riders

    virtual void RemoverankDicKey(std::string_view key) = 0;
    virtual void MuteEngineSounds() = 0;
};

}  // namespace game
