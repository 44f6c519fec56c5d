#pragma once
/// The flow's creatable types: the launch, title, credits and result screens, the autosave policy and
/// the debug menu; and the game's layers.

#include <string>
#include <vector>

namespace Platform {
class TypeRegistry;
}

namespace Quorrin {

void RegisterFlowTypes(Platform::TypeRegistry& registry);

/// The game's layers by number, for `Runtime::SetLayerNames`: the built-in ones, then at 8 the walkable
/// areas' layer, which the settings name "NavMesh".
std::vector<std::string> GameLayerNames();

} // namespace Quorrin
