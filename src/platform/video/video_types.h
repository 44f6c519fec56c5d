#pragma once
/// The video folder's table of types that content may create by name, and its kind of asset.

namespace Platform {
class AssetStore;
class TypeRegistry;

void RegisterVideoTypes(TypeRegistry& registry);
/// Videos load as "VideoClip" (Ogg Theora, ".ogv", with or without Vorbis sound).
void RegisterVideoKinds(AssetStore& store);
} // namespace Platform
