/*
 * Reads the system clock once and splits that instant into local calendar fields, so that they all
 * describe the same moment.
 */
#include "platform/device/local_clock.h"

#include <chrono>
#include <ctime>

namespace Platform {

LocalTime DesktopLocalClock::Now() const {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // std::tm stops at whole seconds, so the fraction is kept apart: 12.345 s leaves 345 ms.
    auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
    std::tm local{};
    localtime_r(&seconds, &local);

    LocalTime time;
    // std::tm counts years from 1900 and months from 0.
    time.year = local.tm_year + 1900;
    time.month = local.tm_mon + 1;
    time.day = local.tm_mday;
    time.hour = local.tm_hour;
    time.minute = local.tm_min;
    time.second = local.tm_sec;
    time.millisecond =
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count() % 1000);
    time.weekday = local.tm_wday;
    time.utcOffsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
    return time;
}

} // namespace Platform
