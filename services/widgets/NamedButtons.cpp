/*
 * Attaches one listener to each button found below the root at the time of the call; buttons added
 * later are not covered.
 */
#include "services/widgets/NamedButtons.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace services {

void ListenToButtons(engine::GameObject& root, const std::function<void(const std::string&)>& onClick) {
    for (engine::ui::Button* button : root.GetComponentsInChildren<engine::ui::Button>(true)) {
        // The name is copied here, so a later rename is not seen.
        button->onClick.AddListener([onClick, name = button->gameObject().name()] { onClick(name); });
    }
}

}  // namespace services
