#pragma once
/// Keeps the leak checker from counting what is allocated in a scope: for the display drivers, which keep
/// memory that the leak checker cannot see once they are unloaded. Does nothing without the checker.

extern "C" {
void __lsan_disable() __attribute__((weak));
void __lsan_enable() __attribute__((weak));
}

namespace Testing {

class IgnoreLeaks {
public:
    IgnoreLeaks() {
        if (__lsan_disable) {
            __lsan_disable();
        }
    }
    ~IgnoreLeaks() {
        if (__lsan_enable) {
            __lsan_enable();
        }
    }
    IgnoreLeaks(const IgnoreLeaks&) = delete;
    IgnoreLeaks& operator=(const IgnoreLeaks&) = delete;
};

} // namespace Testing
