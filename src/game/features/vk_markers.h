#pragma once
/// Small signs in the world that show VK figures: a marker that appears once the counter has reached the
/// full score, a sign that shows how many points something needs, and a count of the points reached.

#include "platform/scene/component.h"

#include <string>

namespace Platform {
class UiText;
}

namespace Tovel {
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
/// "0 /" before "VK6" at a new game. It looks again at every state the game enters, as only action lists
/// move the counter.
class VKCountText : public Platform::Component {
    DESCRIBED(VKCountText, Platform::Component)

public:
    /// The state is not looked at: any entered state refreshes the text.
    void OnGameStatusChange(Tovel::GameState state);
    /// Fades the text out over `durationMilliseconds`, with the goal beside it once it is reached.
    void FadeOutText(int durationMilliseconds);

    Platform::Ref<Platform::UiText> text;
    /// What the text reads, with "{0}" standing for the counter's value.
    std::string format = "{0}";

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;
};

} // namespace Quorrin
