// The save's screenshot: the finished frame's playable area, scaled into a picture and written beside the
// slot.

#include "save/save_system.h"

#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/tovel_debug.h"
#include "core/tovel_screen.h"
#include "interface/player_menus.h"
#include "platform/render/image.h"
#include "platform/render/screen_capture.h"
#include "save/save_file_handler.h"
#include "world/cameras/main_camera.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Tovel {

// Slot 0 counts as the autosave here: under ExceptWhenAutosaving a save to slot 3 gets a picture
// and one to slot 0 does not. Any further setting value gives false, as do absent settings.
bool SaveSystem::TakesScreenshot(int saveID) {
    SettingsManager* settings = KickStarter::settingsManager();
    if (!settings) {
        return false;
    }
    return settings->saveScreenshots == SaveScreenshots::Always ||
           (settings->saveScreenshots == SaveScreenshots::ExceptWhenAutosaving && saveID != 0);
}

// Both arguments are taken by value because the coroutine suspends: its own copies are still there
// when it resumes, where a reference might not be. The picture therefore lands in this copy of the
// slot record, not in the caller's.
Platform::Task<> SaveSystem::TakeSaveScreenshot(SaveFile saveFile,
                                                std::shared_ptr<iSaveFileHandler> handler) {
    isTakingSaveScreenshot = true;
    // This has to come before the wait, so that the menus have prepared before the captured frame
    // is finished.
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        menus->PreScreenshotBackup();
    }
    co_await Platform::EndOfFrame();
    // Whatever happens to the picture, the menus come back and the save goes on.
    try {
        std::optional<Platform::Image> picture = GetScreenshotTexture();
        if (picture) {
            saveFile.screenShot = std::make_shared<const Platform::Image>(std::move(*picture));
            handler->SaveScreenshot(saveFile);
        }
    } catch (const std::exception& failure) {
        TovelDebug::LogWarning(fmt::format("Could not take the save screenshot: {}", failure.what()));
    }
    // The menus are looked up again, since the pointer from before the wait may be out of date by
    // now.
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        menus->PostScreenshotBackup();
    }
    isTakingSaveScreenshot = false;
}

namespace {

/// The playable area of the screen in pixels, or the whole screen without a main camera.
Platform::Rect ScreenshotArea() {
    if (MainCamera* camera = KickStarter::mainCamera()) {
        return camera->GetPlayableScreenArea(false);
    }
    Platform::Vector2 screen = TovelScreen::Size();
    return {0.0f, 0.0f, screen.x, screen.y};
}

// With an area and a screen of 1920, a factor of 0.5 gives 960, a factor of 2 is cut to 1920 and a
// factor of 0 is raised to 1. Fractions are dropped, not rounded.
int ScreenshotSize(float areaSize, float screenSize) {
    SettingsManager* settings = KickStarter::settingsManager();
    float factor = settings ? settings->screenshotResolutionFactor : 1.0f;
    auto size = static_cast<int>(areaSize * factor);
    // Never wider than the screen, and never empty, whatever the factor says.
    return std::max(1, std::min(size, static_cast<int>(screenSize)));
}

// The sRGB decoding curve for one channel from 0 to 1: a straight line near black and a power
// above it, so 0.5 becomes about 0.214.
float ToLinear(float value) {
    return value <= 0.04045f ? value / 12.92f : std::pow((value + 0.055f) / 1.055f, 2.4f);
}

} // namespace

int SaveSystem::ScreenshotWidth() const {
    return ScreenshotSize(ScreenshotArea().width, TovelScreen::width());
}

int SaveSystem::ScreenshotHeight() const {
    return ScreenshotSize(ScreenshotArea().height, TovelScreen::height());
}

// None is returned without a main camera or when the capture is empty, and TakeSaveScreenshot then
// writes no picture.
std::optional<Platform::Image> SaveSystem::GetScreenshotTexture() const {
    if (!KickStarter::mainCamera()) {
        TovelDebug::LogWarning("Cannot take screenshot - no main Camera found!");
        return std::nullopt;
    }
    Platform::Image screen = Platform::ScreenCapture::Capture();
    if (screen.Empty()) {
        return std::nullopt;
    }
    Platform::Rect area = ScreenshotArea();
    Platform::Image picture(ScreenshotWidth(), ScreenshotHeight());
    SettingsManager* settings = KickStarter::settingsManager();
    bool linear = settings && settings->linearColorTextures;
    // The playable area is scaled into the picture, sampled at pixel centres.
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            // With an area starting at 100 and 800 wide, a picture 400 wide and a screen 1000
            // wide, pixel 0 samples at (100 + 0.5 * 800 / 400) / 1000 = 0.101.
            float u =
                (area.x + (static_cast<float>(x) + 0.5f) * area.width / static_cast<float>(picture.Width())) /
                static_cast<float>(screen.Width());
            float v = (area.y +
                       (static_cast<float>(y) + 0.5f) * area.height / static_cast<float>(picture.Height())) /
                      static_cast<float>(screen.Height());
            Platform::Color color = screen.GetPixelBilinear(u, v);
            if (linear) {
                // Alpha is coverage and not a colour, so it skips the curve.
                color = Platform::Color(ToLinear(color.r), ToLinear(color.g), ToLinear(color.b), color.a);
            }
            picture.SetPixel(x, y, color);
        }
    }
    return picture;
}

} // namespace Tovel
