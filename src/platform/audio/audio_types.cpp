/*
 * Registers the audio components and assets with the type registry, and teaches the asset store to
 * decode and check sound files.
 */
#include "platform/audio/audio_types.h"

#include "platform/assets/resources.h"
#include "platform/audio/audio_clip.h"

#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"

namespace Platform {

void RegisterAudioTypes(TypeRegistry& registry) {
    registry.Add<AudioSource>();
    registry.Add<AudioListener>();
    registry.Add<AudioClipAsset>();
    registry.Add<AudioMixerAsset>();
}

} // namespace Platform

namespace Platform {

void RegisterAudioKinds(AssetStore& store) {
    // The entry gives the kind's name, its asset type, its file extensions, a loader and a check.
    store.RegisterKind({"AudioClip",
                        &TypeOf<AudioClipAsset>(),
                        {"ogg", "wav"},
                        [](const std::string& bytes, const std::string& fileName,
                           std::string& error) -> std::unique_ptr<Object> {
                            // Decode takes its own byte vector, so the string's contents are
                            // copied. Its error argument passes the reason for a failure to the
                            // caller, and the null return below marks the failure.
                            std::shared_ptr<AudioClip> clip =
                                AudioClip::Decode(fileName, std::vector<uint8_t>(bytes.begin(), bytes.end()),
                                                  ClipStorage::Auto, &error);
                            if (!clip) {
                                return nullptr;
                            }
                            return AudioClipAsset::FromClip(std::move(clip));
                        },
                        [](const std::string& bytes, const std::string& fileName, std::string& error) {
                            // A long clip streams, so this reads its header and first block, as playing
                            // would.
                            return AudioClip::Decode(fileName,
                                                     std::vector<uint8_t>(bytes.begin(), bytes.end()),
                                                     ClipStorage::Auto, &error) != nullptr;
                        }});
}

} // namespace Platform
