/*
 * Shows one background picture at a time, still or video, by letting image components hand their
 * textures to a single shared canvas. Turning an image on moves its object to the background
 * layer, sets the background camera's far plane and gives the canvas the still texture; for a
 * video, a routine then prepares the player and swaps in its picture some frames later. Turning it
 * off changes the layer and clears the canvas if it still shows that picture. Shakes run in a
 * separate routine that lowers a stored intensity frame by frame and passes a random part of it to
 * the canvas.
 */
#include "world/background_image.h"

#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/resource.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "platform/render/camera.h"
#include "platform/render/render_assets.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/video_clip.h"
#include "platform/video/video_player.h"
#include "world/cameras/background_camera.h"

namespace Tovel {

using Platform::Vector2;
using Platform::Vector3;

namespace {

// Filled by BackgroundImageUI::Instance; while the reference is empty, the next read searches the
// scene again.
Platform::PerRuntime<Platform::Ref<BackgroundImageUI>> uiInstance;

float GameTime() {
    return static_cast<float>(Platform::Runtime::Current().time.time);
}

/// The layer of that name; -1, with the warning, when the project has none.
int LayerNamed(const std::string& name, Platform::Object* context) {
    int layer = Platform::Runtime::Current().LayerFromName(name);
    if (layer < 0) {
        TovelDebug::LogWarning("No '" + name + "' layer exists - please define one in the project's layers.",
                               context);
    }
    return layer;
}

/// Puts the object on the settings' background layer.
void MoveToBackgroundLayer(Platform::SceneObject& object, Platform::Object* context) {
    SettingsManager* settings = KickStarter::settingsManager();
    if (!settings) {
        return;
    }
    // Layer 0 is a valid layer, so only the negative result of a failed lookup is turned away.
    if (int layer = LayerNamed(settings->backgroundImageLayer, context); layer >= 0) {
        object.layer = layer;
    }
}

} // namespace

void BackgroundImage::Describe(Platform::Type<BackgroundImage>& type) {
    FIELDS(type, backgroundImageSource, backgroundVideo, backgroundTexture);
    METHODS(type, TurnOn, TurnOff, CancelVideoPlayback);
}
DEFINE_TYPE(BackgroundImage)

void BackgroundImage::OnCreate() {
    // A still image gets no player, so videoPlayer stays empty and PlayVideo would end at its null
    // check.
    if (!IsVideo()) {
        return;
    }
    Platform::VideoPlayer* player = Owner().GetComponent<Platform::VideoPlayer>();
    if (!player) {
        player = &Owner().AddComponent<Platform::VideoPlayer>();
        // Looping is set only on a player made here; one already on the object keeps its own
        // setting.
        player->isLooping = true;
    }
    // The picture goes to the canvas through this image, never straight to a camera.
    player->playOnAwake = false;
    player->targetCameraAlpha = 0.0f;
    // The clip is handed over once, at creation; nothing here passes on a later change of
    // backgroundVideo.
    player->clip = backgroundVideo.Get();
    videoPlayer = player;
}

void BackgroundImage::OnEnable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Register(this);
    }
}

void BackgroundImage::OnFirstFrame() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        // Reaches a state handler that was not there yet in OnEnable, where registration is then
        // skipped.
        handler->Register(this);
    }
}

void BackgroundImage::OnDisable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Unregister(this);
    }
}

void BackgroundImage::MoveToLayer(const std::string& layerName) {
    if (int layer = LayerNamed(layerName, this); layer >= 0) {
        Owner().layer = layer;
    }
}

void BackgroundImage::TurnOn() {
    if (SettingsManager* settings = KickStarter::settingsManager()) {
        // The layer also serves as the mark of being on: SetImage compares it to decide whether to
        // show a new picture at once.
        MoveToLayer(settings->backgroundImageLayer);
    }
    TurnOnUI();
}

void BackgroundImage::TurnOnUI() {
    // The canvas plane sits at 0.015, so a far plane nearer than that would cut the picture off.
    SetBackgroundCameraFarClipPlane(0.02f);
    if (BackgroundImageUI* ui = BackgroundImageUI::Instance()) {
        // A video image shows its still texture too, until PlayVideo replaces it. With no still
        // set, the canvas keeps what it had.
        ui->SetTexture(backgroundTexture.Get());
    }
    if (IsVideo() && Owner().ActiveInHierarchy()) {
        // A routine of this image's still preparing gives way to the new one.
        StopRoutine(videoRoutine);
        videoRoutine = StartRoutine(PlayVideo());
    }
}

void BackgroundImage::TurnOff() {
    if (SettingsManager* settings = KickStarter::settingsManager()) {
        MoveToLayer(settings->deactivatedLayer);
    }
    TurnOffUI();
}

void BackgroundImage::TurnOffUI() {
    BackgroundImageUI* ui = BackgroundImageUI::Instance();
    if (IsVideo()) {
        Platform::VideoPlayer* player = videoPlayer.Get();
        // Read before the player is stopped, so the choice below rests on the state it had while
        // the image was on.
        bool prepared = player && player->IsPrepared();
        // The routine goes too: one still waiting for its picture would otherwise start a video turned off.
        CancelVideoPlayback();
        // An unprepared video never reached the canvas, so control falls through to clear the
        // still picture that TurnOnUI put there.
        if (prepared) {
            // The null test matters: ClearTexture takes null to mean whatever is shown, which
            // could be another image's picture.
            if (ui && player->Picture()) {
                ui->ClearTexture(player->Picture());
            }
            return;
        }
    }
    if (ui && backgroundTexture) {
        // Clears only on a match. If A is turned on, then B, then A off, the canvas holds B's
        // texture and keeps it.
        ui->ClearTexture(backgroundTexture.Get());
    }
}

void BackgroundImage::SetImage(Platform::TextureAsset* texture) {
    backgroundTexture = texture;
    SettingsManager* settings = KickStarter::settingsManager();
    // Looks the layer up directly rather than through LayerNamed, so a missing layer just counts
    // as not being on, without a warning.
    int layer = settings ? Platform::Runtime::Current().LayerFromName(settings->backgroundImageLayer) : -1;
    if (layer >= 0 && Owner().layer == layer) {
        if (BackgroundImageUI* ui = BackgroundImageUI::Instance()) {
            ui->SetTexture(texture);
        }
    }
}

void BackgroundImage::SetBackgroundTexture(Platform::TextureAsset* texture) {
    // The canvas is left alone; the new picture appears with the next TurnOnUI.
    backgroundTexture = texture;
}

void BackgroundImage::StopPlayer() {
    if (Platform::VideoPlayer* player = videoPlayer.Get()) {
        player->Stop();
    }
}

void BackgroundImage::CancelVideoPlayback() {
    StopPlayer();
    StopRoutine(videoRoutine);
    videoRoutine = {};
}

Platform::Task<> BackgroundImage::PlayVideo() {
    // Every other background gives up its video; this one stops its player but goes on, since it is the
    // routine doing the asking.
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->BackgroundImages().ForEach([this](BackgroundImage& image) {
            if (&image == this) {
                StopPlayer();
            } else {
                image.CancelVideoPlayback();
            }
        });
    } else {
        StopPlayer();
    }
    co_await Platform::EndOfFrame();
    // Fetched again after each wait, because the player can be destroyed while the routine is
    // suspended and a pointer kept across the wait would dangle.
    Platform::VideoPlayer* player = videoPlayer.Get();
    if (!player) {
        co_return;
    }
    player->Prepare();
    while (!player->IsPrepared()) {
        if (player->HasError()) {
            // The player has logged what is wrong with the clip; the picture stays as it was.
            co_return;
        }
        co_await Platform::EndOfFrame();
        player = videoPlayer.Get();
        if (!player) {
            co_return;
        }
    }
    player->Play();
    co_await Platform::EndOfFrame();
    // Both are checked again after the last wait; a picture that is still null is ignored by
    // SetTexture.
    if (BackgroundImageUI* ui = BackgroundImageUI::Instance(); ui && videoPlayer) {
        ui->SetTexture(videoPlayer->Picture());
    }
}

void BackgroundImage::SetBackgroundCameraFarClipPlane(float distance) {
    BackgroundCamera* camera = BackgroundCamera::Instance();
    Platform::Camera* engineCamera = camera ? camera->Camera() : nullptr;
    if (!engineCamera) {
        TovelDebug::LogWarning("Cannot find BackgroundCamera", this);
        return;
    }
    engineCamera->farClipPlane = distance;
}

void BackgroundImage::Shake(float intensity, float duration, const Platform::AnimationCurve* curve) {
    // A new shake overwrites the state of a running one, whose routine is stopped below, so shakes
    // replace each other and do not add up.
    shakeDuration = duration;
    startTime = GameTime();
    shakeIntensity = intensity;
    startShakeIntensity = intensity;
    shakeCurve.reset();
    // A null or empty curve leaves shakeCurve unset, which RunShake takes as a straight fall to
    // zero. The curve is copied, so the caller's need not outlive the call.
    if (curve && curve->Length() > 0) {
        shakeCurve = *curve;
    }
    StopRoutine(shakeRoutine);
    if (Owner().ActiveInHierarchy()) {
        shakeRoutine = StartRoutine(RunShake());
    }
}

Platform::Task<> BackgroundImage::RunShake() {
    while (true) {
        co_await Platform::EndOfFrame();
        BackgroundImageUI* ui = BackgroundImageUI::Instance();
        // Zero is the end signal. It is acted on one pass after it is set, so the last thing the
        // canvas receives is the reset to its resting place.
        if (shakeIntensity <= 0.0f) {
            shakeIntensity = 0.0f;
            if (ui) {
                ui->SetShakeIntensity(0.0f);
            }
            co_return;
        }
        if (ui) {
            ui->SetShakeIntensity(random.Range(0.0f, shakeIntensity) * 0.2f);
        }
        // A shake of no length is over at once.
        float progress = shakeDuration > 0.0f ? (GameTime() - startTime) / shakeDuration : 1.0f;
        if (progress < 1.0f) {
            // The curve is a multiplier read over progress 0 to 1. Without one, intensity 5 over 2
            // seconds gives progress 0.25 after half a second and a next value of 3.75, so the
            // following frame sends the canvas at most 0.75.
            float next = shakeCurve ? startShakeIntensity * shakeCurve->Evaluate(progress)
                                    : Platform::Math::Lerp(startShakeIntensity, 0.0f, progress);
            // The floor keeps a curve that touches or dips below zero midway from ending the shake
            // before its duration is up.
            shakeIntensity = std::max(next, 0.001f);
        } else {
            shakeIntensity = 0.0f;
        }
    }
}

void BackgroundImageUI::Describe(Platform::Type<BackgroundImageUI>& type) {
    FIELDS(type, canvas, rawImage, emptyTexture);
}
DEFINE_TYPE(BackgroundImageUI)

BackgroundImageUI* BackgroundImageUI::Instance() {
    if (!*uiInstance) {
        *uiInstance = Platform::Runtime::Current().FindComponent<BackgroundImageUI>();
    }
    if (!*uiInstance) {
        Platform::SceneObject* original = Resource::BackgroundImageUI();
        if (!original) {
            TovelDebug::LogError(std::string("Cannot find the packaged '") +
                                     std::string(Resource::backgroundImageUIName) + "' template.",
                                 nullptr);
            return nullptr;
        }
        Platform::SceneObject& copy = Platform::Instantiate(*original);
        copy.name = original->name;
        *uiInstance = copy.GetComponent<BackgroundImageUI>();
    }
    // Still null when the copied template carries no such component, so callers test the result.
    BackgroundImageUI* ui = uiInstance->Get();
    if (ui) {
        MoveToBackgroundLayer(ui->Owner(), ui);
        ui->AssignCamera();
    }
    return ui;
}

void BackgroundImageUI::OnFirstFrame() {
    // Called for its side effect of filling the cached rectangle.
    RawImageRect();
    MoveToBackgroundLayer(Owner(), this);
}

void BackgroundImageUI::AssignCamera() {
    Platform::Canvas* own = canvas.Get();
    // A camera already assigned is kept. Without one, each call tries again, so a background
    // camera that appears later is still picked up.
    if (!own || own->worldCamera) {
        return;
    }
    BackgroundCamera* camera = BackgroundCamera::Instance();
    if (!camera || !camera->Camera()) {
        TovelDebug::LogWarning("No BackgroundCamera found in the scene - please add one from the framework's "
                               "folder of automatic scene objects.",
                               this);
        return;
    }
    own->worldCamera = camera->Camera();
}

Platform::RectTransform* BackgroundImageUI::RawImageRect() {
    // Looked up once and cached; the result stays null while rawImage is unset, and
    // SetShakeIntensity then does nothing.
    if (!rawImageRectTransform && rawImage) {
        rawImageRectTransform = rawImage->Owner().GetComponent<Platform::RectTransform>();
    }
    return rawImageRectTransform.Get();
}

Platform::TextureAsset* BackgroundImageUI::ShownTexture() const {
    return rawImage ? rawImage->texture.Get() : nullptr;
}

void BackgroundImageUI::SetTexture(Platform::TextureAsset* texture) {
    if (!texture) {
        return;
    }
    AssignCamera();
    if (Platform::Canvas* own = canvas.Get()) {
        // Just beyond the background camera's near plane and within its far one of 0.02.
        own->planeDistance = 0.015f;
    }
    if (rawImage && rawImage->texture.Get() != texture) {
        rawImage->texture = texture;
    }
}

void BackgroundImageUI::ClearTexture(Platform::TextureAsset* texture) {
    if (!rawImage) {
        return;
    }
    if (!texture || rawImage->texture.Get() == texture) {
        rawImage->texture = emptyTexture.Get();
    }
}

void BackgroundImageUI::SetShakeIntensity(float intensity) {
    Platform::RectTransform* rect = RawImageRect();
    if (!rect) {
        return;
    }
    Platform::Transform& transform = rect->GetTransform();
    if (intensity == 0.0f) {
        transform.SetLocalScale(Vector3(1.0f));
        rect->anchoredPosition = Vector2(0.0f);
        return;
    }
    // An intensity of 0.75 scales the picture to 1.015 and shifts it by up to 1.5 on each axis,
    // drawn separately. Both values are set outright, not added to the last ones, so the picture
    // cannot drift.
    transform.SetLocalScale(Vector3(1.0f + intensity / 50.0f));
    rect->anchoredPosition =
        Vector2(2.0f * random.Range(-intensity, intensity), 2.0f * random.Range(-intensity, intensity));
}

} // namespace Tovel
