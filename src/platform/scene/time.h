#pragma once
/// The frame's clocks. Every value is constant within a frame; game time is exactly 0 throughout the
/// first frame. Inside a fixed step, `time` and `deltaTime` are the fixed ones.

#include <cstdint>

namespace Platform {

struct Time {
    /// Scaled seconds since the start; stops while `timeScale` is 0.
    double time = 0.0;
    /// Scaled seconds of this frame; exactly 0 at a time scale of 0.
    float deltaTime = 0.0f;
    double unscaledTime = 0.0;
    float unscaledDeltaTime = 0.0f;
    /// Seconds since the runtime started, from the clock, even mid-frame.
    double realtimeSinceStartup = 0.0;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    /// The longest stretch of fixed steps run in one frame after a stall.
    float maximumDeltaTime = 0.3333333f;
    double fixedTime = 0.0;
    int64_t frameCount = 0;
    bool inFixedStep = false;
    int targetFrameRate = 60;
};

/// The source of real time; tests hand the runtime a fake one.
class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds from an arbitrary origin.
    virtual double Now() = 0;
};

class SteadyClock final : public Clock {
public:
    double Now() override;
};

/// Advances only when told to.
class FakeClock final : public Clock {
public:
    double Now() override { return now; }
    void Advance(double seconds) { now += seconds; }

private:
    double now = 0.0;
};

} // namespace Platform
