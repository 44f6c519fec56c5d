#pragma once
/// An on-screen prompt of up to four arrows. While it shows, the player's directional input or a tap on
/// an arrow runs that arrow's action list; the prompt fades in, and the chosen arrow grows as it fades out.

#include "actions/action_list_kinds.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"

namespace Platform {
class TextureAsset;
}

namespace Tovel {

class Cutscene;
class ActionListAsset;

enum class ArrowPromptType : int { KeyOnly, ClickOnly, KeyAndClick };
enum class Tovel_Direction : int { None, Up, Down, Left, Right };

/// One arrow of a prompt.
struct Arrow {
    static void Describe(Platform::Type<Arrow>& type);

    /// Runs the arrow's list for the prompt's source, when it has one.
    void Run(ActionListSource source);
    void Draw();

    bool isPresent = false;
    Platform::Ref<Cutscene> linkedCutscene;
    Platform::Ref<ActionListAsset> linkedActionList;
    Platform::Ref<Platform::TextureAsset> texture;
    /// Where it was last laid out, in pixels from the top left.
    Platform::Rect rect;
};

class ArrowPrompt : public Platform::Component {
    DESCRIBED(ArrowPrompt, Platform::Component)

public:
    /// Shows the prompt and makes it the input's active one; nothing when no arrow is present.
    void TurnOn();
    void TurnOff();
    /// No longer the active prompt and no longer choosable.
    void Disable();
    void DoUp() { Choose(upArrow, Tovel_Direction::Up); }
    void DoDown() { Choose(downArrow, Tovel_Direction::Down); }
    void DoLeft() { Choose(leftArrow, Tovel_Direction::Left); }
    void DoRight() { Choose(rightArrow, Tovel_Direction::Right); }
    /// Chooses the first present arrow, in the order up, down, left, right, whose rectangle holds the
    /// point (pixels from the top left).
    void ClickAt(Platform::Vector2 point);
    void DrawArrows();

    Platform::Rect GetUpRect(float size) const;
    Platform::Rect GetDownRect(float size) const;
    Platform::Rect GetLeftRect(float size) const;
    Platform::Rect GetRightRect(float size) const;
    float LargeSize() const { return 2.0f * arrowSize * scaleFactor; }
    float SmallSize() const { return arrowSize * scaleFactor; }
    bool IsOn() const { return isOn; }
    float Alpha() const { return alpha; }
    float ArrowSize() const { return arrowSize; }

    ActionListSource source = ActionListSource::InScene;
    ArrowPromptType arrowPromptType = ArrowPromptType::KeyAndClick;
    Arrow upArrow;
    Arrow downArrow;
    Arrow leftArrow;
    Arrow rightArrow;
    bool disableHotspots = true;
    float positionFactor = 1.0f;
    float scaleFactor = 1.0f;

protected:
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnDisable() override;

private:
    void Choose(Arrow& arrow, Tovel_Direction direction);
    bool AnyPresent() const;
    Platform::Rect Layout(float centreX, float centreY, float width, float height) const;
    Platform::Task<> FadeIn();
    Platform::Task<> FadeOut();

    bool isOn = false;
    Tovel_Direction directionToAnimate = Tovel_Direction::None;
    float alpha = 0.0f;
    float arrowSize = 0.05f;
    Platform::RoutineHandle fadeIn;
};

} // namespace Tovel
