#pragma once
/// Inventory item definitions: the item itself, its categories, its properties and its interactions.
/// Definitions stay in the inventory definitions asset and are shared by every carried instance.

#include "data/variables/gvar.h"
#include "interface/cursor/cursor_icon.h"

#include <memory>
#include <string>
#include <vector>

namespace Tovel {

class ActionListAsset;

enum class ItemStackingMode { All, Single, Stack };

/// The words around an item's name in a use-on label.
struct HotspotPrefix {
    static void Describe(Platform::Type<HotspotPrefix>& type);

    std::string label;
    int lineID = -1;
};

struct InvBin {
    static void Describe(Platform::Type<InvBin>& type);

    std::string label;
    int id = 0;
};

/// An item property: a variable that may be limited to items of some categories.
class InvVar : public GVar {
public:
    static void Describe(Platform::Type<InvVar>& type);

    InvVar() = default;
    /// A new property definition whose ID none of `idArray` has.
    explicit InvVar(const std::vector<int>& idArray);
    /// The instance's own copy of a property: values, labels, line IDs, links and category limit, and
    /// both object references.
    static std::shared_ptr<InvVar> CopyForInstance(const InvVar& source);

    /// The value as text for a stack of `count`.
    std::string GetDisplayValue(int languageNumber, int count);
    /// Reads one saved value; a value that does not parse keeps the old one.
    void LoadData(const std::string& text);
    /// A property's translatable text is its pop-up label list.
    std::string GetTranslatableString(int) override { return GetPopUpsString(); }
    int GetTranslationID(int) override { return popUpsLineID; }
    Tovel_TextType GetTranslationType(int) override { return Tovel_TextType::InventoryItemProperty; }

    bool limitToCategories = false;
    std::vector<int> categoryIDs;
};

struct InvInteractionBase {
    int ID() const { return idPlusOne - 1; }
    void SetID(int id) { idPlusOne = id + 1; }

    Platform::Ref<ActionListAsset> actionList;
    int idPlusOne = 0;
};

struct InvInteraction : InvInteractionBase {
    static void Describe(Platform::Type<InvInteraction>& type);

    CursorIcon icon;
    bool disabledOnStart = false;
};

struct InvCombineInteraction : InvInteractionBase {
    static void Describe(Platform::Type<InvCombineInteraction>& type);

    int combineID = 0;
    bool disabledOnStart = false;
};

class InvItem : public ITranslatable {
public:
    static void Describe(Platform::Type<InvItem>& type);

    InvItem() = default;
    /// A new definition whose ID none of `idArray` has.
    explicit InvItem(const std::vector<int>& idArray);
    ~InvItem() override = default;

    /// Normalises older definition data; repeating it changes nothing.
    void Upgrade();
    std::string GetLabel(int languageNumber);
    InvVar* GetProperty(int propertyID) const;
    bool DoesHaveInventoryInteraction(const InvItem* other) const;
    bool HasCursorIcon() const;

    // Calls that act on a fresh one-unit instance of this definition.
    void RunUseInteraction(int iconID = -1);
    void RunExamineInteraction();
    void CombineWithSelf();
    void CombineWithItem(InvItem* other);
    void CombineWithItem(int otherItemID);
    void Select();
    /// Matches the fresh instance's interactions and shows them as the runtime inventory shows a hovered
    /// item's.
    void ShowInteractionMenu();
    /// Asks the menus to open the inventory interaction menus for the fresh instance.
    void ShowInteractionMenus();

    std::string GetTranslatableString(int index) override;
    int GetTranslationID(int index) override;
    Tovel_TextType GetTranslationType(int index) override;

    std::string label;
    int id = 0;
    std::string altLabel;
    bool carryOnStart = false;
    bool carryOnStartNotDefault = false;
    std::vector<int> carryOnStartIDs;
    std::vector<std::shared_ptr<InvVar>> vars;
    bool canCarryMultiple = false;
    int count = 0;
    bool canBeLowerCase = false;
    int maxCount = 999;
    ItemStackingMode itemStackingMode = ItemStackingMode::All;
    Platform::Ref<Platform::Object> tex;
    Platform::Ref<Platform::Object> activeTex;
    Platform::Ref<Platform::Object> selectedTex;
    Platform::Ref<Platform::Object> linkedTemplate;
    CursorIcon cursorIcon;
    int lineID = -1;
    int binID = -1;
    bool overrideUseSyntax = false;
    HotspotPrefix hotspotPrefix1{"Use", -1};
    HotspotPrefix hotspotPrefix2{"on", -1};
    Platform::Ref<ActionListAsset> useActionList;
    Platform::Ref<ActionListAsset> lookActionList;
    std::vector<InvInteraction> interactions;
    std::vector<InvCombineInteraction> combineInteractions;
    std::vector<Platform::Ref<ActionListAsset>> combineActionList;
    std::vector<int> combineID;
    Platform::Ref<ActionListAsset> unhandledActionList;
    Platform::Ref<ActionListAsset> unhandledCombineActionList;
    int carryOnStartID = 0;
    bool useSeparateSlots = false;
    bool selectSingle = false;
};

} // namespace Tovel
