#include "game/services/tween_ext.h"

namespace Quorrin {

// The tween's own awaiter watches its state rather than its completion callback, so a callback set
// before or after the wait is kept and runs first.
Platform::Tween::Awaiter TweenExt::GetAwaiter(const Platform::Tween& tween) {
    return tween.operator co_await();
}

} // namespace Quorrin
