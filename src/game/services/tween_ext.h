#pragma once
/// Awaiting a tween from the game's routines: `co_await TweenExt::GetAwaiter(fade)` resumes on the main
/// thread once the tween has completed, after its own completion callback. A killed tween ends the
/// awaiting routine instead.

#include "platform/scene/tween.h"

namespace Quorrin {

struct TweenExt {
    static Platform::Tween::Awaiter GetAwaiter(const Platform::Tween& tween);
};

} // namespace Quorrin
