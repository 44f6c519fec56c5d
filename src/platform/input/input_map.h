#pragma once
/// Named buttons and axes, as the game's authored input map defines them. Gameplay code asks for
/// "InteractionA" or "Horizontal" and never for a key, so the map can change without touching code.
/// Values are worked out once, when the frame begins, and hold still for the rest of it.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class InputState;
template <class T>
class Type;

enum class MouseAxis { None, X, Y, Wheel };

/// One authored entry. Several entries may share a name: the button is held when any of them is, and the
/// axis reads whichever entry is furthest from 0.
struct InputAxis {
    static void Describe(Type<InputAxis>& type);

    std::string name;
    /// Key names, as `InputState` knows them; empty for none.
    std::string positiveKey;
    std::string negativeKey;
    /// 0 left, 1 right, 2 middle; -1 for none. It counts as the positive button.
    int mouseButton = -1;
    /// With an axis, the value is the mouse's movement this frame (pixels, or wheel steps) times
    /// `sensitivity`, with no smoothing.
    MouseAxis mouseAxis = MouseAxis::None;
    /// How fast a key-driven value moves towards ±1, in units a second.
    float sensitivity = 3.0f;
    /// How fast a key-driven value falls back to 0 once the keys are let go, in units a second.
    float gravity = 3.0f;
    /// Values nearer to 0 than this read as 0.
    float deadZone = 0.001f;
};

class InputMap {
public:
    InputMap() = default;
    explicit InputMap(std::vector<InputAxis> entries);

    /// Replaces the entries; smoothed values start again from 0.
    void SetEntries(std::vector<InputAxis> entries);
    const std::vector<InputAxis>& Entries() const { return entries; }

    /// Whether any entry has this name. Everything below reads false or 0 for an undefined name, so a
    /// caller that must report a missing entry asks this first.
    bool IsDefined(std::string_view name) const;
    bool GetButton(std::string_view name) const;
    /// Pressed in this frame. A press and release inside one frame still reads as down here, then up.
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    /// Smoothed, -1..1 for keys.
    float GetAxis(std::string_view name) const;
    /// Unsmoothed: -1, 0 or 1 for keys.
    float GetAxisRaw(std::string_view name) const;

    /// Works out the frame's values from the state's keys and mouse; `InputState::BeginFrame` calls it.
    void Update(const InputState& state, float deltaTime);

private:
    struct Named {
        bool held = false;
        bool wasHeld = false;
        float value = 0.0f;
        float raw = 0.0f;
    };
    const Named* Find(std::string_view name) const;
    void Index();

    std::vector<InputAxis> entries;
    /// Each entry's smoothed value, carried from frame to frame.
    std::vector<float> smoothed;
    std::map<std::string, Named, std::less<>> named;
};

} // namespace Platform
