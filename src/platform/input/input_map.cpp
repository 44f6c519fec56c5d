/*
 * Folds keys, mouse buttons and mouse movement into one slot per name. `Update` does all the work,
 * and the getters only read what it stored. `entries` and `smoothed` run side by side by index,
 * and `named` holds a slot for each name in `entries`, so `SetEntries` rebuilds all three
 * together.
 */
#include "platform/input/input_map.h"

#include "platform/base/math.h"
#include "platform/input/input_state.h"

#include <cmath>
#include <utility>

namespace Platform {
namespace {

float Movement(const InputState& state, MouseAxis axis) {
    switch (axis) {
    case MouseAxis::X:
        return state.MouseDelta().x;
    case MouseAxis::Y:
        return state.MouseDelta().y;
    case MouseAxis::Wheel:
        return state.Wheel().y;
    case MouseAxis::None:
        break;
    }
    return 0.0f;
}

// Both keys held cancel out to 0, the same as neither.
float KeyDirection(const InputState& state, const InputAxis& entry) {
    float direction = 0.0f;
    if (!entry.positiveKey.empty() && state.GetKey(entry.positiveKey)) {
        direction += 1.0f;
    }
    if (!entry.negativeKey.empty() && state.GetKey(entry.negativeKey)) {
        direction -= 1.0f;
    }
    return direction;
}

// Cuts without rescaling: with a dead zone of 0.2, 0.19 reads 0 and 0.2 stays 0.2.
float DeadZoned(float value, float deadZone) {
    return std::fabs(value) < deadZone ? 0.0f : value;
}

// On a tie the first argument wins, so of two entries at 1 and -1 the earlier one in the map
// decides.
float Furthest(float a, float b) {
    return std::fabs(b) > std::fabs(a) ? b : a;
}

} // namespace

InputMap::InputMap(std::vector<InputAxis> entries) {
    SetEntries(std::move(entries));
}

void InputMap::SetEntries(std::vector<InputAxis> newEntries) {
    entries = std::move(newEntries);
    smoothed.assign(entries.size(), 0.0f);
    Index();
}

// Entries that share a name get one slot. Clearing also forgets what was held, so a button held
// while the map is replaced reads as pressed again at the next `Update`.
void InputMap::Index() {
    named.clear();
    for (const InputAxis& entry : entries) {
        named.try_emplace(entry.name);
    }
}

const InputMap::Named* InputMap::Find(std::string_view name) const {
    auto found = named.find(name);
    return found == named.end() ? nullptr : &found->second;
}

bool InputMap::IsDefined(std::string_view name) const {
    return Find(name) != nullptr;
}

bool InputMap::GetButton(std::string_view name) const {
    const Named* value = Find(name);
    return value && value->held;
}

bool InputMap::GetButtonDown(std::string_view name) const {
    const Named* value = Find(name);
    return value && value->held && !value->wasHeld;
}

bool InputMap::GetButtonUp(std::string_view name) const {
    const Named* value = Find(name);
    return value && !value->held && value->wasHeld;
}

float InputMap::GetAxis(std::string_view name) const {
    const Named* value = Find(name);
    return value ? value->value : 0.0f;
}

float InputMap::GetAxisRaw(std::string_view name) const {
    const Named* value = Find(name);
    return value ? value->raw : 0.0f;
}

void InputMap::Update(const InputState& state, float deltaTime) {
    // All slots are reset before any entry is read, because several entries may add to the same
    // slot.
    for (auto& [name, value] : named) {
        value.wasHeld = value.held;
        value.held = false;
        value.value = 0.0f;
        value.raw = 0.0f;
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        const InputAxis& entry = entries[i];
        // The result is used unchecked: `Index` must have run for exactly these entries.
        Named& value = named.find(entry.name)->second;
        bool positive = !entry.positiveKey.empty() && state.GetKey(entry.positiveKey);
        bool clicked = entry.mouseButton >= 0 && state.GetMouseButton(entry.mouseButton);
        value.held = value.held || positive || clicked;

        float raw = 0.0f;
        if (entry.mouseAxis != MouseAxis::None) {
            // Movement is already a per-frame amount, so `deltaTime` plays no part here.
            raw = DeadZoned(Movement(state, entry.mouseAxis) * entry.sensitivity, entry.deadZone);
            smoothed[i] = raw;
        } else {
            raw = KeyDirection(state, entry);
            // With sensitivity 3 and a frame of 0.1 s, a pressed key takes the value from 0 to
            // 0.3. Gravity applies whenever the direction is 0, also when both keys are held.
            float speed = raw != 0.0f ? entry.sensitivity : entry.gravity;
            smoothed[i] = Math::MoveTowards(smoothed[i], raw, speed * deltaTime);
        }
        value.raw = Furthest(value.raw, raw);
        // The dead zone shapes only the reading. Were it applied to `smoothed`, steps smaller than
        // the dead zone would be wiped each frame and the value would never leave 0.
        value.value = Furthest(value.value, DeadZoned(smoothed[i], entry.deadZone));
    }
}

} // namespace Platform
