#include "core/tovel_screen.h"

#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "platform/device/device_service.h"
#include "platform/render/render_service.h"

namespace Tovel {

namespace {

Platform::Vector2Int ScreenSize() {
    Platform::RenderService* render = Platform::RenderService::Find();
    return render ? render->ScreenSize() : Platform::RenderService::defaultScreenSize;
}

} // namespace

int TovelScreen::width() {
    return ScreenSize().x;
}

int TovelScreen::height() {
    return ScreenSize().y;
}

Platform::Rect TovelScreen::safeArea() {
    SettingsManager* settings = KickStarter::settingsManager();
    Platform::SafeArea* device = Platform::DeviceService::Current().safeArea;
    if (settings && settings->relyOnSafeArea && device) {
        return device->Area();
    }
    Platform::Vector2Int size = ScreenSize();
    return Platform::Rect{0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y)};
}

} // namespace Tovel
