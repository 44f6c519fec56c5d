#pragma once
/// The audio folder's table of types that content may create by name, and its kinds of asset.

namespace Platform {
class AssetStore;
class TypeRegistry;

void RegisterAudioTypes(TypeRegistry& registry);
/// Sounds load as "AudioClip" (Ogg Vorbis and WAV); mixers are described YAML assets.
void RegisterAudioKinds(AssetStore& store);
} // namespace Platform
