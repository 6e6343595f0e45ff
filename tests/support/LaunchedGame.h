#pragma once

#include "tests/support/EngineFixture.h"

namespace support {

// Registers the game's scenes, templates, skies and levels with the current engine, from the
// data folder of the source tree. The levels are parsed once for the whole test program.
void InstallGameContent();

// The game as the program launches it, on an engine of its own: the game's content, the start-up
// scene (game state, audio manager, services layer) and its first frame; progress kept in memory.
// SetUp launches; a fixture that must set something up first overrides SetUp and calls Launch.
class LaunchedGame : public EngineFixture {
protected:
    void SetUp() override { Launch(); }
    void Launch();

    // Loads the ride scene for the stored level; it is there after the frame this runs.
    void LoadRide();
    // The same for a normal level, stored as the current one first.
    void Ride(int level);
};

}  // namespace support
