#pragma once
/// The render folder's table of types that content may create by name.

namespace Platform {
class TypeRegistry;
void RegisterRenderTypes(TypeRegistry& registry);
} // namespace Platform
