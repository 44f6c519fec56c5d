/*
 * Builds a row for each listed disk, keeps one of them selected and leads the scroll to it.
 * SetUpList makes and sorts the rows; SetNodeInterval has to follow once the layout has placed
 * them, and until then scrolling can't change the selection. From then on a routine runs
 * SnapScroll at the end of each frame, which calls back into UpdateNodeSelection and asks for the
 * song when the scroll settles. Drags, taps and arrows all meet in SelectDiskNode, which keeps the
 * index, the row's look, the panel and the arrows in step.
 */
#include "game/features/disk_list.h"

#include "core/kick_starter.h"
#include "core/managers/inventory_manager.h"
#include "data/inventory/inv_item.h"
#include "data/runtime_variables.h"
#include "game/features/disk_bag.h"
#include "game/features/disk_data.h"
#include "game/features/disk_data_view.h"
#include "game/features/disk_node.h"
#include "game/features/snap_scrolling.h"
#include "game/features/ui_tweens.h"
#include "interface/sound.h"
#include "platform/base/log.h"
#include "platform/render/render_assets.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>

namespace Quorrin {

using namespace Platform;
using Status = DiskNode::DiskStatus;

void DiskList::Describe(Type<DiskList>& type) {
    FIELDS(type, listCorrectionSpeedRate, selectionSpeedThreshold, diskNodeTemplate, diskNodeTemplate_noDisk,
           listContentTr, canvasRectTr, contentLayoutGroup, centerPoint, upArrowImage, downArrowImage,
           listContentRectTr, centerPointCanvasGroup, dataView, soundPlayer, selectSFX, unacquiredSprite);
    METHODS(type, StepSelection);
}
DEFINE_TYPE(DiskList)

void DiskList::SetUpList() {
    InitializeDiskList();
    PlaySelectedNode(500);
}

void DiskList::InitializeDiskList() {
    RectTransform* rowRect = diskNodeTemplate ? diskNodeTemplate->GetComponent<RectTransform>() : nullptr;
    if (canvasRectTr && rowRect && contentLayoutGroup) {
        // The margins let the first and the last row reach the centre mark.
        int margin = Math::RoundToInt((canvasRectTr->Size().y - rowRect->sizeDelta.y) * 0.5f);
        // With a canvas 1000 high and a row 200 high the margin is 400, which puts the middle of
        // the first row at 400 + 100 = 500, half the canvas.
        contentLayoutGroup->padding.top = margin;
        contentLayoutGroup->padding.bottom = margin;
    }
    if (Tovel::InventoryManager* inventory = Tovel::KickStarter::inventoryManager()) {
        for (Tovel::InvItem* item : inventory->GetItemsInCategory(INV_DISK_CATEGORY)) {
            AddNode(*item);
        }
    }
    // Sorting comes before the selection, since index 0 must mean the top row on screen and not
    // the first item in the inventory.
    SortDiskList();
    if (dataView) {
        dataView->LanguageViewChange();
    }
    SelectDiskNode(0, false);
}

void DiskList::AddNode(Tovel::InvItem& item) {
    Tovel::InvVar* variableName = item.GetProperty(INV_DISK_VARIABLE_NAME_PROPERTY_ID);
    Tovel::InvVar* priority = item.GetProperty(INV_DISK_PRIORITY_PROPERTY_ID);
    if (!variableName || !priority) {
        Log::Warning("DiskList: disk '{}' lacks its status variable name or its priority; it is left out.",
                     item.label);
        return;
    }
    Tovel::GVar* statusVariable = Tovel::GlobalVariables::GetVariable(variableName->TextValue());
    if (!statusVariable) {
        Log::Warning(
            "DiskList: disk '{}' names the status variable '{}', which does not exist; it is left out.",
            item.label, variableName->TextValue());
        return;
    }
    int status = statusVariable->val;
    // A disk not found yet is listed even without DiskData, because its row needs neither jacket
    // nor song.
    if (status != static_cast<int>(Status::NotInPossession) && !DiskData::Of(&item)) {
        Log::Warning("DiskList: disk '{}' has no DiskData on its linked template; it is left out.",
                     item.label);
        return;
    }
    DiskNode* rowTemplate = (status != 0 ? diskNodeTemplate : diskNodeTemplate_noDisk).Get();
    if (!rowTemplate || !listContentTr) {
        Log::Warning("DiskList: no row template or content to list disk '{}' in.", item.label);
        return;
    }
    SceneObject& row = Instantiate(rowTemplate->Owner(), &listContentTr->Owner());
    row.GetTransform().SetLocalScale(Vector3(1.0f));
    DiskNode* node = row.GetComponent<DiskNode>();
    // Rows are appended in inventory order, so an index into the list means nothing until
    // SortDiskList has run.
    diskNodeList.emplace_back(node);
    node->SetList(this);
    node->SetDiskNode(&item, static_cast<Status>(status), priority->IntegerValue(), unacquiredSprite.Get());
    node->SetDiskSelected(false);
}

void DiskList::SetNodeInterval() {
    // With fewer than two rows there is nothing to step between, and the interval stays 0.
    if (diskNodeList.size() < 2 || !diskNodeList[0] || !diskNodeList[1]) {
        return;
    }
    RectTransform* first = diskNodeList[0]->GetComponent<RectTransform>();
    RectTransform* second = diskNodeList[1]->GetComponent<RectTransform>();
    if (first && second) {
        // The upper row has the larger y, so the interval is positive: rows at 300 and 180 give
        // 120. UpdateNodeSelection takes 0 or less as not measured.
        nodePosInterval = WorldPosition(*first).y - WorldPosition(*second).y;
    }
}

void DiskList::SortDiskList() {
    // Disks of equal priority keep the order the inventory gave them.
    std::stable_sort(
        diskNodeList.begin(), diskNodeList.end(),
        [](const Ref<DiskNode>& a, const Ref<DiskNode>& b) { return a->DiskPriority() < b->DiskPriority(); });
    for (size_t index = 0; index < diskNodeList.size(); index++) {
        // The layout follows sibling order, so this keeps neighbours in the list neighbours on
        // screen, which stepping by one index relies on.
        diskNodeList[index]->Owner().SetSiblingIndex(static_cast<int>(index));
    }
}

// Starts no song itself. Callers ask for it afterwards, and in that order, since the StopSound in
// here would call off a request made before.
void DiskList::SelectDiskNode(int selectNodeIndex, bool playSE) {
    if (selectNodeIndex < 0 || selectNodeIndex >= static_cast<int>(diskNodeList.size())) {
        return;
    }
    // The old row must be cleared before the index changes, because SelectedNode reads that index.
    // On the first selection it is already row 0, which is cleared and then selected again.
    if (DiskNode* previous = SelectedNode()) {
        previous->SetDiskSelected(false);
    }
    if (soundPlayer) {
        soundPlayer->StopSound();
    }
    currentSelectedNodeIndex = selectNodeIndex;
    DiskNode& node = *diskNodeList[selectNodeIndex];
    node.SetDiskSelected(true);
    currentSelectedNodeRectTr = node.GetComponent<RectTransform>();
    if (dataView) {
        dataView->SetDataView(node);
    }
    if (upArrowImage) {
        // The arrows show whether a row lies further up or down; with a single row both are off.
        upArrowImage->SetEnabled(selectNodeIndex != 0);
    }
    if (downArrowImage) {
        downArrowImage->SetEnabled(selectNodeIndex != static_cast<int>(diskNodeList.size()) - 1);
    }
    if (playSE && selectSFX) {
        selectSFX->Play();
    }
}

void DiskList::SelectTappedNode(const DiskNode& node) {
    auto tapped = std::find_if(diskNodeList.begin(), diskNodeList.end(),
                               [&node](const Ref<DiskNode>& row) { return row.Get() == &node; });
    if (tapped == diskNodeList.end()) {
        return;
    }
    int index = static_cast<int>(tapped - diskNodeList.begin());
    // Tapping the row already selected must not stop its song and start it over.
    if (index == currentSelectedNodeIndex) {
        return;
    }
    SelectDiskNode(index, true);
    PlaySelectedNode(500);
}

void DiskList::StepSelection(int step) {
    // The ends don't wrap: in a list of five, a step of 1 from index 4 gives 5 and is ignored.
    int index = currentSelectedNodeIndex + step;
    if (step == 0 || index < 0 || index >= static_cast<int>(diskNodeList.size())) {
        return;
    }
    SelectDiskNode(index, true);
    PlaySelectedNode(500);
}

void DiskList::PlaySelectedNode(int delayMilliseconds) {
    DiskNode* node = SelectedNode();
    if (!node || node->DiskPossessionStatus() == Status::NotInPossession || !node->TargetDiskData() ||
        !soundPlayer) {
        return;
    }
    soundPlayer->PlaySound(node->TargetDiskData()->MusicClipName(), delayMilliseconds);
}

void DiskList::OnEnable() {
    // A second routine would apply the correction twice in each frame.
    if (!following.Running()) {
        following = StartRoutine(FollowScroll());
    }
}

Task<> DiskList::FollowScroll() {
    // The loop has no exit of its own; OnDisable stops the routine.
    while (true) {
        co_await EndOfFrame();
        SnapScroll();
    }
}

void DiskList::SnapScroll() {
    if (!Enabled() || !SelectedNode() || !currentSelectedNodeRectTr || !listContentRectTr) {
        return;
    }
    // The parts are gathered anew each frame because the selected row may have changed since the
    // last one.
    SnapScrolling::Parts parts{listContentRectTr.Get(), currentSelectedNodeRectTr.Get(),
                               centerPoint.Get(),       centerPointCanvasGroup.Get(),
                               listCorrectionSpeedRate, selectionSpeedThreshold};
    if (scrolling.Frame(parts, [this] { UpdateNodeSelection(); })) {
        // Settled: the song is asked for now, and snapping starts next frame.
        PlaySelectedNode(500);
    }
}

void DiskList::UpdateNodeSelection() {
    // Until the interval is measured any offset would pass the limit and walk the selection away.
    if (nodePosInterval <= 0.0f || !SelectedNode()) {
        return;
    }
    int step = SelectionStep(SelectedOffset(), nodePosInterval, currentSelectedNodeIndex,
                             static_cast<int>(diskNodeList.size()));
    if (step != 0) {
        // No song is asked for here: rows passed during a drag only click, and the one the scroll
        // settles on plays.
        SelectDiskNode(currentSelectedNodeIndex + step, true);
        scrolling.SelectionMoved();
    }
}

void DiskList::MoveSelectedNodeToCenterPoint() {
    if (listContentRectTr) {
        // A row 100 units above the mark at a rate of 0.05 moves the content by -5, which leaves
        // 95. Each call covers a share of what is left, so the row slows as it nears the mark.
        MoveWorldY(*listContentRectTr, -SelectedOffset() * listCorrectionSpeedRate);
    }
}

void DiskList::OnDisable() {
    // The rows, the selection and the measured interval stay, so enabling the list again carries
    // on from the same row.
    StopRoutine(following);
    if (soundPlayer) {
        soundPlayer->StopSound();
    }
}

DiskNode* DiskList::SelectedNode() const {
    // The index starts at 0 even while the list is empty, so it can't be used without this check.
    if (currentSelectedNodeIndex < 0 || currentSelectedNodeIndex >= static_cast<int>(diskNodeList.size())) {
        return nullptr;
    }
    return diskNodeList[currentSelectedNodeIndex].Get();
}

float DiskList::SelectedOffset() const {
    return RowOffset(currentSelectedNodeRectTr.Get(), centerPoint.Get());
}

} // namespace Quorrin
