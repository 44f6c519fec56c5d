#include "platform/ui/event_system.h"

#include "platform/input/input_service.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_service.h"

#include <algorithm>

namespace Platform {

void InputModule::Describe(Type<InputModule>&) {}
DEFINE_TYPE(InputModule)

void EventSystem::Describe(Type<EventSystem>& type) {
    FIELDS(type, pixelDragThreshold, sendNavigationEvents);
}
DEFINE_TYPE(EventSystem)

namespace {

/// Whether every mask above the graphic lets the point through.
bool InsideMasks(const Graphic& graphic, Vector2 screen, const CameraView* camera) {
    for (SceneObject* each = graphic.OwnerPointer(); each; each = each->Parent()) {
        const auto* mask = each->GetComponent<Mask>();
        const auto* rect = each->GetComponent<RectTransform>();
        if (mask && mask->Enabled() && rect && !rect->ContainsScreenPoint(screen, camera)) {
            return false;
        }
    }
    return true;
}

std::vector<SceneObject*> ChainFrom(SceneObject* object) {
    std::vector<SceneObject*> chain;
    for (SceneObject* each = object; each; each = each->Parent()) {
        chain.push_back(each);
    }
    return chain;
}

bool Holds(const std::vector<Ref<SceneObject>>& list, const SceneObject* object) {
    return std::any_of(list.begin(), list.end(),
                       [object](const Ref<SceneObject>& each) { return each.Get() == object; });
}

} // namespace

EventSystem* EventSystem::Current() {
    UiService* service = UiService::Find();
    return service ? service->eventSystems.Find([](EventSystem&) { return true; }) : nullptr;
}

void EventSystem::OnEnable() {
    UiService::Get().eventSystems.Add(this);
}

void EventSystem::OnDisable() {
    if (UiService* service = UiService::Find()) {
        service->eventSystems.Remove(this);
    }
}

void EventSystem::SetSelected(SceneObject* object) {
    if (selected.Get() == object) {
        return;
    }
    SceneObject* previous = selected.Get();
    selected = object;
    Execute<SelectHandler>(previous, [](SelectHandler& handler) { handler.OnDeselect(); });
    Execute<SelectHandler>(object, [](SelectHandler& handler) { handler.OnSelect(); });
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) const {
    std::vector<RaycastResult> results;
    std::vector<Canvas*> canvases = UiService::Get().PaintOrder();
    // Overlay canvases paint after every camera, whatever their sorting order, so they are hit first.
    std::stable_partition(canvases.begin(), canvases.end(),
                          [](const Canvas* canvas) { return !canvas->DrawsAsOverlay(); });
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        std::optional<CameraView> view = (*canvas)->EventCamera();
        const CameraView* camera = view ? &*view : nullptr;
        std::vector<Graphic*> graphics = (*canvas)->Owner().GetComponentsInChildren<Graphic>();
        for (size_t i = graphics.size(); i > 0; --i) {
            Graphic& graphic = *graphics[i - 1];
            const RectTransform* rect = graphic.GetRectTransform();
            if (!graphic.raycastTarget || !graphic.IsActiveAndEnabled() || !rect) {
                continue;
            }
            Vector2 local;
            if (!rect->ScreenPointToLocal(screen, camera, local) || !graphic.HitsLocal(local)) {
                continue;
            }
            if (!InsideMasks(graphic, screen, camera) || !GroupStateOf(graphic).blocksRaycasts) {
                continue;
            }
            RaycastResult result;
            result.graphic = &graphic;
            result.object = &graphic.Owner();
            result.screenPosition = screen;
            result.sortingOrder = (*canvas)->sortingOrder;
            result.depth = static_cast<int>(i - 1);
            results.push_back(result);
        }
    }
    return results;
}

InputModule& EventSystem::Module() {
    for (InputModule* module : Owner().GetComponents<InputModule>()) {
        if (module->Enabled()) {
            return *module;
        }
    }
    if (!builtIn) {
        builtIn = std::make_unique<InputModule>();
    }
    return *builtIn;
}

void EventSystem::Process() {
    Module().Process(*this);
}

std::vector<PointerSample> InputModule::ReadPointers() {
    std::vector<PointerSample> samples;
    InputState* input = InputService::Current();
    if (!input) {
        return samples;
    }
    for (const Touch& touch : input->Touches()) {
        PointerSample sample;
        sample.id = touch.id;
        sample.position = touch.position;
        sample.pressed = touch.phase == TouchPhase::Began;
        sample.released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        sample.canceled = touch.phase == TouchPhase::Canceled;
        samples.push_back(sample);
    }
    return samples;
}

void InputModule::Process(EventSystem& system) {
    std::vector<PointerSample> samples = ReadPointers();
    // A pointer that vanished without being lifted ends where it was last seen, without a click.
    for (const PointerEventData& data : std::vector<PointerEventData>(pointers)) {
        bool seen = std::any_of(samples.begin(), samples.end(),
                                [&data](const PointerSample& sample) { return sample.id == data.pointerId; });
        if (!seen) {
            samples.push_back(
                {.id = data.pointerId, .position = data.position, .released = true, .canceled = true});
        }
    }
    for (const PointerSample& sample : samples) {
        ProcessPointer(system, sample);
    }
    ProcessWheel(system);
    if (system.sendNavigationEvents) {
        ProcessNavigation(system);
    }
}

void InputModule::ProcessPointer(EventSystem& system, const PointerSample& sample) {
    auto found = std::find_if(pointers.begin(), pointers.end(), [&sample](const PointerEventData& data) {
        return data.pointerId == sample.id;
    });
    if (found == pointers.end()) {
        if (!sample.pressed) {
            return;
        }
        PointerEventData fresh;
        fresh.pointerId = sample.id;
        fresh.position = sample.position;
        pointers.push_back(fresh);
        found = pointers.end() - 1;
    }
    // Handlers may start or end other pointers' events; work on a copy and write it back by id.
    PointerEventData data = *found;
    data.delta = sample.position - data.position;
    data.position = sample.position;
    std::vector<RaycastResult> hits = system.RaycastAll(sample.position);
    data.current = hits.empty() ? RaycastResult{} : hits.front();
    if (sample.pressed) {
        UpdateHover(data, data.current.object.Get());
        Press(system, data);
    } else {
        UpdateHover(data, data.current.object.Get());
        Move(system, data);
    }
    if (sample.released) {
        if (sample.canceled) {
            data.eligibleForClick = false;
        }
        Release(system, data);
        UpdateHover(data, nullptr);
    }
    auto slot = std::find_if(pointers.begin(), pointers.end(),
                             [&sample](const PointerEventData& each) { return each.pointerId == sample.id; });
    if (slot == pointers.end()) {
        return;
    }
    if (sample.released) {
        pointers.erase(slot);
    } else {
        *slot = std::move(data);
    }
}

void InputModule::UpdateHover(PointerEventData& data, SceneObject* target) {
    std::vector<SceneObject*> chain = ChainFrom(target);
    std::vector<Ref<SceneObject>> previous = data.hovered;
    data.hovered.clear();
    for (SceneObject* each : chain) {
        data.hovered.emplace_back(each);
    }
    data.pointerEnter = target;
    for (const Ref<SceneObject>& old : previous) {
        if (SceneObject* object = old.Get(); object && !Holds(data.hovered, object)) {
            Execute<PointerExitHandler>(
                object, [&data](PointerExitHandler& handler) { handler.OnPointerExit(data); });
        }
    }
    for (SceneObject* each : chain) {
        if (!Holds(previous, each)) {
            Execute<PointerEnterHandler>(
                each, [&data](PointerEnterHandler& handler) { handler.OnPointerEnter(data); });
        }
    }
}

void InputModule::Press(EventSystem& system, PointerEventData& data) {
    data.delta = {0.0f, 0.0f};
    data.pressPosition = data.position;
    data.pressRaycast = data.current;
    data.eligibleForClick = true;
    data.dragging = false;
    data.useDragThreshold = true;
    data.used = false;
    SceneObject* hit = data.current.object.Get();
    system.SetSelected(FindHandler<SelectHandler>(hit));
    SceneObject* press = FindHandler<PointerDownHandler>(hit);
    if (press) {
        Execute<PointerDownHandler>(press,
                                    [&data](PointerDownHandler& handler) { handler.OnPointerDown(data); });
    } else {
        press = FindHandler<PointerClickHandler>(hit);
    }
    data.pointerPress = press;
    data.pressTime = static_cast<float>(Runtime::Current().time.unscaledTime);
    SceneObject* drag = FindHandler<DragHandler>(hit);
    data.pointerDrag = drag;
    Execute<InitializePotentialDragHandler>(
        drag, [&data](InitializePotentialDragHandler& handler) { handler.OnInitializePotentialDrag(data); });
}

void InputModule::Move(EventSystem& system, PointerEventData& data) {
    SceneObject* drag = data.pointerDrag.Get();
    if (drag && !data.dragging) {
        float moved = glm::length(data.position - data.pressPosition);
        if (!data.useDragThreshold || moved >= static_cast<float>(system.pixelDragThreshold)) {
            Execute<BeginDragHandler>(drag,
                                      [&data](BeginDragHandler& handler) { handler.OnBeginDrag(data); });
            data.dragging = true;
            // A press that becomes someone else's drag is let go, so the button under it does not click.
            if (data.pointerPress.Get() != drag) {
                Execute<PointerUpHandler>(data.pointerPress.Get(),
                                          [&data](PointerUpHandler& handler) { handler.OnPointerUp(data); });
                data.eligibleForClick = false;
                data.pointerPress = nullptr;
            }
        }
    }
    if (data.dragging && data.pointerDrag) {
        Execute<DragHandler>(data.pointerDrag.Get(), [&data](DragHandler& handler) { handler.OnDrag(data); });
    }
}

void InputModule::Release(EventSystem&, PointerEventData& data) {
    SceneObject* press = data.pointerPress.Get();
    Execute<PointerUpHandler>(press, [&data](PointerUpHandler& handler) { handler.OnPointerUp(data); });
    SceneObject* click = FindHandler<PointerClickHandler>(data.current.object.Get());
    if (press && press == click && data.eligibleForClick) {
        ++data.clickCount;
        Execute<PointerClickHandler>(press,
                                     [&data](PointerClickHandler& handler) { handler.OnPointerClick(data); });
    }
    if (data.dragging) {
        Execute<EndDragHandler>(data.pointerDrag.Get(),
                                [&data](EndDragHandler& handler) { handler.OnEndDrag(data); });
    }
    data.pointerPress = nullptr;
    data.pointerDrag = nullptr;
    data.dragging = false;
}

void InputModule::ProcessWheel(EventSystem& system) {
    InputState* input = InputService::Current();
    if (!input || input->Wheel() == Vector2{0.0f}) {
        return;
    }
    PointerEventData data;
    data.pointerId = -1;
    data.position = input->MousePosition();
    std::vector<RaycastResult> hits = system.RaycastAll(data.position);
    data.current = hits.empty() ? RaycastResult{} : hits.front();
    Vector2 steps = input->Wheel();
    Execute<ScrollHandler>(FindHandler<ScrollHandler>(data.current.object.Get()),
                           [&](ScrollHandler& handler) { handler.OnScroll(data, steps); });
}

void InputModule::ProcessNavigation(EventSystem& system) {
    InputState* input = InputService::Current();
    SceneObject* selected = system.CurrentSelected();
    if (!input || !selected) {
        return;
    }
    struct Arrow {
        const char* key;
        MoveDirection direction;
    };
    static constexpr Arrow arrows[] = {{"left", MoveDirection::Left},
                                       {"up", MoveDirection::Up},
                                       {"right", MoveDirection::Right},
                                       {"down", MoveDirection::Down}};
    for (const Arrow& arrow : arrows) {
        if (input->GetKeyDown(arrow.key)) {
            Execute<NavigationHandler>(
                selected, [&arrow](NavigationHandler& handler) { handler.OnMove(arrow.direction); });
            return;
        }
    }
    if (input->GetKeyDown("return")) {
        Execute<NavigationHandler>(selected, [](NavigationHandler& handler) { handler.OnSubmit(); });
    } else if (input->GetKeyDown("escape")) {
        Execute<NavigationHandler>(selected, [](NavigationHandler& handler) { handler.OnCancel(); });
    }
}

} // namespace Platform
