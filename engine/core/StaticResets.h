#pragma once

namespace engine {

// Code outside the engine that keeps state in static fields registers here the one function that
// puts them back to their class-initial values; every Engine runs them all when it is built, so a
// new engine is a clean world, and again when it ends, so that nothing static outlives the world
// it points into. Register from a namespace-scope initialiser in the file that
// defines the fields: the file is linked (and the registration made) exactly when the fields are.
//
//   [[maybe_unused]] const bool kResetRegistered = engine::RegisterStaticReset(&Thing::ResetStatics);
//
// Resets run in registration order and must not depend on one another. Returns true.
using StaticReset = void (*)();
bool RegisterStaticReset(StaticReset reset);

// Runs every registered reset; the Engine calls it once it is current and once its objects and
// systems are gone.
void RunStaticResets();

}  // namespace engine
