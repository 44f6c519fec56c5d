#pragma once
/// The UI folder's table of types that content may create by name.

namespace Platform {
class TypeRegistry;
void RegisterUiTypes(TypeRegistry& registry);
} // namespace Platform
