#include "engine/core/Haptics.h"

#include "engine/core/Engine.h"

namespace engine {

void Haptics::SetBackend(Backend backend) { Engine::Current().haptics() = std::move(backend); }
bool Haptics::HasBackend() { return static_cast<bool>(Engine::Current().haptics()); }
void Haptics::Vibrate(long long milliseconds) {
    // A copy: a backend may replace itself while it runs.
    if (Backend backend = Engine::Current().haptics()) backend(milliseconds);
}

}  // namespace engine
