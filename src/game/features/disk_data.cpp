/*
 * Hands a disk's pictures to UI images and finds a disk's DiskData by way of its inventory item.
 */
#include "game/features/disk_data.h"

#include "data/inventory/inv_item.h"
#include "platform/render/render_assets.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/graphic.h"

namespace Quorrin {

using namespace Platform;

void DiskData::Describe(Type<DiskData>& type) {
    FIELDS(type, musicImage, diskPicture, musicClipName);
}
DEFINE_TYPE(DiskData)

void DiskData::ShowJacket(UiImage& image) const {
    image.sprite = musicImage;
}

void DiskData::ShowDisk(UiImage& image) const {
    // A row or panel reused for such a disk would go on showing the previous disk's picture.
    if (diskPicture) {
        image.sprite = diskPicture;
    }
}

DiskData* DiskData::Of(const Tovel::InvItem* item) {
    SceneObject* linked = item ? Cast<SceneObject>(item->linkedTemplate.Get()) : nullptr;
    return linked ? linked->GetComponent<DiskData>() : nullptr;
}

} // namespace Quorrin
