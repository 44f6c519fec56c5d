#pragma once
/// The game's creatable types, listed once so that content can name them.

namespace Platform {
class TypeRegistry;
}

namespace Quorrin {

void RegisterGameTypes(Platform::TypeRegistry& registry);
/// Every layer's types, the platform's and the framework's under the game's: what the game and each of its
/// tools and tests register before they read its content.
void RegisterAllTypes(Platform::TypeRegistry& registry);

} // namespace Quorrin
