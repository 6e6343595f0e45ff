#pragma once

namespace engine {
class GameObject;
}

namespace support {

// Readies every enabled drawable under root as a drawn frame does (art is built only for frames
// that are drawn), so that a test can look at the meshes the player would see.
void PrepareForDraw(engine::GameObject& root);
// The same for every enabled drawable of the current engine.
void PrepareForDraw();

}  // namespace support
