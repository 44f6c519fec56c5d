/*
 * Keeps the first reported message in per-runtime storage behind a mutex: Report writes while it
 * is empty, and First returns a copy made under the lock.
 */
#include "platform/scene/content_faults.h"

#include "platform/scene/runtime.h"

#include <mutex>

namespace Platform::ContentFaults {

namespace {

std::mutex guard;
PerRuntime<std::optional<std::string>> first;

} // namespace

void Report(std::string what) {
    std::lock_guard lock(guard);
    if (!first->has_value()) {
        *first = std::move(what);
    }
}

std::optional<std::string> First() {
    std::lock_guard lock(guard);
    return *first;
}

} // namespace Platform::ContentFaults
