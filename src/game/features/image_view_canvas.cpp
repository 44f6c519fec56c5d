/*
 * Drives several displays that read the game's data: a picture fetched from an asset pack, two
 * views of the radio and time status, and an icon tied to the sick variable. The picture is the
 * only asynchronous part; a generation counter decides whether a finished fetch still matters, and
 * the canvas keeps the pack for as long as its picture is in use. The status views read their
 * values once, each time they are enabled, and do not follow later changes. The sick icon instead
 * listens for game state changes and re-reads its variable on each entry into normal play.
 */
#include "game/features/image_view_canvas.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/scene_settings.h"
#include "core/state_handler.h"
#include "data/inventory/inv_item.h"
#include "data/runtime_languages.h"
#include "data/runtime_variables.h"
#include "game/features/ui_tweens.h"
#include "game/services/scene_status.h"
#include "platform/assets/resources.h"
#include "platform/base/log.h"
#include "platform/base/strings.h"
#include "platform/render/render_assets.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"

namespace Quorrin {

using namespace Platform;

namespace {

// Null when there are no scene settings, so callers must check before reading a value.
Tovel::InvVar* SceneAttribute(int id) {
    Tovel::SceneSettings* settings = Tovel::KickStarter::sceneSettings();
    return settings ? settings->GetAttribute(id) : nullptr;
}

} // namespace

// Defined here, where `Sprite` is a complete type, because destroying `ownedSprite` needs its full
// definition.
ImageViewCanvas::ImageViewCanvas() = default;
ImageViewCanvas::~ImageViewCanvas() = default;

void ImageViewCanvas::Describe(Type<ImageViewCanvas>& type) {
    FIELDS(type, pictureGroup, picture);
}
DEFINE_TYPE(ImageViewCanvas)

void ImageViewCanvas::OnEnable() {
    // The group starts transparent, so nothing shows until `SetUp` has a picture and fades it in.
    if (pictureGroup) {
        pictureGroup->alpha = 0.0f;
    }
}

void ImageViewCanvas::OnDisable() {
    // Makes a fetch still in flight find a different number when it resumes, so that it gives up
    // its pack.
    generation++;
    ReleaseBundle();
}

void ImageViewCanvas::ReleaseBundle() {
    if (bundle) {
        bundle->Unload(true);
        bundle.reset();
    }
    ownedSprite.reset();
}

// Fetches the pack, then takes a sprite from it or builds one round a texture. Everything after
// the wait must allow for the canvas having been destroyed, disabled or asked for another picture
// meanwhile.
Task<> ImageViewCanvas::SetUp(std::string assetBundleName, std::string assetName, float sizeScale) {
    // Each request takes a number. If a second call raises the counter from 1 to 2 while the first
    // still waits, the first resumes holding 1, sees 2 and drops out.
    int mine = ++generation;
    // The canvas holds one pack at a time: the picture shown so far goes with its pack.
    if (bundle) {
        ReleaseBundle();
        if (pictureGroup) {
            pictureGroup->alpha = 0.0f;
        }
    }
    // Tells after the wait whether this object still exists. It must be tested before any member
    // is touched, `generation` included.
    Ref<ImageViewCanvas> self = this;
    AssetBundle fetched = co_await AssetBundleLoader::LoadAssetBundle(assetBundleName);
    if (!self) {
        if (fetched) {
            fetched->Unload(true);
        }
        co_return;
    }
    if (mine != generation || !IsActiveAndEnabled()) {
        // Overtaken by a newer request or by the menu closing: this pack is nobody's.
        if (fetched) {
            fetched->Unload(true);
        }
        co_return;
    }
    if (!fetched) {
        co_return;
    }
    // Ownership passes to the canvas only here, after the checks; from now on `ReleaseBundle` does
    // the unloading.
    bundle = fetched;
    Sprite* sprite = bundle->Load<Sprite>(assetName);
    if (!sprite) {
        // A pack may hold the picture as a bare texture. The sprite wrapped round it does not come
        // from the pack, so the canvas has to own it for as long as it shows.
        if (TextureAsset* texture = bundle->Load<TextureAsset>(assetName)) {
            ownedSprite = std::make_unique<Sprite>();
            ownedSprite->texture = texture;
            sprite = ownedSprite.get();
        }
    }
    if (!sprite) {
        Log::Error("ImageViewCanvas: the pack '{}' has no picture '{}'.", assetBundleName, assetName);
        // The pack stays held after this failure and goes with the next request or when the canvas
        // is disabled.
        co_return;
    }
    SetPictureImage(sprite, sizeScale);
    if (pictureGroup) {
        TweenAlpha(*pictureGroup, 1.0f, 1.0f);
    }
}

void ImageViewCanvas::SetPictureImage(Sprite* pic, float sizeScale) {
    if (!picture) {
        return;
    }
    picture->sprite = pic;
    // The rectangle takes the texture's pixel size and the scale is applied separately. An 800 by
    // 600 texture with `sizeScale` 0.5 gets an 800 by 600 rectangle drawn at half size, 400 by
    // 300. Without a texture the former size stays.
    if (RectTransform* rect = picture->GetRectTransform(); rect && pic && pic->texture) {
        rect->sizeDelta = {static_cast<float>(pic->texture->Width()),
                           static_cast<float>(pic->texture->Height())};
    }
    picture->GetTransform().SetLocalScale({sizeScale, sizeScale, 1.0f});
}

void InGameStatusView::Describe(Type<InGameStatusView>& type) {
    FIELDS(type, radioInvokeColor, timeInvokeColor, radioIcon, timeIcon, radioText, timeText);
}
DEFINE_TYPE(InGameStatusView)

void InGameStatusView::OnEnable() {
    // The status component is reached through an object named by a scene attribute. If any link is
    // missing, `status` is null and both pairs turn white, the same as when no condition is
    // matched.
    Tovel::InvVar* attribute = SceneAttribute(SceneStatus::SCENE_ATTRIBUTE_STATUS);
    SceneObject* holder = attribute ? attribute->SceneObjectValue() : nullptr;
    SceneStatus* status = holder ? holder->GetComponent<SceneStatus>() : nullptr;
    SetRadioColor(status && status->GetIsRadioConditionMatched());
    SetTimeColor(status && status->GetIsTimeConditionMatched());
}

namespace {

void Tint(const Ref<UiImage>& icon, const Ref<UiText>& caption, Color colour) {
    if (icon) {
        icon->color = colour;
    }
    if (caption) {
        caption->color = colour;
    }
}

} // namespace

void InGameStatusView::SetRadioColor(bool invoke) {
    Tint(radioIcon, radioText, invoke ? radioInvokeColor : Color::White());
}

void InGameStatusView::SetTimeColor(bool invoke) {
    Tint(timeIcon, timeText, invoke ? timeInvokeColor : Color::White());
}

void StatusReadout::Describe(Type<StatusReadout>& type) {
    FIELDS(type, radioIcon, timeIcon, radioText, timeText, channelSprites, timeSprites, channelLineID,
           timeLineIDs);
}
DEFINE_TYPE(StatusReadout)

namespace {

/// The entry of `list` at `index`, or null outside it.
template <class T>
const T* At(const std::vector<T>& list, int index) {
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}

} // namespace

void StatusReadout::OnEnable() {
    int channel = Tovel::GlobalVariables::GetIntegerValue(VARIABLE_ID_RADIO);
    int hour = Tovel::GlobalVariables::GetIntegerValue(VARIABLE_ID_TIME);
    // Channels count from 1 and hours from 0: channel 1 and hour 0 both read the first entry of
    // their lists. Channel 0 becomes index -1, finds nothing and leaves the icon's sprite as it
    // was.
    const Ref<Sprite>* channelSprite = At(channelSprites, channel - 1);
    const Ref<Sprite>* timeSprite = At(timeSprites, hour);
    if (radioIcon && channelSprite) {
        radioIcon->sprite = *channelSprite;
    }
    if (timeIcon && timeSprite) {
        timeIcon->sprite = *timeSprite;
    }
    Tovel::RuntimeLanguages* languages = Tovel::KickStarter::runtimeLanguages();
    // The icons are already set by now, so missing language data costs only the captions.
    if (!languages) {
        return;
    }
    // The caption gets the channel as stored, not the list index: channel 3 turns "{0}" into "3".
    if (radioText && channelLineID >= 0) {
        radioText->SetText(
            Text::Replace(languages->GetCurrentLanguageText(channelLineID), "{0}", std::to_string(channel)));
    }
    // An hour beyond the list leaves the caption unchanged.
    if (const int* line = At(timeLineIDs, hour); timeText && line) {
        timeText->SetText(languages->GetCurrentLanguageText(*line));
    }
}

void SickIcon::Describe(Type<SickIcon>& type) {
    FIELDS(type, rend);
}
DEFINE_TYPE(SickIcon)

void SickIcon::OnFirstFrame() {
    // Hidden until a state is entered, since the variable is first read in the handler subscribed
    // below.
    HideIcon();
    Tovel::EventManager::OnEnterGameState->Subscribe(this, &SickIcon::OnEnterGameState);
}

void SickIcon::OnDestroy() {
    Tovel::EventManager::OnEnterGameState->Unsubscribe(this, &SickIcon::OnEnterGameState);
}

void SickIcon::OnEnterGameState(Tovel::GameState gameState) {
    if (gameState == Tovel::GameState::Normal) {
        SetIconDisplay();
    } else {
        HideIcon();
    }
}

void SickIcon::SetIconDisplay() {
    Tovel::InvVar* allowed = SceneAttribute(SCENE_ATTRIBUTE_SICK_ICON);
    // Read in every case, so that a missing variable is reported.
    bool sick = Tovel::GlobalVariables::GetIntegerValue(VARIABLE_ID_SICK) == 2;
    if (rend) {
        // All three must agree: the scene has the attribute, the variable matches and the
        // attribute is true. The null test comes first because `BooleanValue` is called on the
        // same pointer.
        rend->SetEnabled(allowed && sick && allowed->BooleanValue());
    }
}

void SickIcon::HideIcon() {
    // Only the renderer is switched off; the object itself stays active.
    if (rend) {
        rend->SetEnabled(false);
    }
}

} // namespace Quorrin
