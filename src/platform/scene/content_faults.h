#pragma once
/// The first piece of the game's content that could not be read: a scene, an asset or the build list,
/// with its file, line and column. Readers report what they gave up on; the program asks, so that it can
/// show the person at the screen why the game cannot go on instead of a picture that never changes. Safe to
/// report from the threads that read content.

#include <optional>
#include <string>

namespace Platform::ContentFaults {

/// Keeps `what` ("file:line:column: message") unless a fault is already kept: the first is the cause,
/// and what fails after it mostly follows from it.
void Report(std::string what);
/// The first fault of this run, if any.
std::optional<std::string> First();

} // namespace Platform::ContentFaults
