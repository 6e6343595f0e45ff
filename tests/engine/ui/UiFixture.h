#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiObjects.h"
#include "tests/support/EngineFixture.h"

namespace uitest {

using engine::Vec2;

// Writes the presses it gets into a shared journal as "<object> <event> <pointer>".
class Recorder : public engine::Component,
                 public engine::ui::IPointerDownHandler,
                 public engine::ui::IPointerUpHandler,
                 public engine::ui::IPointerClickHandler {
public:
    explicit Recorder(std::vector<std::string>& journal) : journal_(journal) {}
    void OnPointerDown(engine::ui::PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(engine::ui::PointerEventData& d) override { Note("up", d); }
    void OnPointerClick(engine::ui::PointerEventData& d) override { Note("click", d); }

protected:
    void Note(const char* what, const engine::ui::PointerEventData& d) {
        journal_.push_back(gameObject().name() + " " + what + " " + std::to_string(d.pointerId));
    }

private:
    std::vector<std::string>& journal_;
};

// Also takes drags.
class DragRecorder : public Recorder,
                     public engine::ui::IBeginDragHandler,
                     public engine::ui::IDragHandler,
                     public engine::ui::IEndDragHandler {
public:
    using Recorder::Recorder;
    void OnBeginDrag(engine::ui::PointerEventData& d) override { Note("begin", d); }
    void OnDrag(engine::ui::PointerEventData& d) override { Note("drag", d); }
    void OnEndDrag(engine::ui::PointerEventData& d) override { Note("end", d); }
};

// A 1920 × 1080 screen (a new engine's, one canvas unit per pixel) with one canvas and the
// engine's pointer dispatch.
class UiTest : public support::EngineFixture {
protected:
    // A box with an image at a canvas-centre offset, under the canvas unless a parent is given.
    engine::ui::Image& Box(const std::string& name, Vec2 centre, Vec2 size, engine::Transform* parent = nullptr) {
        engine::ui::RectTransform& rect = engine::ui::CreateRect(name, parent ? *parent : canvas.transform(), size);
        rect.SetAnchoredPosition(centre);
        return rect.gameObject().AddComponent<engine::ui::Image>();
    }
    Recorder& Record(engine::GameObject& object) { return object.AddComponent<Recorder>(journal); }
    DragRecorder& RecordDrags(engine::GameObject& object) { return object.AddComponent<DragRecorder>(journal); }

    // Screen points for canvas-centre offsets on the 1920 × 1080 screen.
    static Vec2 At(Vec2 offset) { return {960 + offset.x, 540 + offset.y}; }
    void Down(int id, Vec2 offset) { engine.input().OnPointerDown(id, At(offset)); }
    void MoveTo(int id, Vec2 offset) { engine.input().OnPointerMove(id, At(offset)); }
    void Up(int id, Vec2 offset) { engine.input().OnPointerUp(id, At(offset)); }
    engine::ui::EventSystem& events = engine.System<engine::ui::EventSystem>();
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas("Canvas");
    std::vector<std::string> journal;
};

}  // namespace uitest
