#pragma once
/// A scrollable grid of slots filled from a list: the player's items, the selected item, a container's
/// contents, the collected documents or the objectives.

#include "interface/menus/menu_dialog_list.h"
#include "interface/menus/menu_element.h"

namespace Platform {
class Button;
class UiText;
} // namespace Platform

namespace Tovel {

class ActionListAsset;
class Container;
struct InvInstance;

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
    ContainerSelectMode containerSelectMode = ContainerSelectMode::MoveToInventoryAndSelect;
    ConversationDisplayType displayType = ConversationDisplayType::IconOnly;
    UIHideStyle uiHideStyle = UIHideStyle::DisableObject;
    InventoryItemCountDisplay inventoryItemCountDisplay = InventoryItemCountDisplay::OnlyIfMultiple;
    Platform::Ref<Platform::TextureAsset> emptySlotTexture;
    Platform::Ref<Container> overrideContainer;
    /// A click on a document opens it; on an objective selects it.
    bool autoOpenDocument = true;
    /// Which objectives an Objectives box lists: all, active, complete or failed.
    int objectiveDisplayType = 0;

    std::unique_ptr<MenuElement> DuplicateSelf(bool fromEditor, bool ignoreCanvasFields) const override;
    void LoadCanvasUI(Menu* menu, Platform::Canvas* canvas, bool addEventListeners) override;
    bool ProcessClick(Menu* menu, int slot, MouseState mouseState) override;
    std::string GetLabel(int slot, int languageNumber) override;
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
    void ResetOffset() { offset = 0; }
    const std::vector<std::shared_ptr<InvInstance>>& InvInstances() const { return invInstances; }

private:
    bool ListsDocuments() const {
        return inventoryBoxType == Tovel_InventoryBoxType::CollectedDocuments ||
               inventoryBoxType == Tovel_InventoryBoxType::Objectives;
    }
    /// The documents or objectives listed, by ID, in order.
    std::vector<int> ListedEntries() const;

    std::vector<std::shared_ptr<InvInstance>> invInstances;
    std::vector<int> entryIDs;
    std::vector<std::string> labels;
    struct SlotLink {
        Platform::Ref<Platform::Button> button;
        Platform::Ref<Platform::UiText> text;
    };
    std::vector<SlotLink> slots;
};

} // namespace Tovel
