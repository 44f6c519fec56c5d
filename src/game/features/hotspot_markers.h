#pragma once
/// The small world-space icons that mark a scene's tappable places: shown only during normal play and
/// only for hotspots that are on, swapped to an attention picture while groups of conditions hold, and
/// labelled with a name that follows the icon. Nothing here is saved: each entry into normal play
/// rebuilds what shows from the game's data.

#include "platform/scene/component.h"

#include "platform/base/math.h"

#include <optional>
#include <vector>

namespace Platform {
class SceneObject;
class SpriteRenderer;
class Transform;
class UiText;
} // namespace Platform

namespace Tovel {
class Hotspot;
enum class GameState : int;
} // namespace Tovel

namespace Quorrin {

class HotSpotIconPlacement;
class HotSpotSpriteChanger;

/// An icon tied to the hotspot whose state it shows.
struct HotSpotIconCombination {
    static void Describe(Platform::Type<HotSpotIconCombination>& type);

    /// Shows the icon when `isVisible` and its hotspot is on; an icon without a hotspot counts as off.
    void SetIconVisible(bool isVisible) const;

    Platform::Ref<Tovel::Hotspot> hotSpot;
    Platform::Ref<Platform::SceneObject> hotSpotIconObj;
};

/// Shows the icons during normal play only, each while its hotspot is on.
class HotSpotIconController : public Platform::Component {
    DESCRIBED(HotSpotIconController, Platform::Component)

public:
    void ChangeHotSpotIconVisible(Tovel::GameState gameState);

    std::vector<HotSpotIconCombination> hotSpotAndIconList;
    /// Shown in every normal state, whatever any hotspot does.
    std::vector<Platform::Ref<Platform::SceneObject>> alwaysDisplayIconList;

protected:
    void OnFirstFrame() override;
    void OnDisable() override;
};

/// A name label beside an icon that follows the icon's visibility, position and colour. The label is the
/// world canvas its text is drawn on, with whatever backing that canvas holds.
class HotSpotNameText : public Platform::Component {
    DESCRIBED(HotSpotNameText, Platform::Component)

public:
    /// Set once, on the first frame: a line ID of 1 or more wins, then the name of a character on this
    /// object, else nothing.
    void SetText();
    void SyncIconAndText();
    /// Where the label is drawn, in world units; none while it is hidden.
    std::optional<Platform::Rect> Drawn() const;
    /// Adds where each label that shows is drawn.
    static void AddShown(std::vector<Platform::Rect>& into);

    Platform::Vector3 positionOffset{0.0f};
    int gameTextID = -1;
    bool showCharaName = true;
    Platform::Ref<Platform::UiText> hotSpotText;
    Platform::Ref<Platform::SpriteRenderer> hotSpotIconRend;
    bool syncColorWithIcon = true;
    bool syncAlphaWithIcon = true;
    bool syncPositionWithIcon = false;

protected:
    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDisable() override;
    /// After the icon's bob, and after its placement, which it asks for first.
    void OnLateUpdate() override;

private:
    /// The world canvas the text is drawn on, or the text's own object where it has none.
    Platform::Ref<Platform::SceneObject> label;
    Platform::Ref<Platform::Transform> hotSpotTextTr;
    Platform::Ref<Platform::Transform> hotSpotIconTr;
    Platform::Ref<HotSpotSpriteChanger> spriteChanger;
    Platform::Ref<HotSpotIconPlacement> placement;
};

} // namespace Quorrin
