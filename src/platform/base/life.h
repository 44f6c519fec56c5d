#pragma once
/// Generation-checked handles to living things. Anything that others refer to weakly derives from `Living`;
/// its handle reads as dead from the moment `EndLife` runs, while the memory itself may stay a little longer.

#include <cstdint>

namespace Platform {

class Living;

struct LifeHandle {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool Alive() const;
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
