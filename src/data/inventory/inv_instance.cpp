/*
 * Holds one stack of an item: its count, how many units are marked to move, its property values
 * and its switched-off interactions. `Build` fills a new instance from the item definition, while
 * `CopyOf` shares the property, cursor and disabled-set objects of an existing one. Units leave
 * through `CreateTransferInstance`, which splits off the marked part and announces the removal;
 * `Clear` takes the same path and drops that part. The disabled sets are the stored state, and the
 * enabled lists are derived from them, so a change to a set must be followed by a rebuild. Saved
 * text is applied over a freshly built instance.
 */
#include "data/inventory/inv_instance.h"

#include "actions/action_list_asset.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/inventory_manager.h"
#include "core/managers/settings_manager.h"
#include "data/inventory/container.h"
#include "data/inventory/inv_collection.h"
#include "data/inventory/inventory_settings.h"
#include "data/runtime_inventory.h"
#include "platform/base/strings.h"
#include "platform/scene/scene_object.h"

#include <algorithm>

namespace Tovel {

namespace {

bool SetContains(const std::vector<int>& set, int value) {
    return std::find(set.begin(), set.end(), value) != set.end();
}

// Keeps the vector free of duplicates and in order of insertion, which is also the order it is
// saved in.
void SetInsert(std::vector<int>& set, int value) {
    if (!SetContains(set, value)) {
        set.push_back(value);
    }
}

// An empty set is written as "#" because `ReadSet` takes an empty string as no data and would keep
// the starting set. The ids 3 and 7 give "3#7".
std::string SetText(const std::vector<int>& set) {
    if (set.empty()) {
        return "#";
    }
    std::vector<std::string> pieces;
    pieces.reserve(set.size());
    for (int id : set) {
        pieces.push_back(std::to_string(id));
    }
    return Platform::Text::Join(pieces, "#");
}

/// A non-empty saved list replaces the switched-off set, "#" being the empty one.
void ReadSet(std::vector<int>& set, const std::string& data) {
    // Without saved data the set filled from `disabledOnStart` stays as it is.
    if (data.empty()) {
        return;
    }
    set.clear();
    // Pieces that are not numbers are dropped, so "#" leaves the set cleared.
    for (const std::string& piece : Platform::Text::Split(data, '#')) {
        if (auto id = Platform::Text::ParseInt(piece)) {
            SetInsert(set, *id);
        }
    }
}

bool MultipleInteractions() {
    SettingsManager* settings = KickStarter::settingsManager();
    return InventorySettings::Interactions(settings) == InventoryInteractions::Multiple;
}

InvItem* FindItem(int itemID) {
    InventoryManager* inventory = KickStarter::inventoryManager();
    return inventory ? inventory->GetItem(itemID) : nullptr;
}

// `InvVars` returns a reference, so the empty list needs static lifetime; a local one would
// dangle.
const std::vector<std::shared_ptr<InvVar>>& NoProperties() {
    static const std::vector<std::shared_ptr<InvVar>> none;
    return none;
}

} // namespace

int MatchingInvInteractionData::GetInvInteractionIndex(int i) const {
    if (i < 0 || i >= static_cast<int>(invInteractionIndices.size())) {
        return -1;
    }
    return invInteractionIndices[static_cast<size_t>(i)];
}

// An index out of range is ignored. Where items cannot be given, any requested mode is stored as
// `Use`.
void MatchingInvInteractionData::SetSelectItemMode(int i, SelectItemMode mode) {
    if (i < 0 || i >= static_cast<int>(selectItemModes.size())) {
        return;
    }
    SettingsManager* settings = KickStarter::settingsManager();
    if (!InventorySettings::CanGiveItems(settings)) {
        mode = SelectItemMode::Use;
    }
    selectItemModes[static_cast<size_t>(i)] = mode;
}

InvInstance::InvInstance(InvItem* item, int count) {
    Build(item, count);
}

// The order matters: `invItem` must be set before `SetCount`, which reads the carry limit from it,
// and the disabled sets must exist and be filled before the enabled lists are rebuilt. A null item
// still yields a usable object, with id -1, that `IsValid` rejects.
void InvInstance::Build(InvItem* item, int units) {
    invItem = item;
    itemID = item ? item->id : -1;
    if (item) {
        item->Upgrade();
        // An item that cannot be carried in multiples starts as one unit, whatever was asked for,
        // even zero.
        if (!item->canCarryMultiple) {
            units = 1;
        }
    }
    SetCount(units);
    if (item) {
        // The list belongs to this instance. Without an item it stays null, and `InvVars` answers
        // with the shared empty list instead.
        invVars = std::make_shared<std::vector<std::shared_ptr<InvVar>>>();
        for (const auto& property : item->vars) {
            invVars->push_back(InvVar::CopyForInstance(*property));
        }
    }
    cursorIcon = std::make_shared<CursorIcon>(item ? item->cursorIcon : CursorIcon{});
    // The outer pointer is what copies share, so matching data put in through one instance is seen
    // by the others.
    matchingInvInteractionData = std::make_shared<std::shared_ptr<MatchingInvInteractionData>>();
    disabledInteractionIDs = std::make_shared<std::vector<int>>();
    disabledCombineIDs = std::make_shared<std::vector<int>>();
    if (item) {
        // `disabledOnStart` on standard interactions counts only in the multiple-interactions
        // mode; on combine interactions it counts in every mode.
        if (MultipleInteractions()) {
            for (const InvInteraction& interaction : item->interactions) {
                if (interaction.disabledOnStart) {
                    SetInsert(*disabledInteractionIDs, interaction.ID());
                }
            }
        }
        for (const InvCombineInteraction& interaction : item->combineInteractions) {
            if (interaction.disabledOnStart) {
                SetInsert(*disabledCombineIDs, interaction.ID());
            }
        }
    }
    RebuildEnabledInteractions();
    RebuildEnabledCombineInteractions();
    ComputeCanBeAnimated();
}

std::shared_ptr<InvInstance> InvInstance::Make(InvItem* item, int count) {
    return std::make_shared<InvInstance>(item, count);
}

// An unknown id gives an instance that `IsValid` rejects, not a null pointer.
std::shared_ptr<InvInstance> InvInstance::Make(int itemID, int count) {
    return Make(FindItem(itemID), count);
}

std::shared_ptr<InvInstance> InvInstance::Make(const std::string& itemName, int count) {
    InventoryManager* inventory = KickStarter::inventoryManager();
    return Make(inventory ? inventory->GetItem(itemName) : nullptr, count);
}

std::shared_ptr<InvInstance> InvInstance::Make(const ContainerItem& entry) {
    auto instance = Make(entry.ItemID(), entry.Count());
    // `Build` cuts the count of a single-carry item to 1, so the entry's count is set again: an
    // entry of 3 such items ends with 3. For stackable items the limit of `maxCount` still
    // applies.
    if (instance->invItem) {
        instance->SetCount(entry.Count());
    }
    return instance;
}

std::shared_ptr<InvInstance> InvInstance::Make(int itemID, int count, const std::string& propertyData,
                                               const std::string& disabledInteractionData,
                                               const std::string& disabledCombineData) {
    // The instance must be built first, because loading only overwrites properties and sets that
    // already exist.
    auto instance = Make(itemID, count);
    instance->LoadPropertyData(propertyData);
    instance->LoadDisabledInteractionData(disabledInteractionData);
    instance->LoadDisabledCombineData(disabledCombineData);
    return instance;
}

// The copy is shallow: property values and disabled sets are the same objects in both instances,
// so a change to a property through one shows in the other. The marked transfer count and the
// select mode are not carried over.
std::shared_ptr<InvInstance> InvInstance::CopyOf(const InvInstance& other) {
    auto copy = std::make_shared<InvInstance>();
    if (IsValid(&other)) {
        copy->itemID = other.itemID;
        copy->invItem = other.invItem;
        copy->lastInteractionIndex = other.lastInteractionIndex;
        copy->count = other.count;
        copy->invVars = other.invVars;
        copy->cursorIcon = other.cursorIcon;
        copy->matchingInvInteractionData = other.matchingInvInteractionData;
        copy->disabledInteractionIDs = other.disabledInteractionIDs;
        copy->disabledCombineIDs = other.disabledCombineIDs;
    } else {
        // An invalid source gives an empty instance. The sets are still created, since the rebuild
        // calls and `GetSaveData` dereference them.
        copy->itemID = -1;
        copy->count = -1;
        copy->matchingInvInteractionData = std::make_shared<std::shared_ptr<MatchingInvInteractionData>>();
        copy->disabledInteractionIDs = std::make_shared<std::vector<int>>();
        copy->disabledCombineIDs = std::make_shared<std::vector<int>>();
    }
    copy->ComputeCanBeAnimated();
    copy->RebuildEnabledInteractions();
    copy->RebuildEnabledCombineInteractions();
    return copy;
}

// A stack drained to 0 is invalid although it still points to its item; this is how emptied slots
// are recognised.
bool InvInstance::IsValid(const InvInstance* instance) {
    return instance && instance->count >= 1 && instance->itemID >= 0 && instance->invItem;
}

// Stackable items are held between 0 and `maxCount`: with a maximum of 5, a value of 8 becomes 5
// and -2 becomes 0. Other items have no upper limit here.
void InvInstance::SetCount(int value) {
    if (invItem && invItem->canCarryMultiple) {
        count = std::clamp(value, 0, std::max(invItem->maxCount, 0));
    } else {
        count = std::max(value, 0);
    }
}

// No mark means the whole stack: with 5 units, a mark of 0 gives 5 and a mark of 2 gives 2.
int InvInstance::TransferCount() const {
    return transferCount < 1 ? count : transferCount;
}

void InvInstance::SetTransferCount(int value) {
    // The inner `max` covers the count of -1 on an empty copy, since `std::clamp` needs an upper
    // bound no smaller than the lower.
    transferCount = std::clamp(value, 0, std::max(count, 0));
}

void InvInstance::SetSelectItemMode(SelectItemMode mode) {
    SettingsManager* settings = KickStarter::settingsManager();
    if (mode == SelectItemMode::Give && !InventorySettings::CanGiveItems(settings)) {
        mode = SelectItemMode::Use;
    }
    selectItemMode = mode;
}

const std::vector<std::shared_ptr<InvVar>>& InvInstance::InvVars() const {
    return invVars ? *invVars : NoProperties();
}

// Room left in this stack: a maximum of 10 with 7 held gives 3. Without an item there is no room.
int InvInstance::Capacity() const {
    return invItem ? invItem->maxCount - count : 0;
}

// The item's own mode matters only when there is more than one unit to split; a single unit is
// handled as `All`.
ItemStackingMode InvInstance::GetItemStackingMode() const {
    if (invItem && count > 1 && invItem->canCarryMultiple && invItem->maxCount > 1) {
        return invItem->itemStackingMode;
    }
    return ItemStackingMode::All;
}

// Once every unit is marked, no further one can be added to the selection.
bool InvInstance::CanStack() const {
    return GetItemStackingMode() == ItemStackingMode::Stack && count != transferCount;
}

void InvInstance::Announce(InventoryEventType type, InvCollection* collection, int amount) {
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnChangeInventory(collection, this, static_cast<int>(type), amount);
    }
}

// At the upper limit the clamp leaves the mark unchanged and no event is raised: with 3 of 3
// marked, another call does nothing.
void InvInstance::AddStack() {
    int old = transferCount;
    SetTransferCount(transferCount + 1);
    if (transferCount != old) {
        Announce(InventoryEventType::Select, nullptr, -1);
    }
}

void InvInstance::RemoveStack() {
    SetTransferCount(transferCount - 1);
    RuntimeInventory* runtime = KickStarter::runtimeInventory();
    // A mark of 0 would be read by `TransferCount` as the whole stack, so taking off the last
    // marked unit of the selected instance ends the selection instead.
    if (transferCount < 1 && runtime && runtime->SelectedInstance().get() == this) {
        runtime->SetNull();
    } else {
        Announce(InventoryEventType::Select, nullptr, -1);
    }
}

// Marked units are shown as already taken: 5 held with 2 marked displays 3.
int InvInstance::GetInventoryDisplayCount() const {
    return transferCount > 0 ? count - transferCount : count;
}

// Marking all 5 of 5 units is not partial, nor is marking none, since both move the whole stack.
bool InvInstance::IsPartialTransform() const {
    return TransferCount() != count;
}

// The pointer stays owned by the property list. That list is shared with copies, so a write
// through it reaches them too.
InvVar* InvInstance::GetProperty(int propertyID) const {
    if (!IsValid(this)) {
        return nullptr;
    }
    for (const auto& property : InvVars()) {
        if (property->id == propertyID) {
            return property.get();
        }
    }
    return nullptr;
}

InvVar* InvInstance::GetProperty(const std::string& label) const {
    if (!IsValid(this)) {
        return nullptr;
    }
    for (const auto& property : InvVars()) {
        if (property->label == label) {
            return property.get();
        }
    }
    return nullptr;
}

std::shared_ptr<InvInstance> InvInstance::CreateTransferInstance() {
    // The source must be looked up before the count drops: a fully drained instance is invalid,
    // and `GetSource` would return null for it.
    InvCollection* source = GetSource();
    auto moved = CopyOf(*this);
    if (!IsValid(this)) {
        return moved;
    }
    moved->transferCount = 0;
    moved->selectItemMode = SelectItemMode::Use;
    // With 5 units and 2 marked, the new instance takes 2 and this one keeps 3. With none marked,
    // the copy keeps the full 5 and this one falls to 0.
    if (transferCount >= 1) {
        moved->count = transferCount;
    }
    count -= moved->count;
    transferCount = 0;
    // Announced for the origin even when it is now empty: listeners learn what left it.
    Announce(InventoryEventType::Remove, source, moved->count);
    return moved;
}

void InvInstance::Clear() {
    Clear(0);
}

// An amount of 0 or less removes the whole stack, because an unmarked transfer takes everything; a
// larger one is capped at the count. From 5 units, `Clear(2)` leaves 3 and `Clear(9)` leaves 0.
void InvInstance::Clear(int amount) {
    if (!IsValid(this)) {
        return;
    }
    transferCount = std::min(std::max(amount, 0), count);
    CreateTransferInstance();
}

// The player's inventory is searched first, then the crafting area, then the registered
// containers. Null means the instance is invalid or lies in none of them, as with one just split
// off.
InvCollection* InvInstance::GetSource() const {
    if (!IsValid(this)) {
        return nullptr;
    }
    if (RuntimeInventory* runtime = KickStarter::runtimeInventory()) {
        if (runtime->PlayerInvCollection().IndexOf(this) >= 0) {
            return &runtime->PlayerInvCollection();
        }
        if (runtime->CraftingInvCollection().IndexOf(this) >= 0) {
            return &runtime->CraftingInvCollection();
        }
    }
    if (Container* container = GetSourceContainer()) {
        return &container->GetInvCollection();
    }
    return nullptr;
}

Container* InvInstance::GetSourceContainer() const {
    if (!IsValid(this)) {
        return nullptr;
    }
    Platform::Registry<Container>* registered = Container::Registered();
    return !registered ? nullptr : registered->Find([this](Container& container) {
        return container.GetInvCollection().IndexOf(this) >= 0;
    });
}

void InvInstance::Select(SelectItemMode mode) {
    if (!IsValid(this)) {
        return;
    }
    if (RuntimeInventory* runtime = KickStarter::runtimeInventory()) {
        // `shared_from_this` needs an instance already owned by a `shared_ptr`, as those from
        // `Make` and `CopyOf` are.
        runtime->SelectItem(shared_from_this(), mode);
    }
}

void InvInstance::Deselect() {
    RuntimeInventory* runtime = KickStarter::runtimeInventory();
    // Compares addresses, so a copy of the selected instance does not clear the selection.
    if (runtime && runtime->SelectedInstance().get() == this) {
        runtime->SetNull();
    }
}

// Entries have the form id, underscore, value: integer properties 2 and 4 with values 5 and 1 give
// "2_5#4_1". An instance without properties gives "#".
std::string InvInstance::GetPropertySaveData() const {
    if (!invVars || invVars->empty()) {
        return "#";
    }
    std::vector<std::string> entries;
    for (const auto& property : *invVars) {
        std::string prefix = std::to_string(property->id) + "_";
        switch (property->type) {
        case VariableType::String:
            entries.emplace_back(); // text values are not saved
            break;
        case VariableType::Float:
            entries.push_back(prefix + Platform::Text::FormatFloat(property->floatVal));
            break;
        case VariableType::Vector3: {
            const Platform::Vector3& v = property->vector3Val;
            entries.push_back(prefix + Platform::Text::FormatFloat(v.x) + "," +
                              Platform::Text::FormatFloat(v.y) + "," + Platform::Text::FormatFloat(v.z));
            break;
        }
        default:
            entries.push_back(prefix + std::to_string(property->val));
            break;
        }
    }
    return Platform::Text::Join(entries, "#");
}

// The order of the three parts matches the last three arguments of the `Make` overload that
// restores them.
std::string InvInstance::GetSaveData() const {
    return GetPropertySaveData() + ":" + SetText(*disabledInteractionIDs) + ":" +
           SetText(*disabledCombineIDs);
}

void InvInstance::LoadPropertyData(const std::string& data) {
    if (data.empty() || !invVars) {
        return;
    }
    for (const std::string& entry : Platform::Text::Split(data, '#')) {
        auto parts = Platform::Text::Split(entry, '_');
        // Skips the blank entries left by text properties and the bare "#" of an empty list; those
        // properties keep their starting values.
        if (parts.size() != 2) {
            continue;
        }
        auto id = Platform::Text::ParseInt(parts[0]);
        if (!id || *id < 0) {
            continue;
        }
        // Saved ids that the item no longer has match nothing and are ignored, so the item
        // definition decides which properties exist.
        for (const auto& property : *invVars) {
            if (property->id == *id) {
                property->LoadData(parts[1]);
                break;
            }
        }
    }
}

// The set is changed in place, so copies sharing it see the new ids, but only this instance's
// enabled list is rebuilt.
void InvInstance::LoadDisabledInteractionData(const std::string& data) {
    ReadSet(*disabledInteractionIDs, data);
    RebuildEnabledInteractions();
}

void InvInstance::LoadDisabledCombineData(const std::string& data) {
    ReadSet(*disabledCombineIDs, data);
    RebuildEnabledCombineInteractions();
}

// The list holds pointers into the item's own vector, so it is good only while the item lives and
// that vector is not resized. Item order is kept.
void InvInstance::RebuildEnabledInteractions() {
    enabledInteractions.clear();
    if (!invItem) {
        return;
    }
    for (InvInteraction& interaction : invItem->interactions) {
        if (!SetContains(*disabledInteractionIDs, interaction.ID())) {
            enabledInteractions.push_back(&interaction);
        }
    }
}

void InvInstance::RebuildEnabledCombineInteractions() {
    enabledCombineInteractions.clear();
    if (!invItem) {
        return;
    }
    for (InvCombineInteraction& interaction : invItem->combineInteractions) {
        if (!SetContains(*disabledCombineIDs, interaction.ID())) {
            enabledCombineInteractions.push_back(&interaction);
        }
    }
}

// The result is stored, so it must be computed after `cursorIcon` and `invItem` are set. An active
// texture is enough by itself; a cursor needs both a texture and the animated flag.
void InvInstance::ComputeCanBeAnimated() {
    canBeAnimated =
        (cursorIcon && cursorIcon->texture && cursorIcon->isAnimated) || (invItem && invItem->activeTex);
}

} // namespace Tovel
