#pragma once
/// The framework's table of types that content may create by name.

namespace Platform {
class TypeRegistry;
}

namespace Tovel {
void RegisterTovelTypes(Platform::TypeRegistry& registry);
}
