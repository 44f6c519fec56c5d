#pragma once
/// The result screen: tallies the music disks, one slot per disk in the inventory's definition order,
/// counts a VK point for every transferred disk, shows the full score when the count reaches the VK
/// maximum, and then offers sharing and the restart through the launch scene.

#include "game/features/disk_node.h"
#include "platform/scene/component.h"

#include <vector>

namespace Platform {
class CanvasGroup;
class RectTransform;
class SpriteRenderer;
class UiImage;
class UiText;
} // namespace Platform

namespace Tovel {
class Sound;
class Variables;
} // namespace Tovel

namespace Quorrin {

class FadeCanvas;
class ShareSystem;

/// One disk's slot: three renderers, for a disk never found, one held and one transferred.
class DiskResult : public Platform::Component {
    DESCRIBED(DiskResult, Platform::Component)

public:
    DiskNode::DiskStatus GetDiskStatus() const { return diskStatus; }
    /// The renderer that shows the status.
    Platform::SpriteRenderer* ResultRend() const;
    void SetDiskResultView(DiskNode::DiskStatus status);

    Platform::Ref<Platform::SpriteRenderer> noHaveDiskRend;
    Platform::Ref<Platform::SpriteRenderer> havingDiskRend;
    Platform::Ref<Platform::SpriteRenderer> vkRend;

private:
    DiskNode::DiskStatus diskStatus = DiskNode::DiskStatus::Transferred;
};

class ResultController : public Platform::Component {
    DESCRIBED(ResultController, Platform::Component)

public:
    static constexpr int DiskCategory = 0;
    static constexpr int VK_MAX_ID = 2;

    void SetResults();
    void AddVkCount();
    void OnClickEndButton();
    void OnClickShareButton();
    bool IsPlayable() const { return isPlayable; }
    int VkCount() const { return vkCount; }

    Platform::Ref<FadeCanvas> fadeCanvas;
    std::vector<Platform::Ref<DiskResult>> results;
    Platform::Ref<Tovel::Sound> countSound;
    Platform::Ref<Tovel::Sound> completeDiskSound;
    Platform::Ref<Tovel::Sound> completeRibbonSound;
    Platform::Ref<Platform::UiText> vkCountText;
    Platform::Ref<Platform::UiImage> shareButtonImage;
    /// The end control, which comes up with the share button once the tally is over: the two stand as
    /// one row about the middle, so the end control alone would stand off it, and it takes no tap before.
    Platform::Ref<Platform::CanvasGroup> endButtonGroup;
    Platform::Ref<Platform::RectTransform> ribbonRectTr;
    Platform::Ref<Platform::UiText> completeText;
    Platform::Ref<Platform::SpriteRenderer> completeDisk;
    Platform::Ref<ShareSystem> shareSystem;
    Platform::Ref<Tovel::Variables> constantVars;

protected:
    void OnFirstFrame() override;

private:
    Platform::Task<> ResultDisplay();
    Platform::Task<> ShowFullScore();
    Platform::Task<> EndRoutine();
    void ShowCount();

    bool isPlayable = false;
    int vkCount = 0;
    Platform::Ref<Platform::RectTransform> vkCountTextRectTr;
    /// Where the counter text rests, taken with its rectangle: every hop lands there, also one that starts
    /// while the last is still in the air.
    Platform::Vector2 vkCountRest{0.0f};
    /// The ribbon's full width: the authored one, taken on the first frame.
    float ribbonWidth = 773.0f;
};

} // namespace Quorrin
