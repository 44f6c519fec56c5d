#pragma once
/// Keeps the GL driver's libraries loaded until the test program exits. Mesa keeps a few allocations for
/// the life of the process; once the driver is unloaded on closing a display, the leak checker can no
/// longer see them held and reports them against our tests.

namespace Testing {

/// Call with a display open, so that the driver's libraries are loaded already.
void PinGlDriver();

} // namespace Testing
