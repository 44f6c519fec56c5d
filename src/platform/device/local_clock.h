#pragma once
/// The date and time on the device's wall clock, in its own time zone, for stamping saves. Frame time is
/// the runtime's business and never comes from here.

namespace Platform {

struct LocalTime {
    int year = 2000;
    /// 1..12
    int month = 1;
    /// 1..31
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    /// 0 for Sunday.
    int weekday = 6;
    /// Ahead of UTC, in minutes: 540 in Japan.
    int utcOffsetMinutes = 0;

    friend bool operator==(const LocalTime&, const LocalTime&) = default;
};

class LocalClock {
public:
    virtual ~LocalClock() = default;
    virtual LocalTime Now() const = 0;
};

class DesktopLocalClock final : public LocalClock {
public:
    LocalTime Now() const override;
};

class FakeLocalClock final : public LocalClock {
public:
    LocalTime Now() const override { return time; }

    LocalTime time;
};

} // namespace Platform
