#pragma once
/// The render folder's table of types that content may create by name, and its kinds of asset.

namespace Platform {
class AssetStore;
class TypeRegistry;

void RegisterRenderTypes(TypeRegistry& registry);
/// Pictures load as "Texture" (PNG and JPEG) and shaders as "Shader" (GLSL). Sprites, which name their
/// picture, and volume profiles are described YAML assets; a file is one asset, of one kind.
void RegisterRenderKinds(AssetStore& store);
} // namespace Platform
