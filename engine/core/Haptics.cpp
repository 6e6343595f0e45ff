#include "engine/core/Haptics.h"

namespace engine {

static Haptics::Backend& CurrentBackend() {
    static Haptics::Backend backend;
    return backend;
}

void Haptics::SetBackend(Backend backend) { CurrentBackend() = std::move(backend); }
bool Haptics::HasBackend() { return static_cast<bool>(CurrentBackend()); }
void Haptics::Vibrate(long long milliseconds) {
    if (auto& backend = CurrentBackend()) backend(milliseconds);
}

}  // namespace engine
