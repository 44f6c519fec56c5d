#pragma once
/// The game's creatable types, listed once so that content can name them.

namespace Platform {
class TypeRegistry;
}

namespace Quorrin {

void RegisterGameTypes(Platform::TypeRegistry& registry);

} // namespace Quorrin
