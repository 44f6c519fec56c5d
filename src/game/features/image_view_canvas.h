#pragma once
/// Small views over the scene: the picture viewer, the in-game status icons and the sick icon.

#include "game/services/asset_bundle_loader.h"
#include "platform/scene/component.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class CanvasGroup;
class Sprite;
class SpriteRenderer;
class UiImage;
class UiText;
} // namespace Platform

namespace Tovel {
enum class GameState : int;
}

namespace Quorrin {

/// The canvas of the menu "ImageView": one picture from an asset pack, faded in once it has loaded. It
/// holds one pack at a time and lets it go when the menu closes.
class ImageViewCanvas : public Platform::Component {
    DESCRIBED(ImageViewCanvas, Platform::Component)

public:
    ImageViewCanvas();
    ~ImageViewCanvas() override;

    /// Fetches the pack, loads the picture and shows it at `sizeScale` times its size. A newer `SetUp`,
    /// or the menu closing, overtakes this one: it then lets its own pack go and shows nothing.
    Platform::Task<> SetUp(std::string assetBundleName, std::string assetName, float sizeScale);
    /// Lays the picture out at its texture's pixel size, scaled by `sizeScale`.
    void SetPictureImage(Platform::Sprite* pic, float sizeScale);

    Platform::Ref<Platform::CanvasGroup> pictureGroup;
    Platform::Ref<Platform::UiImage> picture;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ReleaseBundle();

    AssetBundle bundle;
    /// A picture pack's plain texture, shown whole.
    std::unique_ptr<Platform::Sprite> ownedSprite;
    /// Counts set-ups and closings, so that a set-up can tell it was overtaken.
    int generation = 0;
};

/// The radio and time icons, tinted when the view opens by whether the scene's conditions hold now.
class InGameStatusView : public Platform::Component {
    DESCRIBED(InGameStatusView, Platform::Component)

public:
    void SetRadioColor(bool invoke);
    void SetTimeColor(bool invoke);

    Platform::Color radioInvokeColor = Platform::Color::White();
    Platform::Color timeInvokeColor = Platform::Color::White();
    Platform::Ref<Platform::UiImage> radioIcon;
    Platform::Ref<Platform::UiImage> timeIcon;
    Platform::Ref<Platform::UiText> radioText;
    Platform::Ref<Platform::UiText> timeText;

protected:
    void OnEnable() override;
};

/// What the status view reads out beside its tints: the hour and the radio's channel as they are now, each
/// as its picture and its name in the player's language.
class StatusReadout : public Platform::Component {
    DESCRIBED(StatusReadout, Platform::Component)

public:
    /// Global integer variables: the radio's channel, from 1, and the hour, from 0 (dawn).
    static constexpr int VARIABLE_ID_RADIO = 1;
    static constexpr int VARIABLE_ID_TIME = 35;

    Platform::Ref<Platform::UiImage> radioIcon;
    Platform::Ref<Platform::UiImage> timeIcon;
    Platform::Ref<Platform::UiText> radioText;
    Platform::Ref<Platform::UiText> timeText;
    /// One picture per channel from 1, and one per hour from dawn.
    std::vector<Platform::Ref<Platform::Sprite>> channelSprites;
    std::vector<Platform::Ref<Platform::Sprite>> timeSprites;
    /// The channel's name, a line with {0} for its number; the hours' names by line, from dawn.
    int channelLineID = -1;
    std::vector<int> timeLineIDs;

protected:
    void OnEnable() override;
};

/// A world-space icon that shows during normal play while the player is sick, in scenes that allow it.
class SickIcon : public Platform::Component {
    DESCRIBED(SickIcon, Platform::Component)

public:
    /// Global integer variable: the sickness state; 2 shows the icon.
    static constexpr int VARIABLE_ID_SICK = 34;
    /// Scene attribute: whether the icon may show in this scene.
    static constexpr int SCENE_ATTRIBUTE_SICK_ICON = 1;

    void OnEnterGameState(Tovel::GameState gameState);
    void SetIconDisplay();
    void HideIcon();

    Platform::Ref<Platform::SpriteRenderer> rend;

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;
};

} // namespace Quorrin
