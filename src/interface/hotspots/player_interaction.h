#pragma once
/// Turns pointer input into hotspot interactions: each frame it finds the hotspot under the pointer,
/// selects and deselects it and reads clicks by the interaction method; a committed click walks the
/// player to the hotspot or turns them to face it, then runs the button's action list.

#include "platform/base/math.h"
#include "platform/scene/component.h"

#include <memory>
#include <string>

namespace Tovel {

class Hotspot;
class Marker;
struct InvInstance;
class Menu;
class DetectHotspots;
class ActionListAsset;
class InvItem;
struct Button;

/// The kind of a committed interaction.
enum class InteractionType : int { Use, Examine, Inventory };

enum class GameState : int;

class PlayerInteraction : public Platform::Component {
    DESCRIBED(PlayerInteraction, Platform::Component)

public:
    using InstancePtr = std::shared_ptr<InvInstance>;

    void UpdateInteraction();
    void UpdateInventory();
    void UpdateInteractionLabel();
    std::string GetInteractionLabel(int languageNumber);

    void SetActiveHotspot(Hotspot* hotspot);
    void DeselectHotspot(bool isInstant = false);
    void ClickInteractionIcon(Menu* menu, int iconID);
    /// Commits a click on the selected hotspot by the interaction method.
    void HandleInteraction();

    // Starting, carrying out and stopping interactions.
    void UseHotspot(Hotspot* hotspot, int iconID);
    void ExamineHotspot(Hotspot* hotspot);
    void UseInventoryOnHotspot(Hotspot* hotspot, const InstancePtr& instance, bool checkCarrying);
    void ClickButton(InteractionType type, int iconID, const InstancePtr& instance,
                     Hotspot* clickedHotspot = nullptr);
    void ClickHotspotToInteract(Hotspot* clickedHotspot);
    void ClickHotspotToWalk(Marker* marker);
    /// Abandons the walk or turn under way; its list does not run.
    void StopInteraction();
    /// Ends the player's walk to the hotspot and announces it.
    void StopMovingToHotspot();
    /// Runs a list for an interaction that the hotspot does not handle.
    void RunUnhandledHotspotInteraction(ActionListAsset* list, Hotspot* target, bool passHotspot);

    void SetNextInteraction();
    void SetPreviousInteraction();
    /// Cycles forwards for what that does to the selected item, and keeps the interaction index.
    void PreAutoCycle();
    void ResetInteractionIndex();
    int GetActiveUseButtonIconID();

    Hotspot* GetActiveHotspot() const { return hotspot.Get(); }
    Hotspot* GetLastOrActiveHotspot();
    Hotspot* GetHotspotMovingTo() const { return hotspotMovingTo.Get(); }
    /// The selected hotspot's icon on screen, as fractions of the screen; (0, 0) with no hotspot.
    Platform::Vector2 GetHotspotScreenCentre() const;
    Platform::Vector2 GetLastHotspotScreenCentre() const;
    bool IsMouseOverHotspot();
    /// The hotspot a tap at the pointer is for: the one whose marker or picking area lies under it, or the
    /// one under the finger as it went down, for a tap that waited for it to lift.
    Hotspot* HotspotUnderPointer();
    bool IsDroppingInventory() const;
    bool DoesHotspotHaveInventoryInteraction() const;
    /// The "DefaultInteraction" button went down this frame, where choosing an icon first allows it.
    bool IsInvokingDefaultInteraction();
    /// A canvas control under the pointer keeps the click from the scene, when the settings say so.
    virtual bool CanvasUIBlocksClick() const;
    void IgnoreInputThisFrame() { ignoreInputThisFrame = true; }
    int InteractionIndex() const { return interactionIndex; }
    void SetInteractionIndex(int value) { interactionIndex = value; }
    bool InPreInteractionCutscene() const { return inPreInteractionCutscene; }
    const std::string& InteractionLabel() const { return interactionLabel; }
    const std::string& MovingToHotspotLabel() const { return movingToHotspotLabel; }

    bool inPreInteractionCutscene = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Hotspot* CheckForHotspots();
    bool CheckHotspotValid(Hotspot* candidate) const;
    /// In a 3D scene, the hotspot whose body a ray from the view through the pointer meets first.
    Hotspot* HotspotOnViewRay(float length) const;
    static DetectHotspots* PlayersDetector();
    void HandleInteractionMenu();
    /// Moves the interaction index through the hovered item's or the hotspot's interaction cycle.
    void OffsetInteraction(bool forwards);
    void RightClickWithItem();
    void ContextSensitiveClick();
    void ChooseHotspotThenInteractionClick();
    void ChooseHotspotThenInteractionClickProcess(bool doubleTap);
    /// Turns the player's head to a hotspot as it is chosen, when the settings ask for it.
    void FaceOnSelect(Hotspot& target);
    /// Each frame, keeps the player's head on the selected hotspot, or lets it go when none is.
    void FaceHotspots();
    void ContextSensitiveClickProcess(bool doubleTap, Hotspot* found);
    bool CanDoDoubleTap() const;
    void ChooseInteractionThenHotspotClick(Hotspot& selected, const InstancePtr& item);
    Button* ChooseButton(InteractionType type, int iconID, const InstancePtr& instance, Hotspot& target);
    void StopUseObject();
    /// Moves the cycling cursors on, or back to their start, once a click is committed.
    void CycleAfterClick();
    void OnInitialiseScene();
    void OnUseInventory(InvItem* item, int iconID);
    void OnCombineInventory(InvItem* a, InvItem* b);
    void OnEnterGameState(GameState state);
    void RunUnhandledItem(Hotspot& target, const InstancePtr& instance);
    Platform::Task<> UseObject(InstancePtr instance, Platform::Ref<Hotspot> target);
    void RunButton(Hotspot& target, Button& button, const InstancePtr& instance);

    std::string interactionLabel;
    Platform::Ref<Hotspot> hotspotMovingTo;
    Platform::Ref<Hotspot> hotspot;
    Platform::Ref<Hotspot> lastHotspot;
    Button* button = nullptr;
    Platform::Ref<Hotspot> buttonOwner;
    int interactionIndex = -1;
    Platform::Ref<Hotspot> manualHotspot;
    std::string movingToHotspotLabel;
    bool ignoreInputThisFrame = false;
    int lastClickedCursorID = -1;
    Platform::RoutineHandle useObject;
};

} // namespace Tovel
