#include "game/services/share_system.h"

#include "core/kick_starter.h"
#include "data/inventory/inv_item.h"
#include "data/local_variables.h"
#include "data/runtime_inventory.h"
#include "data/runtime_languages.h"
#include "data/runtime_variables.h"
#include "data/variables/gvar.h"
#include "game/features/landscape_layout.h"
#include "game/services/save_notice.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/strings.h"
#include "platform/device/device_service.h"
#include "platform/render/camera.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_service.h"
#include "platform/render/screen_capture.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_service.h"
#include "save/options.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

namespace Quorrin {

namespace {

struct PendingCallbacks {
    ShareSystem::Callback before;
    ShareSystem::Callback after;
};
Platform::PerRuntime<PendingCallbacks> pending;

std::string LineWith(int lineID, const std::string& value) {
    Tovel::RuntimeLanguages* languages = Tovel::KickStarter::runtimeLanguages();
    std::string line = languages ? languages->GetCurrentLanguageText(lineID) : std::string();
    return Platform::Text::Replace(line, "{0}", value);
}

/// The pixels of `image` inside `area`, which is held to the image; the whole image without an area, or
/// where none of the area lies on it.
Platform::Image Cut(Platform::Image image, std::optional<Platform::Rect> area) {
    if (!area || image.Empty()) {
        return image;
    }
    int x0 = std::clamp(static_cast<int>(std::lround(area->xMin())), 0, image.Width());
    int y0 = std::clamp(static_cast<int>(std::lround(area->yMin())), 0, image.Height());
    int x1 = std::clamp(static_cast<int>(std::lround(area->xMax())), 0, image.Width());
    int y1 = std::clamp(static_cast<int>(std::lround(area->yMax())), 0, image.Height());
    if (x1 <= x0 || y1 <= y0) {
        return image;
    }
    Platform::Image cut(x1 - x0, y1 - y0);
    std::span<const uint8_t> from = image.Pixels();
    std::span<uint8_t> to = cut.Pixels();
    size_t row = static_cast<size_t>(x1 - x0) * 4;
    for (int y = y0; y < y1; ++y) {
        size_t start =
            (static_cast<size_t>(y) * static_cast<size_t>(image.Width()) + static_cast<size_t>(x0)) * 4;
        std::copy_n(from.begin() + static_cast<std::ptrdiff_t>(start), row,
                    to.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y - y0) * row));
    }
    return cut;
}

/// The part of a captured screen that holds the game's picture: a window wider than the picture shows it
/// between black bands, and the record is of the picture, not of the window around it. Kept to the
/// painting, it leaves out what a landscape window sets beside it, so that the card holds the painting at
/// its size rather than the whole window shrunk to a strip; kept to a part of the screen, that part alone.
Platform::Image PictureOf(Platform::Image screen, bool keepToPicture, std::optional<Platform::Rect> kept) {
    Platform::UiService* ui = Platform::UiService::Find();
    if (screen.Empty() || (!kept && !keepToPicture && (!ui || !ui->canvasArea))) {
        return screen;
    }
    Platform::Vector2 size{static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
    Platform::Rect area = kept            ? *kept
                          : keepToPicture ? LandscapeLayout::PictureArea(size)
                                          : ui->canvasArea(size);
    if (area.width <= 0.0f || area.height <= 0.0f) {
        return screen;
    }
    return Cut(std::move(screen), area);
}

/// Where a rectangle of a canvas is drawn, in pixels from the screen's bottom left.
Platform::Rect OnScreen(const Platform::RectTransform& rect) {
    const Platform::Canvas* canvas = rect.GetCanvas();
    std::optional<Platform::CameraView> view = canvas ? canvas->EventCamera() : std::nullopt;
    std::optional<Platform::Rect> bounds;
    for (Platform::Vector3 corner : rect.WorldCorners()) {
        // An overlay's world units are the screen's pixels.
        Platform::Vector3 at = view ? view->WorldToScreenPoint(corner) : corner;
        bounds = bounds
                     ? Platform::Rect::MinMax(std::min(bounds->xMin(), at.x), std::min(bounds->yMin(), at.y),
                                              std::max(bounds->xMax(), at.x), std::max(bounds->yMax(), at.y))
                     : Platform::Rect::MinMax(at.x, at.y, at.x, at.y);
    }
    return *bounds;
}

/// Saves `area` of the screen as it stands, or all of it, as the share picture and gives its path; empty
/// when nothing is drawn or the write fails, and the text then goes alone.
std::string SaveScreenshot(std::optional<Platform::Rect> area = std::nullopt) {
    Platform::Runtime& runtime = Platform::Runtime::Current();
    std::string path = Platform::Path::Join(runtime.DataFolder(), ShareSystem::ScreenshotFile);
    Platform::Image screen = Cut(Platform::ScreenCapture::Capture(), area);
    // The picture is the screen as seen: opaque, whatever alpha the drawing left behind.
    std::span<uint8_t> pixels = screen.Pixels();
    for (size_t alpha = 3; alpha < pixels.size(); alpha += 4) {
        pixels[alpha] = 255;
    }
    std::string error;
    if (screen.Empty()) {
        return {};
    }
    if (!Platform::ScreenCapture::Write(screen, runtime.Files(), path, 90, &error)) {
        Platform::Log::Error("The share picture could not be saved: {}", error);
        return {};
    }
    return path;
}

void RunAfterCallback() {
    if (pending->after) {
        ShareSystem::Callback after = std::move(pending->after);
        pending->after = {};
        after();
    }
}

/// Hands the share to the device; where no sheet shows the player what became of it, the notice says.
void OpenShareSheet(const std::string& message, const std::string& path) {
    Platform::ShareSheet* sheet = Platform::DeviceService::Current().shareSheet;
    if (!sheet || sheet->Share(message, path, "") != Platform::ShareOutcome::Kept) {
        return;
    }
    if (path.empty()) {
        SaveNotice::Tell(SaveNotice::SharedTextKept);
    } else {
        SaveNotice::Tell(SaveNotice::SharedPictureKept, path);
    }
}

} // namespace

void ShareSystem::Describe(Platform::Type<ShareSystem>& type) {
    FIELDS(type, rawImage, constantVariables, card, keepToPicture);
}
DEFINE_TYPE(ShareSystem)

ShareSystem::ShareSystem() = default;
ShareSystem::~ShareSystem() = default;

ShareSystem::Callback& ShareSystem::beforeScreenShotCallback() {
    return pending->before;
}

ShareSystem::Callback& ShareSystem::afterScreenShotCallback() {
    return pending->after;
}

void ShareSystem::ShareResult(Callback before, Callback after) {
    int counter = Tovel::GlobalVariables::GetIntegerValue(VARIABLE_ID_VK, true);
    Tovel::GVar* maximum = constantVariables ? constantVariables->GetVariable(CONSTANT_ID_VK_MAX) : nullptr;
    if (!maximum) {
        Platform::Log::Error(
            "ShareSystem on '{}' has no VK maximum (constant variable {}); nothing is shared", Owner().name,
            CONSTANT_ID_VK_MAX);
        return;
    }
    int line = counter < maximum->IntegerValue() ? LINE_ID_SHARE_RESULT : LINE_ID_SHARE_RESULT_COMPLETE;
    Share(LineWith(line, std::to_string(counter)), std::move(before), std::move(after));
}

void ShareSystem::ShareGetDisk(Callback before, Callback after) {
    Tovel::RuntimeInventory* inventory = Tovel::KickStarter::runtimeInventory();
    Tovel::InvItem* disk = inventory ? inventory->SelectedItem() : nullptr;
    if (!disk) {
        Platform::Log::Error("ShareSystem on '{}' has no selected disk to share", Owner().name);
        return;
    }
    std::string title = disk->GetLabel(Tovel::Options::GetLanguage());
    Share(LineWith(LINE_ID_SHARE_GET_DISK, title), std::move(before), std::move(after));
}

void ShareSystem::Share(const std::string& message, Callback before, Callback after) {
    if (processStatus != ProcessStatus::Wait) {
        return;
    }
    shareMessage = Platform::Text::Replace(message, "\\n", "\n");
    processStatus = ProcessStatus::Ready;
    Unsubscribe();
    Platform::RenderService::Get().afterCamera.Subscribe(this, &ShareSystem::OnEndCameraRendering);
    subscribed = true;
    beforeScreenShotCallback() = std::move(before);
    afterScreenShotCallback() = std::move(after);
    if (beforeScreenShotCallback()) {
        Callback callback = std::move(beforeScreenShotCallback());
        beforeScreenShotCallback() = {};
        callback();
    }
    StartTask(RecordFrame());
}

Platform::Task<> ShareSystem::RecordFrame() {
    Platform::Image screen = co_await Platform::ScreenCapture::CaptureAtEndOfFrame();
    Platform::Image frame = PictureOf(std::move(screen), keepToPicture, KeptOnScreen());
    int width = frame.Width();
    int height = frame.Height();
    capture = Platform::TextureAsset::FromImage(std::move(frame), "ShareCapture");
    if (rawImage) {
        rawImage->texture = capture.get();
        FitPicture(width, height);
    }
    processStatus = ProcessStatus::ScreenShotDone;
}

void ShareSystem::FitPicture(int width, int height) {
    auto* rect = rawImage->Owner().GetComponent<Platform::RectTransform>();
    if (!rect || width <= 0 || height <= 0) {
        return;
    }
    // The box is the layout's own rectangle, laid out anew each time: a turned window resizes the card.
    if (!pictureSize) {
        pictureSize = rect->sizeDelta;
    }
    rect->sizeDelta = *pictureSize;
    Platform::Vector2 box = rect->Size();
    if (box.x <= 0.0f || box.y <= 0.0f) {
        return;
    }
    float scale = std::min(box.x / static_cast<float>(width), box.y / static_cast<float>(height));
    rect->SetSize({static_cast<float>(width) * scale, static_cast<float>(height) * scale});
}

void ShareSystem::OnEndCameraRendering(Platform::Camera& camera) {
    if (processStatus != ProcessStatus::ScreenShotDone || !camera.Owner().CompareTag(ShareCameraTag)) {
        return;
    }
    Unsubscribe();
    std::string path = SaveScreenshot(CardOnScreen());
    // The share is still under way while its after-callback runs, so a share asked for there is ignored.
    RunAfterCallback();
    processStatus = ProcessStatus::Wait;
    OpenShareSheet(shareMessage, path);
}

std::optional<Platform::Rect> ShareSystem::CardOnScreen() const {
    if (!card) {
        return std::nullopt;
    }
    return OnScreen(*card);
}

std::optional<Platform::Rect> ShareSystem::KeptOnScreen() const {
    std::optional<Platform::Rect> kept;
    for (const Platform::Ref<Platform::RectTransform>& part : keepTo) {
        const Platform::RectTransform* rect = part.Get();
        if (!rect || !rect->Owner().ActiveInHierarchy()) {
            continue;
        }
        const Platform::Canvas* canvas = rect->GetCanvas();
        float margin = keepMargin * (canvas ? canvas->ScaleFactor() : 1.0f);
        Platform::Rect at = OnScreen(*rect);
        at = Platform::Rect::MinMax(at.xMin() - margin, at.yMin() - margin, at.xMax() + margin,
                                    at.yMax() + margin);
        kept =
            kept
                ? Platform::Rect::MinMax(std::min(kept->xMin(), at.xMin()), std::min(kept->yMin(), at.yMin()),
                                         std::max(kept->xMax(), at.xMax()), std::max(kept->yMax(), at.yMax()))
                : at;
    }
    return kept;
}

void ShareSystem::Unsubscribe() {
    if (!subscribed) {
        return;
    }
    if (Platform::RenderService* render = Platform::RenderService::Find()) {
        render->afterCamera.Unsubscribe(this, &ShareSystem::OnEndCameraRendering);
    }
    subscribed = false;
}

void ShareSystem::OnDestroy() {
    Unsubscribe();
}

namespace {

struct ScreenShotState {
    std::string shareMessage;
    bool readyShare = false;
    int subscription = 0;
};
Platform::PerRuntime<ScreenShotState> screenShot;

} // namespace

void ShareScreenShot::Share(std::string message, ShareSystem::Callback before, ShareSystem::Callback after) {
    screenShot->shareMessage = std::move(message);
    screenShot->readyShare = true;
    pending->before = std::move(before);
    pending->after = std::move(after);
    if (pending->before) {
        ShareSystem::Callback callback = std::move(pending->before);
        pending->before = {};
        callback();
    }
    Platform::RenderService& render = Platform::RenderService::Get();
    if (screenShot->subscription != 0) {
        render.afterCamera.Unsubscribe(screenShot->subscription);
    }
    screenShot->subscription = render.afterCamera.Subscribe([](Platform::Camera& camera) {
        if (!camera.Owner().CompareTag("MainCamera")) {
            return;
        }
        Platform::RenderService::Get().afterCamera.Unsubscribe(screenShot->subscription);
        screenShot->subscription = 0;
        std::string path = SaveScreenshot();
        RunAfterCallback();
        OpenShareSheet(screenShot->shareMessage, path);
    });
}

} // namespace Quorrin
