#pragma once
/// Two small signs in the world that show VK figures: a marker that appears once the counter has reached
/// the full score, and a sign that shows how many points something needs.

#include "platform/scene/component.h"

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

} // namespace Quorrin
