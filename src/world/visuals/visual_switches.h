#pragma once
/// Small switches on how an object shows: `Invisible` hides renderers when created, `LightSwitch` turns a
/// light on and off, and `AlignToCamera` turns (and may place and scale) an object to face a game camera.

#include "platform/base/math.h"
#include "platform/scene/component.h"

namespace Tovel {

class _Camera;

enum class ChildrenToAffect : int { None, OnlyActive, All };
enum class AlignType : int { YAxisOnly, CopyFullRotation };

class Invisible : public Platform::Component {
    DESCRIBED(Invisible, Platform::Component)

public:
    bool affectOwnObject = true;
    ChildrenToAffect childrenToAffect = ChildrenToAffect::None;

protected:
    void OnCreate() override;
};

class LightSwitch : public Platform::Component {
    DESCRIBED(LightSwitch, Platform::Component)

public:
    bool enableOnStart = false;

    void TurnOn() { Switch(true); }
    void TurnOff() { Switch(false); }
    void Switch(bool turnOn);

protected:
    void OnCreate() override { Switch(enableOnStart); }
};

class AlignToCamera : public Platform::Component {
    DESCRIBED(AlignToCamera, Platform::Component)

public:
    Platform::Ref<_Camera> cameraToAlignTo;
    bool lockDistance = true;
    float distanceToCamera = 0.0f;
    bool lockScale = false;
    Platform::Vector2 scaleFactor{0.0f};
    AlignType alignType = AlignType::YAxisOnly;

    void Align();
    /// The scale factor from the current scale and distance, once.
    void CalculateScale();

protected:
    void OnCreate() override { Align(); }
};

} // namespace Tovel
