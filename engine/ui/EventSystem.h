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
// filter rejects the point are skipped. It joins the engine's systems while it lives; the latest
// one made is current.
class EventSystem : public FrameSystem {
public:
    // Pixels a pressed pointer must move before a drag begins.
    static constexpr float kDefaultDragThresholdPixels = 10;

    explicit EventSystem(Engine& engine);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem* Current();

    float dragThresholdPixels = kDefaultDragThresholdPixels;

    void AfterInput() override;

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
    EventSystem* previous_ = nullptr;
};

}  // namespace engine::ui
