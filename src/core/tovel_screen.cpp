#include "core/tovel_screen.h"

#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "platform/scene/runtime.h"

namespace Tovel {

namespace {

struct ScreenState {
    Platform::Vector2 size{1280.0f, 720.0f};
    Platform::Rect safeArea{0.0f, 0.0f, 1280.0f, 720.0f};
};

Platform::PerRuntime<ScreenState> state;

} // namespace

Platform::Vector2 TovelScreen::Size() {
    return state->size;
}

Platform::Rect TovelScreen::safeArea() {
    SettingsManager* settings = KickStarter::settingsManager();
    if (settings && !settings->relyOnSafeArea) {
        return {0.0f, 0.0f, state->size.x, state->size.y};
    }
    return state->safeArea;
}

void TovelScreen::Set(Platform::Vector2 size, Platform::Rect deviceSafeArea) {
    state->size = size;
    state->safeArea = deviceSafeArea;
}

} // namespace Tovel
