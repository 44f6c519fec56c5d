#pragma once
/// The physics folder's table of types that content may create by name.

namespace Platform {
class TypeRegistry;
void RegisterPhysicsTypes(TypeRegistry& registry);
} // namespace Platform
