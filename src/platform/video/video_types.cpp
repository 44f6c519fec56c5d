/*
 * Makes the video player and clip known to the type registry, and tells the asset store how "ogv"
 * files are loaded and checked. Loading and checking both come down to VideoClip::Decode, so they
 * apply the same tests.
 */
#include "platform/video/video_types.h"

#include "platform/assets/resources.h"
#include "platform/object/type.h"
#include "platform/video/theora_reader.h"
#include "platform/video/video_clip.h"
#include "platform/video/video_player.h"

namespace Platform {

void RegisterVideoTypes(TypeRegistry& registry) {
    registry.Add<VideoPlayer>();
    registry.Add<VideoClip>();
}

void RegisterVideoKinds(AssetStore& store) {
    store.RegisterKind({"VideoClip",
                        &TypeOf<VideoClip>(),
                        {"ogv"},
                        [](const std::string& bytes, const std::string& fileName,
                           std::string& error) -> std::unique_ptr<Object> {
                            // Decode also gives the file name to the clip's sound, which keeps it
                            // when the clip's own name is cleared below.
                            std::unique_ptr<VideoClip> clip =
                                VideoClip::Decode(Detail::BytesOf(bytes), fileName, error);
                            if (clip) {
                                // The store names it after its path, as it does every asset.
                                clip->name.clear();
                            }
                            // Null passes through as it is, with the reason in `error`.
                            return clip;
                        },
                        [](const std::string& bytes, const std::string&, std::string& error) {
                            return VideoClip::Check(Detail::BytesOf(bytes), error);
                        }});
}

} // namespace Platform
