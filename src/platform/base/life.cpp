#include "platform/base/life.h"

#include <memory>
#include <mutex>
#include <vector>

namespace Platform {
namespace {

// Slots live in fixed pages that never move, so another thread may test a handle while the main thread
// hands out new ones.
constexpr uint32_t PageBits = 12;
constexpr uint32_t PageSize = 1u << PageBits;
constexpr uint32_t MaxPages = 1u << 14;

struct Slot {
    uint32_t generation = 1;
    bool used = false;
    Living* owner = nullptr;
};

struct Table {
    std::unique_ptr<Slot[]> pages[MaxPages];
    uint32_t pageCount = 0;
    uint32_t next = 1;
    std::vector<uint32_t> free;
    std::mutex mutex;

    Slot* At(uint32_t index) {
        uint32_t page = index >> PageBits;
        if (page >= pageCount) {
            return nullptr;
        }
        return &pages[page][index & (PageSize - 1)];
    }
};

Table& GetTable() {
    static Table* table = new Table; // Never destroyed: handles may be tested during static destruction.
    return *table;
}

} // namespace

bool LifeHandle::Alive() const {
    if (index == 0) {
        return false;
    }
    Slot* slot = GetTable().At(index);
    return slot && slot->used && slot->generation == generation;
}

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
            table.pages[page] = std::make_unique<Slot[]>(PageSize);
            table.pageCount = page + 1;
        }
    }
    Slot* slot = table.At(index);
    slot->used = true;
    slot->owner = this;
    handle = {index, slot->generation};
}

Living::~Living() {
    EndLife();
    Table& table = GetTable();
    std::lock_guard lock(table.mutex);
    table.free.push_back(handle.index);
}

void Living::EndLife() {
    Table& table = GetTable();
    Slot* slot = table.At(handle.index);
    if (slot && slot->used && slot->generation == handle.generation) {
        slot->used = false;
        slot->owner = nullptr;
        ++slot->generation;
    }
}

} // namespace Platform
