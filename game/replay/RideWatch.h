#pragma once

#include <memory>

#include "game/replay/Replay.h"
#include "game/state/WatchedRun.h"

namespace game {

class WatchedRide;

// The lessons a ride stops for (the throttle on level one, the lean on level two).
struct RideLessons {
    bool throttle = false;
    bool turn = false;
};

// Watching the run just made: the window hands over each ride that ends, the result screens offer
// it, and the ride scene loads again with the run's recorded buttons riding it. The watched ride
// ends on the same result screen, which gives nothing a second time (no coins, no reports, no
// second doubling); BACK skips to it.
class RideWatch {
public:
    // The ride that just ended, as recorded; none forgets the last one.
    static void Offer(std::shared_ptr<const Replay> run);
    static const std::shared_ptr<const Replay>& Run();
    // The coins of the offered run were doubled on its result screen.
    static void MarkDoubled();
    static bool Doubled();

    // Loads the ride scene again to watch the offered run; false without one.
    static bool Watch();
    // Whether the next ride loaded is the watched run (the window asks when the scene is up).
    static bool Requested();
    // Into the loaded ride scene, before its first frame: rides the offered run (BACK is the
    // flow's, see WatchBar).
    static WatchedRide& Begin();

    // The ride on screen is a watched run.
    static bool Watching();
    // BACK was pressed: the window runs the rest of the run unseen, up to its result screen.
    static bool Hurrying();

    // The lessons the ride on screen stops for: a watched run's are those its ride met, since their
    // pauses are in its frames, though the player has had them since.
    static RideLessons LessonsDue();
    // The window, as each new ride starts.
    static void NoteRideStart();

    static void Reset();

private:
    static std::shared_ptr<const Replay> run_;
    static bool requested_;
    static RideLessons startLessons_, runLessons_;
    static int storedLevel_;
};

}  // namespace game
