/*
 * Keeps one bit per reason: Minimised and FocusLost make 3, and clearing Minimised leaves 2, still
 * paused, so the engine hears nothing.
 */
#include "engine/core/ApplicationPause.h"

#include "engine/core/Engine.h"

namespace engine {

void ApplicationPause::Set(Reason reason, bool holds) {
    const bool was = paused();
    const auto bit = static_cast<std::uint8_t>(reason);
    reasons_ = holds ? static_cast<std::uint8_t>(reasons_ | bit) : static_cast<std::uint8_t>(reasons_ & ~bit);
    if (paused() != was) engine_.SetApplicationPaused(paused());
}

}  // namespace engine
