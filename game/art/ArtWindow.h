#pragma once

#include <cmath>
#include <limits>

namespace game {

// A stretch of x, metres.
struct XRange {
    float from = -std::numeric_limits<float>::infinity();
    float to = std::numeric_limits<float>::infinity();

    bool operator==(const XRange&) const = default;
};

// The stretch of art built along the world at once: all of it for a level that fits (every one
// of ours does), else this much around the camera, moved along with it. So the cost of building the
// art follows what the camera can see, never how wide the world is.
inline constexpr float kArtWindowSpan = 4000;  // m; the camera sees under 400 m either way

// The part of `whole` to build for a camera at cameraX (NaN when there is none: the start of
// `whole`): `whole` itself when it is at most `span` wide, else `span` of it, centred on the camera
// as far as the ends allow.
XRange ArtWindowAround(XRange whole, float cameraX, float span = kArtWindowSpan);

// Whether art built over `built` should be built again for a camera at cameraX: only when the camera
// has gone a quarter span from the middle of it and a better window exists.
bool ArtWindowMoved(XRange built, XRange whole, float cameraX, float span = kArtWindowSpan);

}  // namespace game
