#pragma once
/// The small world-space icons that mark a scene's tappable places: shown only during normal play and
/// only for hotspots that are on, swapped to an attention picture while groups of conditions hold, and
/// labelled with a name that follows the icon. Nothing here is saved: each entry into normal play
/// rebuilds what shows from the game's data.

#include "platform/scene/component.h"

#include "platform/base/math.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Platform {
class SceneObject;
class Sprite;
class SpriteRenderer;
class Transform;
class UiText;
} // namespace Platform

namespace Tovel {
class Char;
class Hotspot;
enum class GameState : int;
} // namespace Tovel

namespace Quorrin {

class UIWave;

/// The part of a character's standing frame that its picture fills, in world units; none for a voice with no
/// sprite, a frame with nothing drawn or a character out of the scene.
std::optional<Platform::Rect> FigureOf(Tovel::Char& character);

/// An icon tied to the hotspot whose state it shows.
struct HotSpotIconCombination {
    static void Describe(Platform::Type<HotSpotIconCombination>& type);

    /// Shows the icon when `isVisible` and its hotspot is on; an icon without a hotspot counts as off.
    void SetIconVisible(bool isVisible) const;

    Platform::Ref<Tovel::Hotspot> hotSpot;
    Platform::Ref<Platform::SceneObject> hotSpotIconObj;
};

/// Keeps a hotspot's icon where a player can read it and reach it. Each frame, after its bob, the icon
/// steps off the player's figure, the other people's, the face of the one it marks and the other markers
/// that show to the nearest side
/// that keeps it in view and by what it marks, or below her feet where no side is clear or where the side
/// step would take the marker of someone off them, or, where nothing by the thing is clear of everyone, as
/// when she stands in front of a thing, over whoever stands there but off their face, and off the other
/// things' picking areas, and then inside the
/// part of the painting that the main camera shows; while it shows, a tap on it counts as a tap on its
/// hotspot. The icon of a thing whose middle is out of view hides until it comes back. Each step is taken
/// from where the icon's own motion puts it, never from the last step.
class HotSpotIconPlacement : public Platform::Component {
    DESCRIBED(HotSpotIconPlacement, Platform::Component)

public:
    /// How far to move an icon drawn at `icon` so that it lies clear of `figure` where that can be done
    /// inside `view` less `margin`, and inside it in any case; a view too small for the icon centres it.
    static Platform::Vector2 Displacement(const Platform::Rect& icon, const Platform::Rect& view,
                                          const std::optional<Platform::Rect>& figure, float margin);
    /// The same with several figures to keep clear of: the shortest step, of one or two sideways or
    /// upwards, that leaves the icon in view and clear of them all; where there is none, the step that
    /// clears the first alone, as above.
    static Platform::Vector2 Displacement(const Platform::Rect& icon, const Platform::Rect& view,
                                          const std::vector<Platform::Rect>& figures, float margin);

    /// What of the player's figure an icon drawn at `icon` keeps off: the whole figure, but only its face
    /// where the icon just grazes the figure's outline, as a marker over the head of someone beside her
    /// touches her hair. The face is the middle three fifths of the figure's top three tenths.
    static Platform::Rect KeptOff(const Platform::Rect& icon, const Platform::Rect& figure);
    /// The face in a figure: the middle three fifths of its top three tenths.
    static Platform::Rect FaceOf(const Platform::Rect& figure);

    /// Where a tap on the icon goes; the icon controller sets it from its list when left empty.
    Platform::Ref<Tovel::Hotspot> hotSpot;
    /// World units kept between the icon and the view's edges and the figures it keeps off.
    float margin = 0.2f;
    bool keepOffPlayer = true;
    /// Keeps off the other people's figures too, but for the one it marks: the one whose figure holds
    /// its hotspot's middle, or that the icon already lies on where it was put.
    bool keepOffOthers = true;
    /// Below this opacity the icon has faded out of notice and takes no taps.
    float minTapAlpha = 0.2f;

    /// Moves the icon for this frame; called again in the same frame, it leaves the icon where it is, so
    /// that whatever follows the icon may call it before reading the icon's place.
    void Place();
    /// Places every enabled icon whose object is active, for whatever reads where they stand this frame.
    static void PlaceAll();

protected:
    void OnFirstFrame() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    /// Where in `view` an icon drawn at `icon` may stand: over its hotspot's picking area or just beside
    /// it, `margin` away, widened into the view where too little of the area shows to hold the icon; the
    /// whole view for an icon without a hotspot, and none while the middle of the area is out of view.
    std::optional<Platform::Rect> Reach(const Platform::Rect& view, const Platform::Rect& icon) const;
    /// The person the icon marks: the first other than the player whose figure holds its hotspot's middle.
    Tovel::Char* Marked() const;
    /// The figures of the people other than the player and `marked` that an icon drawn at `icon` keeps
    /// off: those it does not already lie on where it was put.
    void AddOthers(const Platform::Rect& icon, const Tovel::Char* marked,
                   std::vector<Platform::Rect>& into) const;
    /// The picking areas of the other hotspots that are on, but for those the icon already lies on where
    /// it was put: a step off someone never lands it on another thing.
    void AddOtherAreas(const Platform::Rect& icon, std::vector<Platform::Rect>& into) const;
    /// Where the other hotspots' markers that show were last put, and the arrows at the ways out that show:
    /// a marker never stands on another.
    void AddOtherMarkers(std::vector<Platform::Rect>& into) const;

    Platform::Ref<Platform::SpriteRenderer> rend;
    /// Where the icon stood before the last move and where that move put it: an icon still where it was
    /// put was not moved since, and is placed again from where it stood.
    std::optional<Platform::Vector3> placedFrom;
    Platform::Vector3 placedTo{0.0f};
    /// Whether the placement turned the icon's renderer off, as what it marks is out of view.
    bool hidden = false;
    /// Kept between frames, so that placing an icon allocates nothing.
    std::vector<Platform::Rect> figures;
    std::vector<Platform::Rect> faces;
};

/// A part of the painting that the chill over the player's head keeps clear of, before it keeps clear of
/// markers, such as a dial the story asks the player to read: painted things are nothing the chill can
/// see otherwise. The area is the unit square under the object's scale about its position, while the
/// object is active.
class ChillClearArea : public Platform::Component {
    DESCRIBED(ChillClearArea, Platform::Component)

public:
    /// The area in world units.
    Platform::Rect Area() const;

    /// The areas of every active one, added to `into`.
    static void AddAll(std::vector<Platform::Rect>& into);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// What the chill over the player's head keeps clear of, worst to hide first: the scene's
/// `ChillClearArea`s, painted things the story asks the player to read; the hotspots' markers that show,
/// which a tap needs; the other people's faces; the rest of their figures and the room over their heads,
/// where the chill would read as theirs; the things the hotspots stand for that stand at her height, such
/// as the table she reads; and the other things, such as the doorways over her head. All in world units.
struct ChillSurroundings {
    std::vector<Platform::Rect> painted;
    std::vector<Platform::Rect> markers;
    std::vector<Platform::Rect> faces;
    std::vector<Platform::Rect> figures;
    std::vector<Platform::Rect> things;
    std::vector<Platform::Rect> otherThings;

    void Clear();
};

/// Keeps the chill by the player's head, where it hides nothing of what is round her. Of the places
/// authored about her, in order of preference, it takes the first that lies in view and clear of all of
/// `ChillSurroundings`; where none is, the first that is once moved a little further from her head, so
/// that a marker or a face by it does not send the chill to her coat. With none clear, it takes the place
/// in view that hides least of the worst kind, and of those the one that hides least of the next kind, and
/// so on. Her coat, the last place, is hers beyond doubt but no place by her head: it is taken only where
/// every place there hides someone, a marker or a painted thing.
class SickIconPlacement : public Platform::Component {
    DESCRIBED(SickIconPlacement, Platform::Component)

public:
    /// The index of the place to take among `places`, the icon's bounds at each, or -1 when none lies
    /// wholly inside `room`.
    static int ChoosePlace(const std::vector<Platform::Rect>& places, const Platform::Rect& room,
                           const ChillSurroundings& around);
    /// The places to try, in order, into `into`: every one of `spots` but the last as it stands, then all
    /// of them moved `slide` further from `head`, then twice that, up to `slideSteps` times, and the last
    /// of `spots`, the one kept for when nothing by her head is clear, at the end.
    static void Candidates(const std::vector<Platform::Vector3>& spots, Platform::Vector2 head, float slide,
                           int slideSteps, std::vector<Platform::Vector3>& into);

    /// Places in the parent's units, the most preferred first; the last is taken only when no other is
    /// clear, moved or not.
    std::vector<Platform::Vector3> spots;
    /// The middle of her head, in the parent's units: the places move away from it.
    Platform::Vector2 head{0.0f, 8.5f};
    /// How far a place moves at each step, in the parent's units, and how many steps it may take.
    float slide = 0.4f;
    int slideSteps = 4;
    /// World units kept between the icon and the view's edges and what it keeps clear of.
    float margin = 0.2f;
    /// How much of someone's figure, from its top, is their face: the part the chill keeps clearest of.
    float faceShare = 0.3f;

protected:
    void OnFirstFrame() override;
    void OnLateUpdate() override;

private:
    Platform::Ref<Platform::SpriteRenderer> rend;
    /// Kept between frames, so that placing the icon allocates nothing.
    std::vector<Platform::Vector3> candidates;
    std::vector<Platform::Rect> places;
    ChillSurroundings around;
};

/// Makes a picture drawn over the place, such as the chill over her head, take the taps that land on it,
/// so that they reach nothing behind it: neither a thing there, such as a doorway, nor the floor. Such a
/// picture stands for nothing that a tap could use, so a tap on it does nothing. It takes taps while its
/// renderer is on and shows, during play.
class TapCatcher : public Platform::Component {
    DESCRIBED(TapCatcher, Platform::Component)

public:
    /// Below this opacity the picture is out of notice, and taps go through it.
    float minAlpha = 0.2f;

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    /// Whether a screen point, in pixels from the bottom left, lies on the picture as it shows.
    bool IsOnPicture(Platform::Vector2 screenPoint) const;

    Platform::Ref<Platform::SpriteRenderer> rend;
    /// Whether the finger now down was put down on the picture.
    bool touchOnPicture = false;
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

/// What one condition of an icon's attention picture tests. The names are the content's.
enum class ConditionType { IntegerVariable, BoolenVariable, Inventory, SceneObjectSwitcher };

struct TargetCondition {
    static void Describe(Platform::Type<TargetCondition>& type);

    /// Whether the condition holds now; a missing variable reads as 0 or false, with the framework's
    /// warning.
    bool Holds() const;

    ConditionType conditionType = ConditionType::IntegerVariable;
    int variableID = -1;
    int inventoryItemID = -1;
    /// Expected truth for the boolean, inventory and scene-object conditions.
    bool targetBoolenValue = true;
    int targetIntegerValue = 0;
    /// Counts as present while it exists, active or not.
    Platform::Ref<Platform::SceneObject> switcherObject;
    /// Conditions of one group are ANDed, the groups ORed; an empty name is a group of its own.
    std::string AndGroup;
};

/// Swaps its icon between a normal and an attention picture at each entry into normal play.
class HotSpotSpriteChanger : public Platform::Component {
    DESCRIBED(HotSpotSpriteChanger, Platform::Component)

public:
    void OnGameStatusChange(Tovel::GameState gameState);
    void SetIcon();
    /// False before the first frame has taken the renderer.
    bool GetIsAttention() const;
    /// Makes every game-state listener of the scene refresh, not only this icon; scene events call it.
    void ForceChangeState();

    Platform::Ref<Platform::Sprite> normalSprite;
    Platform::Ref<Platform::Sprite> attentionSprite;
    Platform::Ref<Platform::SpriteRenderer> rend;
    Platform::Vector3 normalLocalPos{0.0f};
    Platform::Vector3 attentionLocalPos{0.0f};
    Platform::Ref<UIWave> uIWave;
    std::vector<TargetCondition> targetConditions;

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    /// Group names in order of first appearance, so that evaluation never depends on hashing.
    std::vector<std::string> andGroupSet;
    std::map<std::string, bool> isAttentionTable;
    bool subscribed = false;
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
