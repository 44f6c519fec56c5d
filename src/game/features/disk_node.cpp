/*
 * Fills a disk list row from an inventory item, tints it by selection and hands a tap to the list
 * that owns it. A tap does not tint the row here: the row passes itself to `SelectTappedNode`.
 */
#include "game/features/disk_node.h"

#include "game/features/disk_data.h"
#include "game/features/disk_list.h"
#include "platform/render/render_assets.h"
#include "platform/ui/graphic.h"

namespace Quorrin {

using namespace Platform;

void DiskNode::Describe(Type<DiskNode>& type) {
    FIELDS(type, isNoDisk, musicImage, questionImage, selectedColor, deselectedColor);
}
DEFINE_TYPE(DiskNode)

void DiskNode::SetDiskNode(Tovel::InvItem* item, DiskStatus status, int priority, Sprite* unacquired) {
    targetItem = item;
    diskPriority = priority;
    diskPossessionStatus = status;
    targetDiskData = GrabMusicData(item);
    unacquiredSprite = unacquired;
    // The fields above are stored first, so the getters answer for the no-disk row too, while its
    // picture stays untouched.
    if (isNoDisk || !musicImage) {
        return;
    }
    bool found = status == DiskStatus::InPossession || status == DiskStatus::Transferred;
    // A found disk without `DiskData` falls back on the unacquired sprite, so no null is followed.
    musicImage->sprite = found && targetDiskData ? targetDiskData->MusicImage() : unacquiredSprite.Get();
}

void DiskNode::SetDiskSelected(bool isSelected) {
    Color tint = isSelected ? selectedColor : deselectedColor;
    if (musicImage) {
        musicImage->color = tint;
    }
    if (questionImage) {
        questionImage->color = tint;
    }
}

void DiskNode::SetList(DiskList* owner) {
    list = owner;
}

void DiskNode::OnPointerClick(PointerEventData&) {
    if (list) {
        list->SelectTappedNode(*this);
    }
}

DiskData* DiskNode::GrabMusicData(const Tovel::InvItem* item) {
    return DiskData::Of(item);
}

} // namespace Quorrin
