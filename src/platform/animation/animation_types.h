#pragma once
/// The animation folder's table of types that content may create by name.

namespace Platform {
class TypeRegistry;
void RegisterAnimationTypes(TypeRegistry& registry);
} // namespace Platform
