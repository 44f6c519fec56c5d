/*
 * Reads seconds from the steady clock, which never runs backwards between calls.
 */
#include "platform/scene/time.h"

#include <chrono>

namespace Platform {

double SteadyClock::Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace Platform
