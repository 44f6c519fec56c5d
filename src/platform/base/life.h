#pragma once
/// Generation-checked handles to living things. Anything that others refer to weakly derives from `Living`;
/// its handle reads as dead from the moment `EndLife` runs, while the memory itself may stay a little longer.

#include <cstdint>

namespace Platform {

class Living;

namespace Detail {
/// The table behind the handles: fixed pages that never move, so that testing a handle is two loads and
/// another thread may test one while the main thread hands out new ones.
struct LifeSlot {
    uint32_t generation = 1;
    bool used = false;
    Living* owner = nullptr;
};
inline constexpr uint32_t LifePageBits = 12;
inline constexpr uint32_t LifePageSize = 1u << LifePageBits;
inline constexpr uint32_t LifeMaxPages = 1u << 14;
extern LifeSlot* lifePages[LifeMaxPages];
extern uint32_t lifePageCount;
} // namespace Detail

struct LifeHandle {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool Alive() const {
        uint32_t page = index >> Detail::LifePageBits;
        if (index == 0 || page >= Detail::lifePageCount) {
            return false;
        }
        const Detail::LifeSlot& slot = Detail::lifePages[page][index & (Detail::LifePageSize - 1)];
        return slot.used && slot.generation == generation;
    }
    /// The living thing, or null once it has ended.
    Living* Get() const;
    explicit operator bool() const { return index != 0; }
    friend bool operator==(const LifeHandle&, const LifeHandle&) = default;
};

class Living {
public:
    Living();
    Living(const Living&) = delete;
    Living& operator=(const Living&) = delete;
    LifeHandle Life() const { return handle; }
    bool IsAlive() const { return handle.Alive(); }

protected:
    ~Living();
    /// Every handle to this reads as dead from now on. Harmless twice.
    void EndLife();

private:
    LifeHandle handle;
};

} // namespace Platform
