#pragma once

#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace services {

// Hands every click on a button in this object's tree (inactive ones included) to `onClick`
// with the button's object name: the views tell their buttons apart by name.
void ListenToButtons(engine::GameObject& root, const std::function<void(const std::string& buttonName)>& onClick);

}  // namespace services
