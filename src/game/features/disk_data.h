#pragma once
/// What a disk item's linked template says about its song: the jacket picture, the disk's own picture and
/// the clip's name in the shared music pack.

#include "platform/scene/component.h"

#include <string>

namespace Platform {
class Sprite;
class UiImage;
} // namespace Platform

namespace Tovel {
class InvItem;
}

namespace Quorrin {

class DiskData : public Platform::Component {
    DESCRIBED(DiskData, Platform::Component)

public:
    /// The `DiskData` on the item's linked template; null when it has no template or none there.
    static DiskData* Of(const Tovel::InvItem* item);

    Platform::Sprite* MusicImage() const { return musicImage.Get(); }
    /// Puts the jacket into `image`.
    void ShowJacket(Platform::UiImage& image) const;
    /// Puts the disk's own picture into `image`; without one the image keeps what it shows.
    void ShowDisk(Platform::UiImage& image) const;
    const std::string& MusicClipName() const { return musicClipName; }

    Platform::Ref<Platform::Sprite> musicImage;
    /// The disk itself, its label in the song's colours, as the transmitter shows it while it is sent.
    Platform::Ref<Platform::Sprite> diskPicture;
    std::string musicClipName;
};

} // namespace Quorrin
