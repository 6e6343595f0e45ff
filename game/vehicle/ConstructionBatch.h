#pragma once

#include "engine/core/Engine.h"

namespace game {

// Groups the creation of a template's parts so that no component wakes before every part and
// reference is in place: the batch ends, and they wake, when this goes out of scope.
struct ConstructionBatch {
    ConstructionBatch() { engine::Engine::Current().BeginConstruction(); }
    ~ConstructionBatch() { engine::Engine::Current().EndConstruction(); }
    ConstructionBatch(const ConstructionBatch&) = delete;
    ConstructionBatch& operator=(const ConstructionBatch&) = delete;
};

}  // namespace game
