#pragma once
/// A scene component that holds items of its own: a chest, a shelf, a shop counter. While enabled it is
/// registered, which is how the inventory finds the container that holds an instance.

#include "platform/base/registry.h"
#include "platform/scene/component.h"

#include <memory>
#include <vector>

namespace Tovel {

class InvCollection;
struct InvInstance;
class InvItem;

/// A starting entry of a container; a `linkedID` of -1 marks an empty slot.
struct ContainerItem {
    static void Describe(Platform::Type<ContainerItem>& type);

    int ItemID() const { return linkedID; }
    int Count() const { return count; }
    InvItem* GetInvItem() const;

    int linkedID = -1;
    int count = 1;
    int id = 0;
};

class Container : public Platform::Component {
    DESCRIBED(Container, Platform::Component)

public:
    /// The containers registered with the state handler now, in registration order; null without one.
    static Platform::Registry<Container>* Registered();

    void Interact();
    void Add(int itemID, int amount);
    void Add(const std::shared_ptr<InvInstance>& instance);
    void InsertAt(const std::shared_ptr<InvInstance>& instance, int index, int amountOverride);
    void Remove(int itemID, int amount);
    void Remove(const std::shared_ptr<InvInstance>& instance);
    void Remove(int itemID);
    void RemoveAll();
    int GetCount(int itemID) const;
    int Count() const;
    int FilledSlots() const;
    bool IsFull() const;

    InvCollection& GetInvCollection() const { return *invCollection; }
    /// The only way to replace the contents; the new collection takes this container's slot and category
    /// limits, so restored contents obey them too.
    void SetInvCollection(std::shared_ptr<InvCollection> collection);

    std::vector<ContainerItem> items;
    bool limitToCategory = false;
    std::vector<int> categoryIDs;
    int maxSlots = 0;
    bool swapIfFull = false;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnDisable() override;

private:
    std::shared_ptr<InvCollection> invCollection;
};

} // namespace Tovel
