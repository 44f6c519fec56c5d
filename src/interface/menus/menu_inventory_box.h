#pragma once
/// A scrollable grid of slots filled from a list: the player's items, the selected item, a container's
/// contents, the collected documents or the objectives.

#include "interface/menus/menu_dialog_list.h"
#include "interface/menus/menu_element.h"

#include <optional>

namespace Platform {
class Button;
class UiText;
} // namespace Platform

namespace Tovel {

class ActionListAsset;
class Container;
class RuntimeInventory;
struct InvInstance;

enum class Tovel_InteractionMethod : int;

enum class Tovel_InventoryBoxType : int {
    Default,
    HotspotBased,
    CustomScript,
    DisplaySelected,
    DisplayLastSelected,
    Container,
    CollectedDocuments,
    Objectives,
};
enum class InventoryItemCountDisplay : int { OnlyIfMultiple, Always, Never, OnlyIfStackable };
enum class ContainerSelectMode : int {
    MoveToInventory,
    MoveToInventoryAndSelect,
    SelectItemOnly,
    CustomScript
};

class MenuInventoryBox : public MenuElement {
    DESCRIBED(MenuInventoryBox, MenuElement)

public:
    MenuInventoryBox();
    ~MenuInventoryBox() override;

    /// The canvas buttons, by constant ID, one per visible slot.
    std::vector<int> uiSlotIDs;
    Tovel_InventoryBoxType inventoryBoxType = Tovel_InventoryBoxType::Default;
    Platform::Ref<ActionListAsset> actionListOnClick;
    int maxSlots = 10;
    bool limitToCategory = false;
    std::vector<int> categoryIDs;
    bool preventInteractions = false;
    bool preventSelection = false;
    /// When false, the list is padded with empty entries to whole pages.
    bool limitMaxScroll = true;
    /// An interaction menu's box lists only the items that have an interaction for the menu's target.
    bool limitToDefinedInteractions = true;
    ContainerSelectMode containerSelectMode = ContainerSelectMode::MoveToInventoryAndSelect;
    ConversationDisplayType displayType = ConversationDisplayType::IconOnly;
    UIHideStyle uiHideStyle = UIHideStyle::DisableObject;
    InventoryItemCountDisplay inventoryItemCountDisplay = InventoryItemCountDisplay::OnlyIfMultiple;
    Platform::Ref<Platform::TextureAsset> emptySlotTexture;
    Platform::Ref<Container> overrideContainer;
    /// Hovering a slot rewrites the hotspot label.
    bool updateHotspotLabelWhenHover = false;
    /// Which picture of a canvas slot shows the item.
    LinkUIGraphic linkUIGraphic = LinkUIGraphic::ImageComponent;
    /// A click on a document opens it; on an objective selects it.
    bool autoOpenDocument = true;
    /// Which objectives an Objectives box lists: all, active, complete or failed.
    int objectiveDisplayType = 0;

    std::unique_ptr<MenuElement> DuplicateSelf(bool fromEditor, bool ignoreCanvasFields) const override;
    bool ReferencesObjectOrID(const Platform::SceneObject* object, int id) const override;
    void LoadCanvasUI(Menu* menu, Platform::Canvas* canvas, bool addEventListeners) override;
    bool ProcessClick(Menu* menu, int slot, MouseState mouseState) override;
    std::string GetLabel(int slot, int languageNumber) override;
    /// What the hovered slot names in the hotspot label: its item, or a document's or objective's title
    /// where only its picture shows or the box asks for it.
    std::string GetHotspotLabelOverride(int slot, int languageNumber) override;
    void PreDisplay(int slot, int languageNumber, bool isActive) override;
    void Display(const Platform::GuiStyle& style, int slot, float zoom, bool isActive) override;
    int MaxSlotsForOffset() const override;
    void Shift(Tovel_ShiftInventory shiftType, int amount) override;
    bool CanBeShifted(Tovel_ShiftInventory shiftType) const override;
    void RecalculateSize(MenuSource source) override;
    void HideAllUISlots() override;
    void SetUIInteractableState(bool state) override;
    Platform::SceneObject* GetObjectToSelect(int slot) const override;
    Platform::RectTransform* GetCanvasRect(int slot) const override;
    /// A container's box in a container menu keeps showing the contents while that menu fades out.
    void OnMenuTurnOn(Menu* menu) override;

    /// The list for this box's type, padded to whole pages unless the scroll is limited.
    std::vector<std::shared_ptr<InvInstance>> GetItemList() const;
    std::vector<std::shared_ptr<InvInstance>>
    AddExtraNulls(std::vector<std::shared_ptr<InvInstance>> list) const;
    /// The entry at `offset` + slot; none past the list or for an empty entry.
    std::shared_ptr<InvInstance> GetInstance(int slot) const;
    /// The visible slot holding the item; -1 when no visible slot does.
    int GetItemSlot(int itemID) const;
    /// The canvas button of the visible slot holding the item; none when the item is scrolled away.
    Platform::Button* GetUIButtonWithItem(int itemID) const;
    std::string GetCount(int slot) const;

    // Clicks: selecting, using, combining, examining and reordering items, and container transfers.
    /// The click rules of the settings' interaction method for the slot; false when the click is unhandled.
    bool HandleDefaultClick(MouseState mouseState, int slot);
    /// A click on a slot of a container's contents.
    bool ClickContainer(MouseState mouseState, int slot);
    /// Combines the instance with the cycled item, or uses it with the cycled interaction's icon.
    void ClickInvItemToInteract(const std::shared_ptr<InvInstance>& instance);
    /// False for a Default or Container box that prevents interactions.
    bool AllowInteractions() const;
    /// False for a Default or Container box that prevents selection.
    bool AllowSelection() const;
    /// The index in the unfiltered list of the entry at `index` of the category-filtered one.
    int UnfilteredIndex(int index) const;
    void ResetOffset() { offset = 0; }
    const std::vector<std::shared_ptr<InvInstance>>& InvInstances() const { return invInstances; }

private:
    bool ListsDocuments() const {
        return inventoryBoxType == Tovel_InventoryBoxType::CollectedDocuments ||
               inventoryBoxType == Tovel_InventoryBoxType::Objectives;
    }
    /// Under cycling interaction choice the cycle itself decides which items an interaction menu lists.
    bool ForceLimitByReference() const;
    /// The items an interaction menu's box lists for the menu's item or hotspot.
    std::vector<std::shared_ptr<InvInstance>> InteractionMenuItems() const;
    bool HasPreventFlags() const {
        return inventoryBoxType == Tovel_InventoryBoxType::Default ||
               inventoryBoxType == Tovel_InventoryBoxType::Container;
    }
    /// A Default box puts the selection down on an empty slot, or from elsewhere: the click's result, or
    /// none when the click goes on by the interaction method.
    std::optional<bool> PutSelectionDown(int index, const std::shared_ptr<InvInstance>& selected);
    /// Moves the entry's units into the player's inventory, one at a time unless the whole stack moves.
    void MoveToInventory(RuntimeInventory& inventory, const std::shared_ptr<InvInstance>& entry, bool select);
    bool ClickByMethod(Tovel_InteractionMethod method, MouseState mouseState, int index,
                       const std::shared_ptr<InvInstance>& selected);
    bool ClickChooseHotspotThenInteraction(MouseState mouseState, int index,
                                           const std::shared_ptr<InvInstance>& selected);
    bool ClickChooseInteractionThenHotspot(MouseState mouseState, int index,
                                           const std::shared_ptr<InvInstance>& selected);
    bool ClickContextSensitive(MouseState mouseState, int index,
                               const std::shared_ptr<InvInstance>& selected);
    /// Selects the entry unless the box prevents selection; the result says whether it did.
    bool SelectUnlessPrevented(const std::shared_ptr<InvInstance>& entry);
    /// The documents or objectives listed, by ID, in order.
    std::vector<int> ListedEntries() const;

    void OnMenuTurnOff(Menu* menu, bool isInstant);

    std::vector<std::shared_ptr<InvInstance>> invInstances;
    /// The container whose menu is turning off; the open container is already none by then.
    Platform::Ref<Container> pendingCloseContainer;
    std::vector<int> entryIDs;
    std::vector<std::string> labels;
    using SlotLink = SlotButtons::Slot;
    std::vector<SlotLink> slots;
};

} // namespace Tovel
