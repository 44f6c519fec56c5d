#pragma once
/// Makes the real disk's atomic writes fail at one chosen step, as a full or failing disk would, so that
/// tests can show what a failure at each step leaves behind. Nothing in a running game sets it.

namespace Platform::WriteFaults {

/// The steps of an atomic write, in the order they run.
enum class Step { None, Open, Write, Sync, Close, Rename };

/// From now on every disk write fails at that step with an I/O error; `None` lets them succeed again.
void FailAt(Step step);

} // namespace Platform::WriteFaults
