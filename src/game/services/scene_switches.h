#pragma once
/// Per-scene changes to project-wide settings: how speech moves on, and how a tap that misses the
/// walkable area looks for a point to walk to.

#include "platform/scene/component.h"

namespace Tovel {
enum class NavMeshSearchDirection : int;
}

namespace Quorrin {

/// Switches, for one scene, whether speech moves on by itself and whether a tap while text scrolls
/// completes it. The project's values come back when the scene goes.
class SceneSpeechSetting : public Platform::Component {
    DESCRIBED(SceneSpeechSetting, Platform::Component)

public:
    /// With it on, speech moves on by itself.
    void SetAutoScroll(bool enable);
    /// With it on, a tap while text scrolls shows the full text; otherwise it does nothing.
    void SetScrollSkip(bool enable);

    bool scrollSkipEnable = true;
    bool autoScroll = false;

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;
};

/// Sets the scene's search for a walkable point. It stays after the scene; the next scene's sets its own.
class SceneMovementSettings : public Platform::Component {
    DESCRIBED(SceneMovementSettings, Platform::Component)

public:
    SceneMovementSettings();

    Tovel::NavMeshSearchDirection _navMeshSearchType;

protected:
    void OnFirstFrame() override;
};

} // namespace Quorrin
