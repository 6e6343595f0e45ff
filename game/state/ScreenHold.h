#pragma once

#include <cstdint>

namespace game {

// The ride held still by a screen of the player's own (the pause screen, the rate-us card). Its frames
// are not part of the run: a recording leaves them out, as its replay never opens those screens. A
// frame belongs to the hold when it began held: the one that opens it still rode, the one that
// closes it did not.
class ScreenHold {
public:
    static void Begin();
    static void End();
    // This frame began with the ride held by such a screen.
    static bool HeldThisFrame();
    static void Reset();

private:
    static std::int64_t since_;  // frame the hold began, -1 for none
    static std::int64_t until_;  // frame it ended, -1 while it lasts
};

}  // namespace game
