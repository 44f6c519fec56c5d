/*
 * Gives each Living object a numbered slot, so that a handle can still be tested after the object
 * has gone. The constructor takes a freed slot or opens a new one, EndLife marks the slot dead and
 * raises its generation, and the destructor returns the index for reuse. A handle from an earlier
 * owner then fails because its generation no longer matches the slot's.
 */
#include "platform/base/life.h"

#include <memory>
#include <mutex>
#include <vector>

namespace Platform {

namespace Detail {
LifeSlot* lifePages[LifeMaxPages] = {};
uint32_t lifePageCount = 0;
} // namespace Detail

namespace {

constexpr uint32_t PageBits = Detail::LifePageBits;
constexpr uint32_t PageSize = Detail::LifePageSize;
using Slot = Detail::LifeSlot;

/// The bookkeeping that only the main thread touches; the pages themselves are `Detail::lifePages`.
struct Table {
    uint32_t& pageCount = Detail::lifePageCount;
    // Starts at 1 because index 0 marks an empty handle.
    uint32_t next = 1;
    std::vector<uint32_t> free;
    std::mutex mutex;

    Slot* At(uint32_t index) {
        uint32_t page = index >> PageBits;
        if (page >= pageCount) {
            return nullptr;
        }
        // Index 4097, for example, is page 1 (4097 >> 12), slot 1 (its low 12 bits).
        return &Detail::lifePages[page][index & (PageSize - 1)];
    }
};

Table& GetTable() {
    // Never destroyed: handles may be tested during static destruction.
    static Table* table = std::make_unique<Table>().release();
    return *table;
}

} // namespace

Living* LifeHandle::Get() const {
    return Alive() ? GetTable().At(index)->owner : nullptr;
}

Living::Living() {
    Table& table = GetTable();
    std::lock_guard lock(table.mutex);
    uint32_t index = 0;
    if (!table.free.empty()) {
        index = table.free.back();
        table.free.pop_back();
    } else {
        index = table.next++;
        uint32_t page = index >> PageBits;
        if (page >= table.pageCount) {
            // Pages are never freed: handles may be tested until the process ends.
            Detail::lifePages[page] = std::make_unique<Slot[]>(PageSize).release();
            table.pageCount = page + 1;
        }
    }
    Slot* slot = table.At(index);
    slot->used = true;
    slot->owner = this;
    handle = {index, slot->generation};
}

Living::~Living() {
    // Must come before the index is freed, so that the next owner finds the slot with a new
    // generation.
    EndLife();
    Table& table = GetTable();
    std::lock_guard lock(table.mutex);
    table.free.push_back(handle.index);
}

void Living::EndLife() {
    Table& table = GetTable();
    Slot* slot = table.At(handle.index);
    // After the first call neither test holds, so the destructor's call following an early EndLife
    // changes nothing.
    if (slot && slot->used && slot->generation == handle.generation) {
        slot->used = false;
        slot->owner = nullptr;
        ++slot->generation;
    }
}

} // namespace Platform
