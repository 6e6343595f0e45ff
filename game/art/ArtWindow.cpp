/*
 * Picks the stretch of world to build art for and tells when to rebuild it.
 */
#include "game/art/ArtWindow.h"

#include <algorithm>

namespace game {

XRange ArtWindowAround(XRange whole, float cameraX, float span) {
    // Past this check whole is wider than span, so the clamp's bounds are in order.
    if (!(whole.to - whole.from > span)) return whole;
    const float centre = std::isnan(cameraX) ? whole.from : cameraX;
    const float from = std::clamp(centre - span / 2, whole.from, whole.to - span);
    return {from, from + span};
}

bool ArtWindowMoved(XRange built, XRange whole, float cameraX, float span) {
    if (std::isnan(cameraX)) return false;
    const XRange wanted = ArtWindowAround(whole, cameraX, span);
    // At span 4000 this means over 1000 m. Near an end the wanted window stops moving, so no
    // rebuild repeats there.
    return std::fabs((wanted.from + wanted.to) / 2 - (built.from + built.to) / 2) > span / 4;
}

}  // namespace game
