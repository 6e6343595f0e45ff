#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class Bike;

// Counts the player's flips on the bike's object: a back flip (the nose comes round past 280
// degrees on CCW, with no CW at any time in that flight) or a front flip (CW held while the bike
// turns through 170..180 degrees) plays the flip sound, and one per flight earns a nitro boost
// that the bike starts on the first physics step after it lands. Opponents' flights count nothing.
class StuntCounter : public engine::Component {
public:
    static constexpr float kBackFlipAngle = 280;  // deg
    static constexpr float kFrontFlipFrom = 170;  // deg
    static constexpr float kFrontFlipTo = 180;    // deg

    engine::Handle<game::Bike> bike;

protected:
    void Awake() override;
    void Update() override;

private:
    void Landed();

    bool hasCount = false;           // this flight's take-off angle is taken
    bool hasRotateOneRound = false;  // this flight's flip has counted
    bool backFlipCounted = false;    // and it was a back flip
    bool isRotatingCw = false;       // CW came during this flight: no back flip
    float forwardfkRotation = 0;     // deg, the bike's angle at take-off
    bool canSpeedUp = false;
};

}  // namespace game
