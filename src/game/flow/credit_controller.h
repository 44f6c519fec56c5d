#pragma once
/// The credits roll: plays the roll through its animator with the framework switched off, waits for a
/// tap, and leaves for the title when the credits were opened there, otherwise for `nextScene`. Three
/// helpers move, fade and fill the roll's elements on their own timers.

#include "platform/scene/component.h"
#include "platform/scene/tween.h"

#include <string>
#include <vector>

namespace Platform {
class Animator;
class CanvasGroup;
class Graphic;
class SpriteRenderer;
class UiText;
} // namespace Platform

namespace Quorrin {

class CreditController : public Platform::Component {
    DESCRIBED(CreditController, Platform::Component)

public:
    void GoNextScene();

    /// Triggers "Show" and "Close"; states "Stay" and "Close" on layer 0.
    Platform::Ref<Platform::Animator> animator;
    /// Seconds of unscaled time before "Show".
    float animationStartDelay = 1.0f;
    std::string nextScene = "Result";

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    Platform::Task<> Roll();
    bool StateIs(const char* state) const;

    Platform::CancellationToken cancelSource;
    /// The roll has left or was destroyed: the framework is on again.
    bool finished = false;
};

/// Moves its object up to where the roll stops.
class CreditCarryer : public Platform::Component {
    DESCRIBED(CreditCarryer, Platform::Component)

public:
    float delay = 5.0f;
    float duration = 10.0f;
    /// The local height at which the roll stops.
    float lastLocalPosY = 0.0f;
    Platform::Ease ease = Platform::Ease::OutSine;

protected:
    void OnFirstFrame() override;
};

/// Fades one element of the roll in (or out) after a delay.
class CreditFader : public Platform::Component {
    DESCRIBED(CreditFader, Platform::Component)

public:
    enum class ComponentType { Image, Sprite, Canvas };

    bool IsImage() const { return type == ComponentType::Image; }
    bool IsSprite() const { return type == ComponentType::Sprite; }
    bool IsCanvas() const { return type == ComponentType::Canvas; }
    static Platform::Color ChangeAlpha(Platform::Color color, float alpha);

    Platform::Ref<Platform::Graphic> image;
    Platform::Ref<Platform::SpriteRenderer> spriteRr;
    Platform::Ref<Platform::CanvasGroup> canvasGr;
    float delay = 5.0f;
    float duration = 3.0f;
    float startAlpha = 0.0f;
    float targetAlpha = 1.0f;
    Platform::Ease ease = Platform::Ease::OutSine;
    ComponentType type = ComponentType::Image;

protected:
    void OnFirstFrame() override;
};

/// Fills its text from translation lines in the current language, joined by "/", and fills it again
/// whenever the language changes.
class CreditText : public Platform::Component {
    DESCRIBED(CreditText, Platform::Component)

public:
    std::vector<int> textIDs;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;

private:
    void Fill(int language);

    Platform::Ref<Platform::UiText> text;
};

} // namespace Quorrin
