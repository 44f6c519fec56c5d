#pragma once
/// The flow's creatable types: the launch, title, credits and result screens, the autosave policy and
/// the debug menu.

namespace Platform {
class TypeRegistry;
}

namespace Quorrin {

void RegisterFlowTypes(Platform::TypeRegistry& registry);

} // namespace Quorrin
