/*
 * Keeps the owned systems in one list in insertion order and derives from it a list of raw
 * pointers per phase. Every change to the entries ends in a full rebuild, so the phase lists keep
 * that order.
 */
#include "engine/core/FrameSystems.h"

#include <algorithm>

namespace engine {

void SystemRegistry::Insert(Key type, std::unique_ptr<FrameSystem> system, FramePhases phases) {
    entries_.push_back({type, std::move(system), phases});
    Rebuild();
}

void SystemRegistry::Erase(Key type) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [type](const Entry& e) { return e.type == type; });
    if (it == entries_.end()) return;
    // Off the phase lists before it goes, so nothing reaches it while it is destroyed.
    std::unique_ptr<FrameSystem> gone = std::move(it->system);
    entries_.erase(it);
    Rebuild();
    gone.reset();
}

void SystemRegistry::Clear() {
    while (!entries_.empty()) {
        std::unique_ptr<FrameSystem> gone = std::move(entries_.back().system);
        entries_.pop_back();
        Rebuild();
        gone.reset();
    }
}

void SystemRegistry::Rebuild() {
    for (auto& list : byPhase_) list.clear();
    for (const Entry& e : entries_) {
        for (size_t p = 0; p < kFramePhaseCount; ++p) {
            // Phases 0b00101 put a system in lists 0 and 2; 0 puts it in none.
            if (e.phases & PhaseBit(static_cast<FramePhase>(p))) byPhase_[p].push_back(e.system.get());
        }
    }
}

}  // namespace engine
