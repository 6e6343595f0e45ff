#pragma once

namespace game {

class WatchedRide;

// The BACK button over a watched run, on the ride canvas: it skips the rest of the run to its
// result screen.
void PutUpWatchBar(WatchedRide& watched);

}  // namespace game
