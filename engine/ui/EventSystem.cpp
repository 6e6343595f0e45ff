/*
 * Turns the frame's raw pointer events into calls on handler components. Input takes the events in
 * order and passes them to Press, Move and Release, which share one state per pointer: what it is
 * over, what it pressed and what it may drag. Each of those steps casts a fresh ray through the
 * root canvases, then looks from the hit object up its parents for one that takes the event. Press
 * picks the press and drag objects, Move and Release act on them, and Release clears them.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// A disabled component does not count, so the search for a handler goes on to the parent.
template <typename H>
bool Takes(const GameObject& object) {
    for (Component* c : object.GetComponents<Component>()) {
        if (dynamic_cast<H*>(c) && c->isActiveAndEnabled()) return true;
    }
    return false;
}

// The hit object or its nearest ancestor with an enabled component that takes H.
template <typename H>
GameObject* FindHandler(GameObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
        if (Takes<H>(t->gameObject())) return &t->gameObject();
    }
    return nullptr;
}

// Every enabled component of the object that takes H gets the call; a throwing handler is
// logged and the others still run.
template <typename H, typename F>
void Send(GameObject* target, F call) {
    // Callers pass on whatever a handle or search gave them, so a null target is normal here.
    if (!target) return;
    for (Component* c : target->GetComponents<Component>()) {
        H* handler = dynamic_cast<H*>(c);
        // Checked just before each call, so a component disabled by an earlier handler of the same
        // event is skipped.
        if (!handler || !c->isActiveAndEnabled()) continue;
        try {
            call(*handler);
        } catch (const std::exception& e) {
            Log::Error(Log::Cat("pointer handler on '", target->name(), "' failed: ", e.what()));
        } catch (...) {
            Log::Error(Log::Cat("pointer handler on '", target->name(), "' failed"));
        }
    }
}

// The box test comes before the filters, and one refusal is enough. Only filters on the graphic's
// own object are asked, not those on its parents.
bool AcceptsHit(const Graphic& graphic, Vec2 point) {
    if (!graphic.raycastTarget || !graphic.isActiveAndEnabled()) return false;
    auto* rect = graphic.gameObject().GetComponent<RectTransform>();
    if (!rect || !rect->ContainsScreenPoint(point)) return false;
    for (Component* c : graphic.gameObject().GetComponents<Component>()) {
        auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c);
        if (filter && c->enabled() && !filter->IsRaycastLocationValid(point)) return false;
    }
    return true;
}

// Runs from the object itself to its topmost parent; UpdateEnter relies on that order.
std::vector<GameObject*> Ancestry(GameObject* object) {
    std::vector<GameObject*> out;
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) out.push_back(&t->gameObject());
    return out;
}

}  // namespace

// Both lists come bottom first, so both are walked backwards and the first hit is the topmost
// graphic. Layout runs again on each cast, because a handler called since the last one may have
// moved a box.
std::vector<Graphic*> EventSystem::RaycastAll(Vec2 screenPoint) const {
    std::vector<Graphic*> hits;
    std::vector<Graphic*> graphics;
    auto canvases = Canvas::ActiveRootCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        (*it)->Layout();
        (*it)->CollectGraphics(graphics);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            if (AcceptsHit(**g, screenPoint)) hits.push_back(*g);
        }
    }
    return hits;
}

GameObject* EventSystem::RaycastTop(Vec2 screenPoint) const {
    auto hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : &hits.front()->gameObject();
}

// A pointer the input does not know is over nothing.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const engine::PointerState* p = engine_.input().FindPointer(pointerId);
    return p && RaycastTop(p->position) != nullptr;
}

void EventSystem::Input() {
    const std::vector<PointerInput>& events = engine_.input().pointerEvents();
    for (size_t i = 0; i < events.size(); ++i) {
        const PointerInput& e = events[i];
        // A mouse reports many moves a frame; only the last of a run matters (deltas add up).
        if (e.phase == PointerInput::Phase::Move && i + 1 < events.size() &&
            events[i + 1].phase == PointerInput::Phase::Move && events[i + 1].pointerId == e.pointerId) {
            // No distance is lost, because Move measures from the last handled position: from x 8,
            // moves to 10, 14 and 20 give a single delta of 12.
            continue;
        }
        PointerState& state = pointers_[e.pointerId];
        state.data.pointerId = e.pointerId;
        switch (e.phase) {
            case PointerInput::Phase::Down:
                // A second press without a release ends the first one properly, so its object
                // still gets its up call.
                if (state.pressed) Release(state);
                state.data.delta = {};
                // Set directly and not through Move: a touch landing far from the last one is not
                // a movement and must give no delta.
                state.data.position = e.position;
                Press(state);
                break;
            case PointerInput::Phase::Move: Move(state, e.position); break;
            case PointerInput::Phase::Up:
                // A release at a new place counts as a move first, so drag handlers see the final
                // position before the drag ends.
                if (e.position != state.data.position) Move(state, e.position);
                Release(state);
                // A lifted touch hovers over nothing, so it gets its exit calls and its state
                // goes; a mouse keeps both. The erase must come last, since state refers to the
                // entry it removes.
                if (e.pointerId != InputState::kMousePointerId) {
                    UpdateEnter(state, nullptr);
                    pointers_.erase(e.pointerId);
                }
                break;
        }
    }
}

// The nearest object taking a down becomes the press object, and only if there is none does the
// nearest click handler. So a down handler on a child hides a click-only parent from the press.
// The drag object is searched for separately and may be a different one, such as a list around a
// button.
void EventSystem::Press(PointerState& state) {
    PointerEventData& data = state.data;
    GameObject* hit = RaycastTop(data.position);
    data.pressPosition = data.position;
    data.pointerCurrentRaycast = hit;
    data.eligibleForClick = true;
    data.dragging = false;
    UpdateEnter(state, hit);

    GameObject* press = FindHandler<IPointerDownHandler>(hit);
    if (press) {
        data.pointerPress = press;
        Send<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    } else {
        press = FindHandler<IPointerClickHandler>(hit);
        data.pointerPress = press;
    }
    // A press on nothing that takes it leaves the former selection in place.
    if (press) selected_ = press;
    data.pointerDrag = FindHandler<IDragHandler>(hit);
    Send<IInitializePotentialDragHandler>(
        data.pointerDrag.Get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
    state.pressed = true;
}

void EventSystem::Move(PointerState& state, Vec2 position) {
    PointerEventData& data = state.data;
    data.delta = position - data.position;
    data.position = position;
    GameObject* hit = RaycastTop(position);
    data.pointerCurrentRaycast = hit;
    UpdateEnter(state, hit);
    if (!state.pressed) return;
    GameObject* drag = data.pointerDrag.Get();
    if (!drag) return;
    // Measured from the press point and not from the last move, so slow drags add up to the
    // threshold. Once begun, the drag goes on even if the pointer returns to where it started.
    // During OnBeginDrag the dragging flag is still false, and the first OnDrag follows in the
    // same move.
    if (!data.dragging && Vec2::Distance(position, data.pressPosition) >= dragThresholdPixels) {
        Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
    }
    if (!data.dragging) return;
    // A drag taken by another object ends the press: no click follows.
    if (GameObject* press = data.pointerPress.Get(); press && press != drag) {
        Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
    }
    Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

// The order is up, click, end of drag, and the fields are cleared only afterwards so that handlers
// can still read them. The click needs the search from the released-on graphic to end at the
// pressed object: pressing a button's label and releasing on its icon still clicks, as long as
// neither child takes clicks itself.
void EventSystem::Release(PointerState& state) {
    PointerEventData& data = state.data;
    GameObject* hit = RaycastTop(data.position);
    data.pointerCurrentRaycast = hit;
    GameObject* press = data.pointerPress.Get();
    Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (press && data.eligibleForClick && FindHandler<IPointerClickHandler>(hit) == press) {
        Send<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (data.dragging) Send<IEndDragHandler>(data.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.pointerPress = nullptr;
    data.pointerDrag = nullptr;
    data.dragging = false;
    data.eligibleForClick = false;
    state.pressed = false;
}

// Only the part of the two parent chains that differs is told. Going from a label to an icon in
// the same button, the label gets an exit and the icon an enter, while the button and its parents
// hear nothing. Exits run from the innermost object outwards and enters from the outermost
// inwards.
void EventSystem::UpdateEnter(PointerState& state, GameObject* hit) {
    PointerEventData& data = state.data;
    GameObject* old = data.pointerEnter.Get();
    if (old == hit) return;
    std::vector<GameObject*> oldChain = Ancestry(old);
    std::vector<GameObject*> newChain = Ancestry(hit);
    auto in = [](const std::vector<GameObject*>& chain, GameObject* o) {
        return std::find(chain.begin(), chain.end(), o) != chain.end();
    };
    // Set before the calls, so handlers for exit and enter alike already see the new object.
    data.pointerEnter = hit;
    for (GameObject* o : oldChain) {
        if (!in(newChain, o)) Send<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it) {
        if (!in(oldChain, *it))
            Send<IPointerEnterHandler>(*it, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
}

}  // namespace engine::ui
