#pragma once
/// Small signs in the world that show VK figures: a marker that appears once the counter has reached the
/// full score, a sign that shows how many points something needs, a count of the points reached and a
/// needle that points at it on a painted meter.

#include "platform/scene/component.h"
#include "platform/scene/tween.h"

#include <memory>
#include <string>

namespace Platform {
class UiText;
}

namespace Tovel {
struct GVar;
class Variables;
enum class GameState : int;
} // namespace Tovel

namespace Quorrin {

/// Visible exactly while the VK counter is at or above `max_vk`; it looks again at every state the game
/// enters, and hides by deactivating its own object, which keeps it listening.
class VKMaxUI : public Platform::Component {
    DESCRIBED(VKMaxUI, Platform::Component)

public:
    /// The state is not looked at: any entered state refreshes the marker.
    void OnGameStatusChange(Tovel::GameState state);

    int max_vk = 17;

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;
};

/// A sign that reads "VK" and the number of points that something requires, from a constant variables
/// component, once, on its first frame.
class ProhibitionIcon : public Platform::Component {
    DESCRIBED(ProhibitionIcon, Platform::Component)

public:
    /// Fades the text out over `durationMilliseconds`; scene animations and controls call it.
    void FadeOutText(int durationMilliseconds);

    int vkProhibitVarID = 0;
    Platform::Ref<Tovel::Variables> constantVariable;
    Platform::Ref<Platform::UiText> vkCountText;

protected:
    void OnFirstFrame() override;
};

/// A text that reads the VK counter's value, so that a goal beside it reads as how far the player has come:
/// "0 /" before "VK6" at a new game. It follows each change of the counter, with the needle beside it, and
/// looks again at every state the game enters, which covers a save's values put in place.
class VKCountText : public Platform::Component {
    DESCRIBED(VKCountText, Platform::Component)

public:
    /// The state is not looked at: any entered state refreshes the text.
    void OnGameStatusChange(Tovel::GameState state);
    void OnVariableChange(const std::shared_ptr<Tovel::GVar>& variable);
    /// Fades the text out over `durationMilliseconds`, with the goal beside it once it is reached.
    void FadeOutText(int durationMilliseconds);

    Platform::Ref<Platform::UiText> text;
    /// What the text reads, with "{0}" standing for the counter's value.
    std::string format = "{0}";

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;
};

/// A needle that points at the VK counter's value on a painted meter: straight at `emptyAngle` for 0, at
/// `fullAngle` from `max_vk` on, evenly between. It turns to each new value over `turnSeconds`, as the
/// narration says it moves; the value at its first frame or after a state is entered, such as a save's,
/// it takes at once.
class VKMeterNeedle : public Platform::Component {
    DESCRIBED(VKMeterNeedle, Platform::Component)

public:
    void OnGameStatusChange(Tovel::GameState state);
    void OnVariableChange(const std::shared_ptr<Tovel::GVar>& variable);

    /// The needle's turn about the view's axis at that value of the counter, in degrees.
    float AngleAt(int counter) const;

    int max_vk = 6;
    /// Degrees about the view's axis, counter-clockwise on the screen, of the needle as drawn.
    float emptyAngle = 90.0f;
    float fullAngle = -90.0f;
    float turnSeconds = 0.8f;

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void PointAt(int counter, bool turning);

    int shownCounter = -1;
    Platform::Tween turn;
};

} // namespace Quorrin
