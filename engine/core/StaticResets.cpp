#include "engine/core/StaticResets.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Filled by static initialisers, before main; only read afterwards. Made on first use, since the
// initialisers of other files may run before this one's.
std::vector<StaticReset>& Registered() {
    static std::vector<StaticReset> resets;
    return resets;
}

}  // namespace

bool RegisterStaticReset(StaticReset reset) {
    auto& resets = Registered();
    if (reset && std::find(resets.begin(), resets.end(), reset) == resets.end()) resets.push_back(reset);
    return true;
}

void RunStaticResets() {
    for (StaticReset reset : Registered()) reset();
}

}  // namespace engine
