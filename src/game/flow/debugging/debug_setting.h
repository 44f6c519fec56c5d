#pragma once
/// The debug switch and the two small controls that depend on it: the in-game button that opens the
/// debug menu when held, and the title's debug canvas, which removes itself in release builds.

#include "game/services/singleton_component.h"
#include "platform/ui/event_system.h"

namespace Quorrin::Debugging {

/// Decides whether the debug menu is reachable at all; it survives scene loads.
class DebugSetting : public SingletonComponent<DebugSetting> {
    DESCRIBED(DebugSetting, SingletonComponent<DebugSetting>)

public:
    bool IsDebugBuild() const { return isDebugBuild; }

    bool isDebugBuild = false;

protected:
    bool KeepAcrossSceneLoads() const override { return true; }
    void OnFirstFrame() override;
};

/// Opens "DebugMenu" once it has been held for a second. A press on its object starts the count and the
/// release stops it; its object needs a graphic for the press to land on.
class DebugButton : public Platform::Component,
                    public Platform::PointerDownHandler,
                    public Platform::PointerUpHandler {
    DESCRIBED(DebugButton, Platform::Component)

public:
    static constexpr float HoldSeconds = 1.0f;

    void StartPress();
    void EndPress();

    void OnPointerDown(Platform::PointerEventData& data) override;
    void OnPointerUp(Platform::PointerEventData& data) override;

private:
    Platform::Task<> PressCountDownRoutine();

    Platform::RoutineHandle runningRoutine;
};

/// Removes its own object unless the debug switch says this is a debug build.
class TitleDebugCanvas : public Platform::Component {
    DESCRIBED(TitleDebugCanvas, Platform::Component)

protected:
    void OnFirstFrame() override;
};

} // namespace Quorrin::Debugging
