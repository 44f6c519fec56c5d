/*
 * Ties a scene container to the collection that holds its contents. OnCreate builds the collection
 * from the starting `items`, and the adding, removing and counting methods then work on the
 * collection, leaving `items` as it was. These methods use `invCollection` without a null check,
 * so they must not run before OnCreate or SetInvCollection has filled it.
 */
#include "data/inventory/container.h"

#include "core/kick_starter.h"
#include "core/managers/inventory_manager.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "data/inventory/inv_collection.h"
#include "platform/scene/scene_object.h"

namespace Tovel {

void ContainerItem::Describe(Platform::Type<ContainerItem>& type) {
    FIELDS(type, linkedID, count, id);
}

InvItem* ContainerItem::GetInvItem() const {
    InventoryManager* inventory = KickStarter::inventoryManager();
    return inventory ? inventory->GetItem(linkedID) : nullptr;
}

void Container::Describe(Platform::Type<Container>& type) {
    FIELDS(type, items, limitToCategory, categoryIDs, maxSlots, swapIfFull);
}
DEFINE_TYPE(Container)

Platform::Registry<Container>* Container::Registered() {
    StateHandler* handler = KickStarter::stateHandler();
    return handler ? &handler->Containers() : nullptr;
}

void Container::OnCreate() {
    invCollection = InvCollection::FromContainer(*this);
}

void Container::OnEnable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Register(this);
    }
}

void Container::OnFirstFrame() {
    // Gives a container whose OnEnable found no state handler another chance to register.
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Register(this);
    }
}

void Container::OnDisable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Unregister(this);
    }
}

void Container::Interact() {
    if (!Owner().ActiveInHierarchy()) {
        TovelDebug::LogWarning(
            "Cannot open the Container " + Owner().name + " because its GameObject is disabled", this);
        return;
    }
    // TODO(PlayerInput): become the input's active container.
}

void Container::Add(int itemID, int amount) {
    Add(InvInstance::Make(itemID, amount));
}

void Container::Add(const std::shared_ptr<InvInstance>& instance) {
    // One Add fills a single slot, so a stack that has to be spread over several slots needs
    // repeated calls.
    InvCollection::PlaceAllUnits(instance, [this](const auto& units) { return invCollection->Add(units); });
}

void Container::InsertAt(const std::shared_ptr<InvInstance>& instance, int index, int amountOverride) {
    if (!InvInstance::IsValid(instance)) {
        return;
    }
    // Set before the Insert, which reads the transfer count to decide how many units move. A
    // negative override is passed on as 0.
    instance->SetTransferCount(amountOverride < 0 ? 0 : amountOverride);
    invCollection->Insert(instance, index, OccupiedSlotBehaviour::ShiftItems);
}

void Container::Remove(int itemID, int amount) {
    invCollection->Delete(itemID, amount);
}

void Container::Remove(const std::shared_ptr<InvInstance>& instance) {
    invCollection->Delete(instance);
}

void Container::Remove(int itemID) {
    invCollection->DeleteAllOfType(itemID);
}

void Container::RemoveAll() {
    invCollection->DeleteAll();
}

int Container::GetCount(int itemID) const {
    return invCollection->GetCount(itemID, true);
}

int Container::Count() const {
    return invCollection->GetCount(true);
}

int Container::FilledSlots() const {
    return invCollection->GetCount(false);
}

bool Container::IsFull() const {
    // A limit of 0 or less means no limit, so such a container is not full at any count.
    return maxSlots > 0 && FilledSlots() >= maxSlots;
}

void Container::SetInvCollection(std::shared_ptr<InvCollection> collection) {
    // A null argument becomes an empty collection, which keeps the reference returned by
    // GetInvCollection valid.
    invCollection = collection ? std::move(collection) : std::make_shared<InvCollection>();
    invCollection->SetMaxSlots(maxSlots);
    invCollection->SetCategoryLimit(limitToCategory ? std::optional<std::vector<int>>(categoryIDs)
                                                    : std::nullopt);
    // Must follow SetMaxSlots, because Clean cuts the list to that limit: five restored slots with
    // a `maxSlots` of 3 leave the first three.
    invCollection->Clean();
}

} // namespace Tovel
