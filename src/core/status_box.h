#pragma once
/// The framework's debug view: a movable window that lists the game state, the options, the scenes, the
/// player, the camera, the input and the running action lists. It shows only when the settings ask for it in
/// builds too, and each service writes its own lines into it with its `DrawStatus`.

namespace Tovel {

class StatusBox {
public:
    /// Draws the window from the immediate-mode pass, where it keeps its dragged place for the run.
    static void DrawDebugWindow();
};

} // namespace Tovel
