#pragma once
/// The banner with the area's name, shown once when the player first gets control in a scene. The menu's
/// own transition and animation time the banner; its animation ends it through `CloseMenu`.

#include "platform/base/math.h"
#include "platform/scene/component.h"

#include <optional>
#include <string>

namespace Platform {
class CanvasGroup;
class UiText;
} // namespace Platform

namespace Tovel {
enum class GameState : int;
}

namespace Quorrin {

/// Opens the menu "AreaTitle" at the scene's first entry into normal play, and closes it on any other
/// state and before the scene changes.
class AreaTitleController : public Platform::Component {
    DESCRIBED(AreaTitleController, Platform::Component)

public:
    static constexpr const char* menuName = "AreaTitle";

    void ShowAreaTitle(Tovel::GameState gameState);
    void HideAreaTitle(const std::string& nextSceneName);

    bool showAreaTitle = true;
    /// The title has not been shown yet in this scene.
    bool readyToShow = true;

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

/// The banner's canvas: fills in the translated area name when shown, at a size chosen by its length.
class AreaTitleCanvas : public Platform::Component {
    DESCRIBED(AreaTitleCanvas, Platform::Component)

public:
    static constexpr const char* menuName = "AreaTitle";
    /// From this many UTF-16 code units a name counts as long.
    static constexpr int longTextThreshold = 8;

    /// Turns the menu off with its fade; the banner's animation calls it.
    void CloseMenu();
    /// Where on the screen, in pixels, the band of the banner now showing lies; none while none shows.
    static std::optional<Platform::Rect> ShownBand();

    Platform::Ref<Platform::UiText> areaTitleText;
    int normalFontSize = 60;
    int longTextFontSize = 50;
    Platform::Ref<Platform::CanvasGroup> canvasGroup;
    /// The scene attribute whose integer value is the area name's line ID.
    int areaTitleAttributeId = 2;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool FillTitle();
};

} // namespace Quorrin
