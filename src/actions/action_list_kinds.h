#pragma once
/// Where a list's actions live, and whether it blocks gameplay while it runs.

namespace Tovel {

enum class ActionListType : int { PauseGameplay, RunInBackground };
enum class ActionListSource : int { InScene, AssetFile };

} // namespace Tovel
