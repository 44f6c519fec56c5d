#pragma once
/// Shares a picture of the game with a short translated text through the device's share sheet, one share
/// at a time. It captures the screen at the end of a frame into the share layout's raw image, lets the
/// camera tagged "ShareCamera" draw that layout, and right after that camera saves the layout's card, as
/// the screen shows it, as "screenshot.png" in the data folder and opens the share sheet.

#include "platform/base/event.h"
#include "platform/scene/component.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {
class Camera;
class RawImage;
class RectTransform;
class TextureAsset;
} // namespace Platform

namespace Tovel {
class Variables;
}

namespace Quorrin {

class ShareSystem : public Platform::Component {
    DESCRIBED(ShareSystem, Platform::Component)

public:
    using Callback = std::function<void()>;
    enum class ProcessStatus { Wait, Ready, ScreenShotDone };

    static constexpr int LINE_ID_SHARE_RESULT = 1322;
    static constexpr int LINE_ID_SHARE_RESULT_COMPLETE = 1335;
    static constexpr int LINE_ID_SHARE_GET_DISK = 1323;
    static constexpr int VARIABLE_ID_VK = 2;
    static constexpr int CONSTANT_ID_VK_MAX = 2;
    static constexpr const char* ShareCameraTag = "ShareCamera";
    static constexpr const char* ScreenshotFile = "screenshot.png";

    ShareSystem();
    ~ShareSystem() override;

    /// Shares the VK score: line 1322 below the VK maximum, line 1335 at or above it.
    void ShareResult(Callback before, Callback after);
    /// Shares the selected disk's title with line 1323.
    void ShareGetDisk(Callback before, Callback after);
    /// Ignored unless idle. `before` runs now, just ahead of the capture; `after` once the picture is saved.
    void Share(const std::string& message, Callback before, Callback after);

    ProcessStatus Status() const { return processStatus; }

    Platform::Ref<Platform::RawImage> rawImage;
    Platform::Ref<Tovel::Variables> constantVariables;
    /// What the shared picture is cut to, so that it is the card alone on a screen of any shape; without
    /// one, the whole screen.
    Platform::Ref<Platform::RectTransform> card;
    /// Whether the capture keeps to the painting the main camera shows, for a screen whose words and
    /// buttons stand beside it in a landscape window; else it holds whatever the screens are laid out
    /// over, the whole of a landscape window. Held upright the two are one column.
    bool keepToPicture = false;
    /// What the capture keeps to when the screen that shares sets it, such as a found disk's jacket and
    /// title: the part of the screen round these rectangles, with `keepMargin` of the canvas's units about
    /// them, so that the card holds what is shared at its size rather than the screen around it.
    std::vector<Platform::Ref<Platform::RectTransform>> keepTo;
    float keepMargin = 24.0f;

protected:
    void OnDestroy() override;

private:
    Platform::Task<> RecordFrame();
    /// Shows the capture at its own shape, centred in the rectangle the layout gives the picture, so that
    /// a landscape screen is not squeezed onto an upright card.
    void FitPicture(int width, int height);
    void OnEndCameraRendering(Platform::Camera& camera);
    /// The card's pixels on the screen as its canvas draws it, or none without a card.
    std::optional<Platform::Rect> CardOnScreen() const;
    /// The pixels the capture keeps to round `keepTo`, or none where nothing of it is there.
    std::optional<Platform::Rect> KeptOnScreen() const;
    void Unsubscribe();

    /// Shared by every share system in the loaded scenes.
    static Callback& beforeScreenShotCallback();
    static Callback& afterScreenShotCallback();

    std::string shareMessage;
    ProcessStatus processStatus = ProcessStatus::Wait;
    std::unique_ptr<Platform::TextureAsset> capture;
    /// The picture's size along its anchors as the layout gives it, before any capture was fitted in.
    std::optional<Platform::Vector2> pictureSize;
    bool subscribed = false;
};

/// The shorter variant that reacts to the end of the main camera's drawing. No screen uses it.
class ShareScreenShot {
public:
    static void Share(std::string message, ShareSystem::Callback before, ShareSystem::Callback after);
};

} // namespace Quorrin
