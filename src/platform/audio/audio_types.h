#pragma once
/// The audio folder's table of types that content may create by name.

namespace Platform {
class TypeRegistry;
void RegisterAudioTypes(TypeRegistry& registry);
} // namespace Platform
