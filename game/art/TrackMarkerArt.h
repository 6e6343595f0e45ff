#pragma once

#include "engine/render/Mesh.h"

namespace game {

// The track's visible markers as flat vector art standing on the origin (metres, y up): the
// finish gantry with its chequered banner, and the flags of revive points and checkpoints.
class TrackMarkerArt {
public:
    static constexpr float kFinishPostHeight = 5.2f;  // m, above the ground
    static constexpr float kFlagPoleHeight = 3.2f;    // m

    enum class Flag { Revive, CheckPoint };

    // Two striped posts `span` metres apart about the origin, a chequered banner between their
    // tops and small chequered flags above them.
    static engine::Mesh BuildFinish(float span);
    // A pole with a pennant waving to the right: green with a white cross for a revive point,
    // orange with a stripe for a checkpoint.
    static engine::Mesh BuildFlag(Flag flag);
};

}  // namespace game
