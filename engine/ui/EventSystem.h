#pragma once

#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

class Graphic;

// Routes every pointer (the mouse and each finger, several at once) to the topmost raycast target
// under it, at the input step of the frame: press, release, click, drag, enter and exit. Graphics
// are hit in reverse drawing order; disabled ones, those on inactive objects and those whose
// filter rejects the point are skipped. One of the engine's own systems.
class EventSystem final : public FrameSystem {
public:
    static constexpr FramePhases kPhases = PhaseBit(FramePhase::Input);

    // Pixels a pressed pointer must move before a drag begins.
    static constexpr float kDefaultDragThresholdPixels = 10;

    explicit EventSystem(Engine& engine) : engine_(engine) {}
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The current engine's.
    static EventSystem& Current() { return Engine::Current().System<EventSystem>(); }

    float dragThresholdPixels = kDefaultDragThresholdPixels;

    void Input() override;

    // Every graphic that takes a hit at the screen point, topmost first.
    std::vector<Graphic*> RaycastAll(Vec2 screenPoint) const;
    // The topmost one's object, or nullptr.
    GameObject* RaycastTop(Vec2 screenPoint) const;
    // Whether the pointer is over any raycast target now.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // The last object that took a press (buttons read which one was pressed).
    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* object) { selected_ = object; }

private:
    struct PointerState {
        PointerEventData data;
        bool pressed = false;
    };
    void Press(PointerState& state);
    void Move(PointerState& state, Vec2 position);
    void Release(PointerState& state);
    void UpdateEnter(PointerState& state, GameObject* hit);

    Engine& engine_;
    std::map<int, PointerState> pointers_;
    Handle<GameObject> selected_;
};

}  // namespace engine::ui
