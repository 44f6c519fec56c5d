#pragma once
/// A scene object the player can interact with: a door, an object, a person. It owns its interaction
/// buttons, each bound to an action list run when the player uses it, examines it or applies an item to
/// it; it knows its display name, where its icon sits and where the player should face, and whether it
/// is on. Its picking area is a flat shape in its object's space.

#include "actions/action_list_kinds.h"
#include "data/inventory/inv_instance.h"
#include "platform/base/math.h"
#include "platform/physics/shape2d.h"
#include "platform/scene/component.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {
class SceneObject;
class Transform;
class Camera;
class Sprite;
class SpriteRenderer;
} // namespace Platform

namespace Tovel {

class ActionListAsset;
class SettingsManager;
class Interaction;
class Highlight;
class Marker;
class InteractiveBoundary;
struct InvInstance;
class DetectHotspots;
class _Camera;
class Hotspot;

enum class InteractionSource : int { InScene, AssetFile, CustomScript };
enum class CentrePointOverrides : int { FacingAndIconPosition, FacingPositionOnly, IconPositionOnly };
enum class DoubleClickingHotspot : int {
    MakesPlayerRun,
    TriggersInteractionInstantly,
    DoesNothing,
    IsRequiredToUse
};
enum class PlayerAction : int { DoNothing, TurnToFace, WalkTo, WalkToMarker };
enum class HotspotInteractionType : int {
    NotFound,
    Use,
    Examine,
    Inventory,
    UnhandledInventory,
    UnhandledUse
};

/// One interaction of a hotspot.
struct Button {
    static void Describe(Platform::Type<Button>& type);

    /// Whether any field differs from a new button's.
    bool IsButtonModified() const;
    /// Copies every field but the select mode.
    void CopyButton(const Button& other);
    /// The label of this button of `hotspot`, as a walk to it shows: its icon's (the look icon's for the
    /// examine button, the item's use-on words for an inventory button) and the hotspot's name; "" for a
    /// button of no kind the hotspot has.
    std::string GetFullLabel(Hotspot* hotspot, InvInstance* item, int languageNumber) const;

    Platform::Ref<Interaction> interaction;
    Platform::Ref<ActionListAsset> assetFile;
    Platform::Ref<Platform::SceneObject> customScriptObject;
    std::string customScriptFunction;
    bool isDisabled = false;
    int invID = 0;
    int iconID = -1;
    SelectItemMode selectItemMode = SelectItemMode::Use;
    PlayerAction playerAction = PlayerAction::DoNothing;
    bool setProximity = false;
    float proximity = 1.0f;
    bool faceAfter = false;
    bool isBlocking = false;
    int parameterID = -1;
    int invParameterID = -1;
};

class Hotspot : public Platform::Component {
    DESCRIBED(Hotspot, Platform::Component)

public:
    Hotspot();
    ~Hotspot() override;

    // Switching. Without arguments, each is a change made by script.
    void TurnOn() { TurnOn(true); }
    void TurnOff() { TurnOff(true); }
    virtual void TurnOn(bool manualSet);
    virtual void TurnOff(bool manualSet);
    /// False once destroyed; true unless turned off and on the deactivated layer.
    virtual bool IsOn() const;
    /// On while the limiting camera is `camera`; nothing for a hotspot without a camera limit.
    void LimitToActiveCamera(Platform::Component* camera);
    _Camera* limitToCamera() const { return _limitToCamera.Get(); }
    /// Applies the limit at once, by the main camera's attached camera.
    void SetLimitToCamera(_Camera* camera);

    // Buttons.
    void SetButtonState(Button& button, bool enabled);
    HotspotInteractionType GetButtonInteractionType(const Button* button) const;
    Button* GetFirstUseButton();
    int GetFirstUseIcon();
    Button* GetUseButton(int iconID);
    Button* GetInvButton(int invID);
    int FindFirstEnabledInteraction() const;
    int FindLastEnabledInteraction() const;
    bool HasEnabledUseInteraction(int iconID) const;
    bool HasEnabledInvInteraction(int invID) const;
    bool IsSingleInteraction() const;
    bool HasContextUse() const;
    bool HasContextLook() const;
    bool HasInventoryInteraction(const InvInstance* instance) const;
    int GetNumInteractions(int numInvInteractions) const;
    int GetNextInteraction(int index, int numInvInteractions) const;
    int GetPreviousInteraction(int index, int numInvInteractions) const;
    /// The item of the inventory entry at the interaction index; -1 for none.
    int GetActiveInvButtonID();
    /// On reselection, brings back the interaction last cycled to, or the first, as the settings say.
    void RestoreInteraction();
    /// The carried instances that the enabled inventory buttons take, built when asked or when none yet.
    MatchingInvInteractionData* GetMatchingInvInteractionData(bool rebuild);
    void ResetMainIcon() { mainIconID = -2; }
    /// The icon of the first enabled use button that has one, else the examine button's, else the first
    /// enabled use button's; cached until reset. -1 for none.
    int GetMainIcon();

    // Running interactions by script.
    void RunUseInteraction(int iconID = -1);
    void RunExamineInteraction();
    void RunInventoryInteraction(int invID);

    // Selection.
    void Select();
    void Deselect();
    void DeselectInstant();
    void Flash();
    /// Plays the icon's animation from its first frame, where the icon is an interaction's.
    void RestartIconAnimation();
    /// Makes this the selected hotspot, or lets it go, for detection by script.
    void SetAsActive();
    void SetAsInactive();

    // Per frame.
    /// Moves the hotspot between the hotspot and distant layers by whether it handles the chosen item or
    /// icon; true when it is shown. A hotspot turned off stays where it is.
    bool UpdateUnhandledVisibility();
    /// Works out the icon's opacity; true when the icon may be drawn.
    bool UpdateIcon();
    /// Raises the highlight's floor as the pointer nears the icon.
    void SetProximity(bool isGameplay);
    /// Under vicinity detection: a hotspot out of the detector's reach moves to the distant layer.
    void UpdateProximity(DetectHotspots* detector);
    void SetIconVisibility(bool show, float speed = 5.0f);
    /// Draws the icon at its opacity, on screen or in the world.
    void DrawHotspotIcon(bool inWorldSpace);
    float IconAlpha() const { return iconAlpha; }

    // Names.
    std::string GetName(int languageNumber);
    void SetName(const std::string& newName, int newLineID);
    /// The translation line of the name shown, which `SetName` sets.
    int DisplayLineID() const { return displayLineID; }
    /// The label shown over the hotspot: a prefix for the chosen icon or item, then the name.
    std::string GetFullLabel(int languageNumber, int cursorID = -1);
    /// `prefix` before the name, which is lower-cased after a prefix when it may be; the bare name without
    /// one.
    std::string WithName(const std::string& prefix, int languageNumber);

    // Positions.
    Platform::Vector3 GetIconPosition(bool inLocalSpace = false) const;
    Platform::Vector3 GetFacingPosition(bool inLocalSpace = false) const;
    bool PlayerIsWithinBoundary() const;
    /// Whether the picking area holds a world point.
    bool ContainsPoint(Platform::Vector2 worldPoint);
    /// The smallest world rectangle that holds the picking area.
    Platform::Rect AreaBounds();
    /// The depth of the picking area: lower is nearer.
    float Depth() const;
    /// Where a marker drawn for this hotspot shows, in world units, while it shows: a tap there is a tap
    /// on the hotspot, before any picking area, since the marker is drawn over the scene. Empty when no
    /// marker shows. Not saved: whatever draws the marker sets it again each frame.
    void SetMarkerArea(std::optional<Platform::Rect> area) { markerArea = area; }
    const std::optional<Platform::Rect>& MarkerArea() const { return markerArea; }
    bool MarkerContainsPoint(Platform::Vector2 worldPoint) const;

    InteractionSource interactionSource = InteractionSource::InScene;
    Platform::Ref<InteractiveBoundary> interactiveBoundary;
    std::string hotspotName;
    int lineID = -1;
    Platform::Ref<Highlight> highlight;
    Platform::Ref<Marker> walkToMarker;
    Platform::Ref<Platform::Transform> centrePoint;
    CentrePointOverrides centrePointOverrides = CentrePointOverrides::FacingAndIconPosition;
    bool provideUseInteraction = false;
    std::vector<Button> useButtons;
    bool oneClick = false;
    bool provideLookInteraction = false;
    Button lookButton;
    bool provideInvInteraction = false;
    std::vector<Button> invButtons;
    bool provideUnhandledUseInteraction = false;
    bool provideUnhandledInvInteraction = false;
    Button unhandledUseButton;
    Button unhandledInvButton;
    bool canBeLowerCase = false;
    bool drawHotSpotIcon = false;
    int lastInteractionIndex = 0;
    /// The sorting of the icon's sprite when icons are drawn in the world.
    std::string iconSortingLayer;
    int iconSortingOrder = 0;
    DoubleClickingHotspot doubleClickingHotspot = DoubleClickingHotspot::MakesPlayerRun;
    bool playerTurnsHead = true;
    /// The picking area, in the object's space.
    Platform::Shape2D area;
    bool tooFarAway = false;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static int LayerNamed(const std::string& name);
    std::string GetLabelPrefix(int languageNumber, int cursorID);
    /// The words for the interaction that the cycling interaction menu has reached.
    std::string CycledInteractionLabel(int languageNumber);
    const Platform::WorldShape2D& WorldArea();
    void DrawWorldIcon(const SettingsManager& settings, const Platform::Camera& camera);

    Platform::Ref<_Camera> _limitToCamera;
    std::shared_ptr<MatchingInvInteractionData> matchingInvInteractionData;
    void OnSwitchCamera(_Camera* fromCamera, _Camera* toCamera, float transitionTime);
    void OnChangeLanguage(int language);
    /// The limit against the camera the main camera shows now.
    void ApplyCameraLimit();
    /// Behind the camera, or with icons occluded, hidden behind another object from it.
    bool IconOutOfView(const SettingsManager& settings) const;
    bool isOn = true;
    int displayLineID = -1;
    int mainIconID = -2;
    std::string cachedLabel;
    int cachedLanguage = -1;
    float iconAlpha = 0.0f;
    /// The world-space icon: a child's sprite renderer, and the sprite this hotspot owns for it.
    Platform::Ref<Platform::SpriteRenderer> iconRenderer;
    std::unique_ptr<Platform::Sprite> iconSprite;
    bool manuallyShowIcon = false;
    float manualShowIconSpeed = 5.0f;
    std::optional<Platform::Rect> markerArea;
    Platform::WorldShape2D worldArea;
    Platform::Shape2D worldAreaShape;
    uint32_t worldAreaVersion = 0;
    bool worldAreaBuilt = false;
};

} // namespace Tovel
