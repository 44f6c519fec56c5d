#include "core/tovel_screen.h"

#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "platform/device/device_service.h"
#include "platform/render/render_service.h"
#include "platform/scene/runtime.h"

namespace Tovel {

namespace {

struct ScreenState {
    bool handedIn = false;
    Platform::Vector2 size{0.0f};
    Platform::Rect safeArea;
};

Platform::PerRuntime<ScreenState> state;

} // namespace

Platform::Vector2 TovelScreen::Size() {
    if (state->handedIn) {
        return state->size;
    }
    // Until the loop hands the device's view in, the whole of what the renderer draws to.
    Platform::RenderService* service = Platform::RenderService::Find();
    return Platform::Vector2(service ? service->ScreenSize() : Platform::RenderService::defaultScreenSize);
}

Platform::Rect TovelScreen::safeArea() {
    Platform::Vector2 size = Size();
    SettingsManager* settings = KickStarter::settingsManager();
    // Without settings that rely on it, the game has the whole screen.
    if (!settings || !settings->relyOnSafeArea) {
        return {0.0f, 0.0f, size.x, size.y};
    }
    if (state->handedIn) {
        return state->safeArea;
    }
    if (Platform::SafeArea* device = Platform::DeviceService::Current().safeArea) {
        return device->Area();
    }
    return {0.0f, 0.0f, size.x, size.y};
}

void TovelScreen::Set(Platform::Vector2 size, Platform::Rect deviceSafeArea) {
    state->handedIn = true;
    state->size = size;
    state->safeArea = deviceSafeArea;
}

} // namespace Tovel
