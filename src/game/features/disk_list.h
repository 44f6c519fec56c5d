#pragma once
/// The scrolling list of every disk in the disk bag, found or not, in the order the disks' priorities
/// give. The player drags the list; whichever row comes to rest at the centre mark is selected, the
/// detail panel shows it, and once the scroll has settled its song plays. The list only watches the
/// scroll view and corrects its position. A tap on a row selects it as a drag would, and the row is drawn
/// onto the mark.

#include "game/features/snap_scrolling.h"
#include "platform/scene/component.h"

#include <vector>

namespace Platform {
class CanvasGroup;
class RectTransform;
class Sprite;
class Transform;
class UiImage;
class VerticalLayoutGroup;
} // namespace Platform

namespace Tovel {
class InvItem;
class Sound;
} // namespace Tovel

namespace Quorrin {

class DiskBagSoundPlayer;
class DiskDataView;
class DiskNode;

class DiskList : public Platform::Component {
    DESCRIBED(DiskList, Platform::Component)

public:
    /// Disks are the items of this inventory category.
    static constexpr int INV_DISK_CATEGORY = 0;
    /// Text property: the name of the disk's status variable.
    static constexpr int INV_DISK_VARIABLE_NAME_PROPERTY_ID = 1;
    /// Integer property: display order, ascending.
    static constexpr int INV_DISK_PRIORITY_PROPERTY_ID = 2;

    /// Builds the rows, then asks for the top row's song half a second on.
    void SetUpList();
    void InitializeDiskList();
    /// Measures the distance between the first two rows, once the layout has placed them.
    void SetNodeInterval();
    /// Orders the rows by priority, stably, and lays them out in that order.
    void SortDiskList();
    void SelectDiskNode(int selectNodeIndex, bool playSE);
    /// Selects a tapped row, with the click and the song that a drag onto it gives.
    void SelectTappedNode(const DiskNode& node);
    /// An arrow's tap: selects the row `step` rows down the list (up for a negative step), with the click
    /// and the song that a drag onto it gives; the snapping then draws it onto the mark. Nothing past
    /// either end.
    void StepSelection(int step);
    /// Asks the sound player for the selected row's song, unless that disk is not found yet.
    void PlaySelectedNode(int delayMilliseconds);
    /// Steps the selection one row towards the centre mark when the selected row has left it.
    void UpdateNodeSelection();
    /// Moves the content a share of the way that brings the selected row onto the centre mark.
    void MoveSelectedNodeToCenterPoint();

    const std::vector<Platform::Ref<DiskNode>>& Nodes() const { return diskNodeList; }
    int SelectedIndex() const { return currentSelectedNodeIndex; }
    float NodeInterval() const { return nodePosInterval; }

    float listCorrectionSpeedRate = 0.05f;
    /// World units per frame below which a released scroll counts as settled.
    float selectionSpeedThreshold = 0.5f;
    Platform::Ref<DiskNode> diskNodeTemplate;
    Platform::Ref<DiskNode> diskNodeTemplate_noDisk;
    Platform::Ref<Platform::Transform> listContentTr;
    Platform::Ref<Platform::RectTransform> canvasRectTr;
    Platform::Ref<Platform::VerticalLayoutGroup> contentLayoutGroup;
    Platform::Ref<Platform::RectTransform> centerPoint;
    Platform::Ref<Platform::UiImage> upArrowImage;
    Platform::Ref<Platform::UiImage> downArrowImage;
    Platform::Ref<Platform::RectTransform> listContentRectTr;
    Platform::Ref<Platform::CanvasGroup> centerPointCanvasGroup;
    Platform::Ref<DiskDataView> dataView;
    Platform::Ref<DiskBagSoundPlayer> soundPlayer;
    Platform::Ref<Tovel::Sound> selectSFX;
    Platform::Ref<Platform::Sprite> unacquiredSprite;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Runs the scrolling at the end of each frame, after the scroll view has moved the content.
    Platform::Task<> FollowScroll();
    /// One frame of the scroll snapping: follow a held or gliding scroll, else snap the row to the mark.
    void SnapScroll();
    DiskNode* SelectedNode() const;
    /// The vertical distance from the centre mark to the selected row; 0 without one.
    float SelectedOffset() const;
    void AddNode(Tovel::InvItem& item);

    std::vector<Platform::Ref<DiskNode>> diskNodeList;
    int currentSelectedNodeIndex = 0;
    Platform::Ref<Platform::RectTransform> currentSelectedNodeRectTr;
    float nodePosInterval = 0.0f;
    SnapScrolling scrolling;
    Platform::RoutineHandle following;
};

} // namespace Quorrin
