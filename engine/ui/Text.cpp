#include "engine/ui/Text.h"

namespace engine::ui {

Vec2 Text::PreferredSize() const { return {}; }

void Text::PopulateMesh(UiMesh& /*mesh*/) {}

}  // namespace engine::ui
