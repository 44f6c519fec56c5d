#pragma once
/// The camera that renders the game: it follows one game camera at a time, with transitions, fades, shakes
/// and aspect borders.

#include "platform/scene/component.h"

namespace Tovel {

struct PlayerData;

class MainCamera : public Platform::Component {
    DESCRIBED(MainCamera, Platform::Component)

public:
    /// Frames left of the black cover shown while a scene initialises.
    int overlayFrames = 0;
    void OnInitGameEngine(bool useOwnCamera);
    void LoadData(const PlayerData& record, bool snapCamera);
    bool IsShowingForcedOverlay() const;
    void _LateUpdate();
    void DrawCameraFade();
    void DrawBorders();
    void FadeOutAtOnce();
    void TakeOverlayScreenshot();
    void ForceOverlayForFrames(int frames);
};

} // namespace Tovel
