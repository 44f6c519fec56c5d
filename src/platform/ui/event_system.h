#pragma once
/// Pointer and navigation events for the retained UI. One `EventSystem` holds the selection and casts rays
/// over every canvas; its input module turns fingers into presses, drags and clicks. Handlers are the
/// interfaces below, implemented by components; an event goes to the first object up the hierarchy from
/// the one hit that has a handler for it. Nothing here consumes the raw input: game code still sees every
/// touch that a canvas took.

#include "platform/base/math.h"
#include "platform/scene/component.h"

#include <memory>
#include <vector>

namespace Platform {

class Canvas;
class Graphic;
class SceneObject;

/// One graphic under a point, front first.
struct RaycastResult {
    Ref<Graphic> graphic;
    Ref<SceneObject> object;
    Vector2 screenPosition{0.0f};
    /// The root canvas's sorting order and the graphic's place in its paint order.
    int sortingOrder = 0;
    int depth = 0;
};

/// Everything one pointer has done since it went down.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position{0.0f};
    Vector2 delta{0.0f};
    Vector2 pressPosition{0.0f};
    /// Seconds of unscaled time at the press.
    float pressTime = 0.0f;
    int clickCount = 0;
    RaycastResult current;
    RaycastResult pressRaycast;
    /// The object that took the press, the one that would take a drag, and the one under the pointer.
    Ref<SceneObject> pointerPress;
    Ref<SceneObject> pointerDrag;
    Ref<SceneObject> pointerEnter;
    /// Every object the pointer is inside, from the one hit up to its root.
    std::vector<Ref<SceneObject>> hovered;
    bool dragging = false;
    /// Cleared once the press turns into a drag: a click needs a release without one.
    bool eligibleForClick = false;
    /// A drag starts only past the event system's threshold; a handler may turn that off on its press.
    bool useDragThreshold = true;
    /// Set by a handler that wants no other to act on this event.
    bool used = false;
};

struct PointerEnterHandler {
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
struct PointerExitHandler {
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
struct PointerDownHandler {
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
struct PointerUpHandler {
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
struct PointerClickHandler {
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
/// Told as a press lands on something that may be dragged, before any drag: a scroll view stops gliding.
struct InitializePotentialDragHandler {
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
struct BeginDragHandler {
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
struct DragHandler {
    virtual void OnDrag(PointerEventData& data) = 0;
};
struct EndDragHandler {
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
struct ScrollHandler {
    virtual void OnScroll(PointerEventData& data, Vector2 steps) = 0;
};
struct SelectHandler {
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};
enum class MoveDirection { Left, Up, Right, Down };
/// Navigation while selected: arrows move, return submits, escape cancels.
struct NavigationHandler {
    virtual void OnMove(MoveDirection direction) {}
    virtual void OnSubmit() {}
    virtual void OnCancel() {}
};

/// Calls `function(handler)` on every active, enabled component of `object` that implements `Handler`.
/// Returns whether there was one.
template <class Handler, class Function>
bool Execute(SceneObject* object, Function&& function);
/// The first object from `object` up its ancestors that has a `Handler`, or null.
template <class Handler>
SceneObject* FindHandler(SceneObject* object);

/// One finger (or the mouse acting as one) as the input module sees it this frame.
struct PointerSample {
    int id = 0;
    Vector2 position{0.0f};
    bool pressed = false;
    bool released = false;
    /// Taken away by the system rather than lifted: it ends without a click.
    bool canceled = false;
};

class EventSystem;

/// Turns input into UI events. Subclass it to feed pointers from elsewhere, or to change what they do.
class InputModule : public Component {
    DESCRIBED(InputModule, Component)

public:
    /// The pointers this frame; the default reads the touches of the runtime's input.
    virtual std::vector<PointerSample> ReadPointers();
    /// Processes one frame: pointers, the wheel, then navigation keys.
    virtual void Process(EventSystem& system);

protected:
    void ProcessPointer(EventSystem& system, const PointerSample& sample);
    void ProcessNavigation(EventSystem& system);
    /// Sends the mouse wheel to the scroll handler under the mouse.
    void ProcessWheel(EventSystem& system);
    void Press(EventSystem& system, PointerEventData& data);
    void Move(EventSystem& system, PointerEventData& data);
    void Release(EventSystem& system, PointerEventData& data);
    void UpdateHover(PointerEventData& data, SceneObject* target);

    std::vector<PointerEventData> pointers;
};

class EventSystem final : public Component {
    DESCRIBED(EventSystem, Component)

public:
    /// The enabled event system that was enabled first, or null.
    static EventSystem* Current();

    /// How far a pointer moves, in pixels, before a press becomes a drag.
    int pixelDragThreshold = 10;
    /// Arrow keys, return and escape drive the selection.
    bool sendNavigationEvents = true;

    SceneObject* CurrentSelected() const { return selected.Get(); }
    void SetSelected(SceneObject* object);

    /// Every graphic under the screen point, front first: canvases by sorting order, then reverse paint
    /// order.
    std::vector<RaycastResult> RaycastAll(Vector2 screen) const;
    /// Whether a pointer is over a graphic that takes hits.
    bool IsPointerOverUi(Vector2 screen) const { return !RaycastAll(screen).empty(); }

    /// The module that processes events: the first enabled one on this object, else a plain one of its own.
    InputModule& Module();
    /// Runs one frame of events; the UI phase of the frame calls it.
    void Process();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<SceneObject> selected;
    std::unique_ptr<InputModule> builtIn;
};

} // namespace Platform

#include "platform/scene/scene_object.h"

namespace Platform {

template <class Handler, class Function>
bool Execute(SceneObject* object, Function&& function) {
    if (!object || object->IsDestroyed() || !object->ActiveInHierarchy()) {
        return false;
    }
    bool found = false;
    std::vector<Ref<Component>> components;
    for (const auto& component : object->Components()) {
        if (dynamic_cast<Handler*>(component.get())) {
            components.emplace_back(component.get());
        }
    }
    for (const Ref<Component>& each : components) {
        Component* component = each.Get();
        if (component && component->IsActiveAndEnabled()) {
            found = true;
            function(*dynamic_cast<Handler*>(component));
        }
    }
    return found;
}

template <class Handler>
SceneObject* FindHandler(SceneObject* object) {
    for (SceneObject* each = object; each; each = each->Parent()) {
        for (const auto& component : each->Components()) {
            if (dynamic_cast<Handler*>(component.get()) && component->IsActiveAndEnabled()) {
                return each;
            }
        }
    }
    return nullptr;
}

} // namespace Platform
