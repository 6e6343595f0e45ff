#include "services/widgets/QmToast.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "services/core/QmUtils.h"
#include "services/timer/QmTimer.h"

namespace services {

namespace {
constexpr int kFontSize = 45;
}  // namespace

bool QmToast::Show(std::string_view message, float seconds) {
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    if (!canvas) {
        QmUtils::showLog("toast not shown: no \"Canvas\": " + std::string(message), QmLogType::Warn);
        return false;
    }
    engine::GameObject& panel = engine::GameObject::Create(kObjectName, &canvas->transform());
    engine::GameObject& label = engine::GameObject::Create("Text", &panel.transform());
    auto& text = label.AddComponent<engine::Text>();
    text.text = std::string(message);
    text.fontSize = kFontSize;
    QmTimer::SetTimeout(seconds, [handle = engine::Handle<engine::GameObject>(&panel)] {
        if (engine::GameObject* live = handle.Get()) engine::GameObject::Destroy(live);
    });
    return true;
}

}  // namespace services
