#pragma once
/// The scene folder's table of types that content may create by name.

namespace Platform {
class TypeRegistry;
void RegisterSceneTypes(TypeRegistry& registry);
} // namespace Platform
