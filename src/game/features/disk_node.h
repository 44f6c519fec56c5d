#pragma once
/// One row of the disk list: a disk's jacket (or a question mark for a disk not found yet), tinted while
/// it is the selected row. A tap on it selects it in its list. It also names the values of a disk's status
/// variable.

#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/ui/event_system.h"

namespace Platform {
class Sprite;
class UiImage;
} // namespace Platform

namespace Tovel {
class InvItem;
}

namespace Quorrin {

class DiskData;
class DiskList;

class DiskNode : public Platform::Component, public Platform::PointerClickHandler {
    DESCRIBED(DiskNode, Platform::Component)

public:
    /// The value of a disk's status variable, whose name is the disk item's property 1.
    enum class DiskStatus : int { NotInPossession = 0, InPossession = 1, Transferred = 2 };

    /// Fills the row from the disk; the no-disk row keeps its template's picture.
    void SetDiskNode(Tovel::InvItem* targetItem, DiskStatus status, int priority,
                     Platform::Sprite* unacquiredSprite);
    void SetDiskSelected(bool isSelected);
    /// The list that a tap on the row selects it in.
    void SetList(DiskList* owner);
    void OnPointerClick(Platform::PointerEventData& data) override;
    /// The `DiskData` of the item's linked template, or null.
    static DiskData* GrabMusicData(const Tovel::InvItem* targetItem);

    Tovel::InvItem* TargetItem() const { return targetItem; }
    DiskData* TargetDiskData() const { return targetDiskData.Get(); }
    int DiskPriority() const { return diskPriority; }
    DiskStatus DiskPossessionStatus() const { return diskPossessionStatus; }

    bool isNoDisk = false;
    Platform::Ref<Platform::UiImage> musicImage;
    /// Only the no-disk row has one.
    Platform::Ref<Platform::UiImage> questionImage;
    Platform::Color selectedColor = Platform::Color::White();
    Platform::Color deselectedColor{0.6f, 0.6f, 0.6f, 1.0f};

private:
    /// Items live in the inventory definitions for the whole run.
    Tovel::InvItem* targetItem = nullptr;
    Platform::Ref<DiskData> targetDiskData;
    int diskPriority = 0;
    DiskStatus diskPossessionStatus = DiskStatus::NotInPossession;
    Platform::Ref<Platform::Sprite> unacquiredSprite;
    Platform::Ref<DiskList> list;
};

} // namespace Quorrin
