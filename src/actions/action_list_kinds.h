#pragma once
/// Where a list's actions live, and whether it blocks gameplay while it runs.

#include "core/scene_settings.h"

namespace Tovel {

enum class ActionListType : int { PauseGameplay, RunInBackground };

} // namespace Tovel
