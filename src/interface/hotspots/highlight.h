#pragma once
/// Brightens a hotspot's renderers while it is selected, flashed or pulsed. `highlight` runs from 1 at
/// rest up to the curve's value at 1 (2 by default) and back.

#include "data/runtime_inventory.h"
#include "platform/base/curve.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/ui/callback_list.h"

#include <vector>

namespace Platform {
class SpriteRenderer;
}

namespace Tovel {

// HighlightState is shared with the inventory.

class Highlight : public Platform::Component {
    DESCRIBED(Highlight, Platform::Component)

public:
    void HighlightOn();
    void HighlightOff();
    void HighlightOnInstant();
    void HighlightOffInstant();
    void Flash();
    void Pulse();
    void CancelFlash();
    /// The floor that `highlight` rests at: the curve's first value.
    float MinHighlight() const;
    void SetMinHighlight(float value) { minHighlight = value; }
    float GetFlashTime() const { return 2.0f * fadeTime; }
    float GetHighlightIntensity() const { return highlight - 1.0f; }
    float GetHighlightAlpha() const { return highlight - 1.0f; }
    HighlightState GetState() const { return highlightState; }
    int Direction() const { return direction; }
    /// One frame of the rise, hold or fall.
    void _Update();

    bool highlightWhenSelected = true;
    bool brightenMaterials = true;
    bool affectChildren = true;
    /// Seconds for a full rise or fall.
    float fadeTime = 0.3f;
    float flashHoldTime = 0.0f;
    Platform::AnimationCurve highlightCurve = Platform::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 2.0f);
    bool callEvents = false;
    /// Called with `callEvents` as the highlight starts to rise and to fall.
    Platform::CallbackList<> onHighlightOn;
    Platform::CallbackList<> onHighlightOff;
    float highlight = 1.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// The sprites brightened, with the colours they had before, gathered on first use.
    void GatherRenderers();
    void ApplyBrightness();
    float Curve(float t) const;
    float Top() const;

    int direction = 0;
    float currentTimer = 0.0f;
    HighlightState highlightState = HighlightState::None;
    float minHighlight = 1.0f;
    bool renderersGathered = false;
    std::vector<Platform::Ref<Platform::SpriteRenderer>> renderers;
    std::vector<Platform::Color> originalColors;
};

} // namespace Tovel
