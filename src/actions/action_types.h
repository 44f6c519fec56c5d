#pragma once
/// The action lists' and actions' table of types that content may create by name.

namespace Platform {
class TypeRegistry;
}

namespace Tovel {
void RegisterActionTypes(Platform::TypeRegistry& registry);
}
