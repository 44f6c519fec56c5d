/*
 * Builds a scrolling list of memo rows, one for each document the inventory manager holds, and
 * shows the selected row in a detail panel. The first enabling of the list makes the rows; later
 * ones only refresh them, so that newly collected documents and a changed language show. Taps,
 * single steps and scrolling all end in the same selection method, which moves the index, tints
 * the rows and fills the panel. A routine that runs while the list is enabled follows the scroll
 * at the end of each frame. The panel must be switched to the current language before a row is
 * shown in it, and a row must be given its document before it is tinted.
 */
#include "game/features/memo_views.h"

#include "core/kick_starter.h"
#include "core/managers/inventory_manager.h"
#include "data/documents/document.h"
#include "data/runtime_documents.h"
#include "game/features/ui_tweens.h"
#include "interface/sound.h"
#include "platform/render/render_assets.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"
#include "save/options.h"

#include <algorithm>

namespace Quorrin {

using namespace Platform;

namespace {

constexpr int LANGUAGE_LONG_TEXT = 1;

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

/// Shows the icon at the sprite's own pixel size, or hides it without one.
void SetIcon(const Ref<UiImage>& image, Sprite* icon) {
    if (!image) {
        return;
    }
    // Without an icon the old sprite stays on the disabled image, which is why `MemoNode::Icon`
    // looks at `Enabled` before it hands the sprite out.
    image->SetEnabled(icon != nullptr);
    if (!icon) {
        return;
    }
    image->sprite = icon;
    if (RectTransform* rect = image->GetRectTransform()) {
        Rect pixels = icon->PixelRect();
        rect->sizeDelta = {pixels.width, pixels.height};
    }
}

/// The same for the detail panel, which shows or hides the icon's object.
void ShowIcon(const Ref<UiImage>& image, Sprite* icon) {
    if (!image) {
        return;
    }
    image->Owner().SetActive(icon != nullptr);
    if (icon) {
        SetIcon(image, icon);
    }
}

Color Times(Color colour, Color factor) {
    return colour * factor;
}

} // namespace

void MemoIconData::Describe(Type<MemoIconData>& type) {
    FIELDS(type, invCategoryId, icon);
}

// `memoGraphic` is a unique_ptr, and destroying it needs the full type of `Sprite`, which is known
// here.
MemoNode::MemoNode() = default;
MemoNode::~MemoNode() = default;

void MemoNode::Describe(Type<MemoNode>& type) {
    FIELDS(type, havingGroup, noMemoGroup, deselectedColor, baseImage, iconImage, titleText, baseImage_noMemo,
           iconImage_noMemo, titleText_noMemo);
}
DEFINE_TYPE(MemoNode)

void MemoNode::RememberColours() {
    // Must run before the first tint, as `SetNodeSelected` overwrites the images' colours and
    // these are the only record of the untinted ones. An image that is not set counts as white.
    baseImageColor = baseImage ? baseImage->color : Color::White();
    iconImageColor = iconImage ? iconImage->color : Color::White();
    baseImageColor_noMemo = baseImage_noMemo ? baseImage_noMemo->color : Color::White();
    iconImageColor_noMemo = iconImage_noMemo ? iconImage_noMemo->color : Color::White();
    initialized = true;
}

// Gives the row its document and shows it as found or not found. It may be called again for the
// same document, as `UpdateMemoList` does, to pick up a new collection state or language; the tint
// is left alone.
void MemoNode::SetMemoNode(Tovel::Document* document, Sprite* icon) {
    if (!initialized) {
        RememberColours();
    }
    targetDocument = document;
    Tovel::RuntimeDocuments* documents = Tovel::KickStarter::runtimeDocuments();
    // With no document or no runtime documents the memo counts as not found.
    bool found = document && documents && documents->DocumentIsInCollection(document->ID);
    isNoMemo = !found;
    SetActive(havingGroup, found);
    SetActive(noMemoGroup, !found);
    if (!found) {
        // A memo not yet found keeps its kind to itself: the picture's icon would tell what it is. Its
        // "???" stays where every title starts.
        if (iconImage_noMemo) {
            iconImage_noMemo->SetEnabled(false);
        }
        return;
    }
    SetIcon(iconImage, icon);
    if (!icon && titleText && titleText->GetRectTransform()) {
        titleText->GetRectTransform()->anchoredPosition = {0.0f, 0.0f};
    }
    if (titleText) {
        titleText->SetText(document->GetTitleText(Tovel::Options::GetLanguage()));
    }
    if (!memoGraphic) {
        // Made once: a later change of the document's texture is not picked up.
        if (auto* texture = Cast<TextureAsset>(document->texture.Get())) {
            // The row owns this sprite, which spans the whole texture: one of 640 by 480 gives the
            // rect (0, 0, 640, 480). Where the document has no texture asset, `memoGraphic` stays
            // empty and the detail panel hides its picture.
            memoGraphic = std::make_unique<Sprite>();
            memoGraphic->texture = texture;
            memoGraphic->rect = {0.0f, 0.0f, static_cast<float>(texture->Width()),
                                 static_cast<float>(texture->Height())};
            memoGraphic->pivot = {0.0f, 0.0f};
        }
    }
}

// Each tint starts from the remembered colours, not the current ones, so repeated calls don't add
// up: with a factor of 0.5, a channel of 0.8 goes to 0.4, stays 0.4 on a second call and returns
// to 0.8 once selected.
void MemoNode::SetNodeSelected(bool isSelected) {
    Color factor = isSelected ? Color::White() : deselectedColor;
    if (baseImage) {
        baseImage->color = Times(baseImageColor, factor);
    }
    if (iconImage) {
        iconImage->color = Times(iconImageColor, factor);
    }
    if (titleText) {
        // The titles have no remembered colour of their own; they take that of the icon beside
        // them.
        titleText->color = Times(iconImageColor, factor);
    }
    if (baseImage_noMemo) {
        baseImage_noMemo->color = Times(baseImageColor_noMemo, factor);
    }
    if (iconImage_noMemo) {
        iconImage_noMemo->color = Times(iconImageColor_noMemo, factor);
    }
    if (titleText_noMemo) {
        titleText_noMemo->color = Times(iconImageColor_noMemo, factor);
    }
}

void MemoNode::SetList(MemoList* owner) {
    list = owner;
}

// The row doesn't select itself: the list has to untint the previous row and move its index as
// well.
void MemoNode::OnPointerClick(PointerEventData&) {
    if (list) {
        list->SelectTappedNode(*this);
    }
}

Sprite* MemoNode::Icon() const {
    const Ref<UiImage>& image = isNoMemo ? iconImage_noMemo : iconImage;
    return image && image->Enabled() ? image->sprite.Get() : nullptr;
}

std::string MemoNode::Title() const {
    return titleText ? titleText->text : std::string();
}

void MemoDataView::Describe(Type<MemoDataView>& type) {
    FIELDS(type, havingView, shortLangTextObj, longLangTextObj, noMemoView, noMemoData_shortLang,
           noMemoData_longLang, graphicImage, memoTitleText_shortLang, memoTitleText_longLang,
           memoContentText_shortLang, memoContentText_longLang, iconImage_shortLang, iconImage_longLang,
           iconImage_noMemo_shortLang, iconImage_noMemo_longLang, pictureView, pictureRoom, pictureImage);
    METHODS(type, ShowPicture, HidePicture);
}
DEFINE_TYPE(MemoDataView)

void MemoDataView::OnEnable() {
    // An enlarged picture left open when the panel was disabled does not come back with it.
    HidePicture();
}

void MemoDataView::ShowPicture() {
    Sprite* shown = graphicImage ? graphicImage->sprite.Get() : nullptr;
    RectTransform* picture = pictureImage ? pictureImage->GetRectTransform() : nullptr;
    if (!shown || !picture || !pictureRoom || !pictureView) {
        return;
    }
    Rect pixels = shown->PixelRect();
    Rect room = pictureRoom->GetRect();
    // Both sizes are divisors below.
    if (pixels.width <= 0.0f || pixels.height <= 0.0f) {
        return;
    }
    // The smaller ratio fits the whole picture in the room with its proportions kept. For 800 by
    // 600 in a room of 400 by 400 it is min(0.5, 0.67) = 0.5, giving 400 by 300; a picture smaller
    // than the room is scaled up in the same way.
    float scale = std::min(room.width / pixels.width, room.height / pixels.height);
    pictureImage->sprite = shown;
    picture->sizeDelta = {pixels.width * scale, pixels.height * scale};
    pictureView->SetActive(true);
}

void MemoDataView::HidePicture() {
    SetActive(pictureView, false);
}

// Besides switching the objects, this points `memoTitleText`, `memoContentText` and the two icon
// images at the set for the current language. `SetMemoDataView` writes through them, so `MemoList`
// calls this before it selects a row.
void MemoDataView::LanguageViewChange() {
    bool longText = Tovel::Options::GetLanguage() == LANGUAGE_LONG_TEXT;
    SetActive(longLangTextObj, longText);
    SetActive(noMemoData_longLang, longText);
    SetActive(shortLangTextObj, !longText);
    SetActive(noMemoData_shortLang, !longText);
    memoTitleText = longText ? memoTitleText_longLang : memoTitleText_shortLang;
    memoContentText = longText ? memoContentText_longLang : memoContentText_shortLang;
    iconImage = longText ? iconImage_longLang : iconImage_shortLang;
    iconImage_noMemo = longText ? iconImage_noMemo_longLang : iconImage_noMemo_shortLang;
}

void MemoDataView::SetMemoDataView(const MemoNode& node) {
    if (node.IsNoMemo()) {
        SetActive(noMemoView, true);
        SetActive(havingView, false);
        // `SetMemoNode` disables the icon of a memo not found, so `Icon` gives null here and the
        // panel's icon is hidden too.
        ShowIcon(iconImage_noMemo, node.Icon());
        return;
    }
    SetActive(havingView, true);
    SetActive(noMemoView, false);
    // `ShowPicture` takes its sprite from this image, so a memo without a picture also leaves
    // nothing to enlarge.
    if (graphicImage) {
        graphicImage->sprite = node.MemoGraphic();
        // Only a picture takes the tap that enlarges it.
        graphicImage->Owner().SetActive(node.MemoGraphic() != nullptr);
    }
    if (memoTitleText) {
        memoTitleText->SetText(node.Title());
    }
    ShowIcon(iconImage, node.Icon());
    // Only the first page of the document is shown.
    if (memoContentText && node.TargetDocument()) {
        memoContentText->SetText(node.TargetDocument()->GetPageText(0, Tovel::Options::GetLanguage()));
    }
}

void MemoList::Describe(Type<MemoList>& type) {
    FIELDS(type, listCorrectionSpeedRate, selectionSpeedThreshold, memoNodeTemplate, listContentTr,
           canvasRectTr, contentLayoutGroup, centerPoint, upArrowImage, downArrowImage, listContentRectTr,
           centerPointCanvasGroup, dataView, selectSFX, iconDatas);
    METHODS(type, StepSelection);
}
DEFINE_TYPE(MemoList)

void MemoList::OnEnable() {
    // The rows are made once. A document added to the inventory manager's list after that gets no
    // row, while one merely collected since is shown as found by the update.
    if (initialized) {
        UpdateMemoList();
    } else {
        InitializeMemoList();
    }
    // Keeps a second routine from starting beside one that still runs.
    if (!following.Running()) {
        following = StartRoutine(FollowScroll());
    }
}

void MemoList::OnDisable() {
    StopRoutine(following);
}

Task<> MemoList::FollowScroll() {
    // The loop has no end of its own; `OnDisable` stops it.
    while (true) {
        co_await EndOfFrame();
        SnapScroll();
    }
}

void MemoList::InitializeMemoList() {
    if (dataView) {
        dataView->LanguageViewChange();
    }
    RectTransform* rowRect = memoNodeTemplate ? memoNodeTemplate->GetComponent<RectTransform>() : nullptr;
    if (canvasRectTr && rowRect && contentLayoutGroup) {
        // The margins let the first and the last row reach the middle of the screen.
        int margin = Math::RoundToInt((canvasRectTr->Size().y - rowRect->sizeDelta.y) * 0.5f);
        // With a canvas 1080 high and a row of 120 the margin is (1080 - 120) * 0.5 = 480, which
        // puts the middle of the first row at 480 + 60 = 540, half the canvas height.
        contentLayoutGroup->padding.top = margin;
        contentLayoutGroup->padding.bottom = margin;
    }
    // Comes before the rows are made, as `IconOf` looks their icons up in this map.
    InitializeMemoIconDic();
    Tovel::InventoryManager* inventory = Tovel::KickStarter::inventoryManager();
    if (inventory && memoNodeTemplate && listContentTr) {
        for (const auto& document : inventory->documents) {
            // Empty entries get no row, so a row's index may differ from its document's place in
            // the inventory manager's list.
            if (!document) {
                continue;
            }
            SceneObject& row = Instantiate(memoNodeTemplate->Owner(), &listContentTr->Owner());
            row.GetTransform().SetLocalScale(Vector3(1.0f));
            MemoNode* node = row.GetComponent<MemoNode>();
            memoNodeList.emplace_back(node);
            node->SetList(this);
            // Comes before the tint: the first call remembers the row's untinted colours.
            node->SetMemoNode(document.get(), IconOf(*document));
            node->SetNodeSelected(false);
        }
    }
    // Silent, as the player chose nothing. With no rows, index 0 is out of range and the call does
    // nothing.
    SelectMemoNode(0, false);
    initialized = true;
}

void MemoList::UpdateMemoList() {
    if (dataView) {
        dataView->LanguageViewChange();
    }
    for (const Ref<MemoNode>& node : memoNodeList) {
        if (node && node->TargetDocument()) {
            node->SetMemoNode(node->TargetDocument(), IconOf(*node->TargetDocument()));
        }
    }
    // Selecting the same row again is what fills the panel with the refreshed text, icon and
    // picture.
    SelectMemoNode(currentSelectedNodeIndex, false);
}

void MemoList::InitializeMemoIconDic() {
    memoIconDic.clear();
    for (const MemoIconData& data : iconDatas) {
        // A category listed twice is a data error; its first entry counts.
        memoIconDic.try_emplace(data.invCategoryId, data.icon);
    }
}

Sprite* MemoList::IconOf(const Tovel::Document& document) const {
    auto entry = memoIconDic.find(document.binID);
    // A category without an entry gives null, which hides the row's icon.
    return entry != memoIconDic.end() ? entry->second.Get() : nullptr;
}

// Every change of selection passes through here, which keeps the index, the tints, the panel and
// the arrows in step. An index out of range or a row that is gone leaves the selection as it was.
void MemoList::SelectMemoNode(int selectNodeIndex, bool playSE) {
    if (selectNodeIndex < 0 || selectNodeIndex >= static_cast<int>(memoNodeList.size()) ||
        !memoNodeList[selectNodeIndex]) {
        return;
    }
    // Has to come before the index changes, as `SelectedNode` reads it. When the same row is
    // selected again, it is untinted here and tinted anew below.
    if (MemoNode* previous = SelectedNode()) {
        previous->SetNodeSelected(false);
    }
    currentSelectedNodeIndex = selectNodeIndex;
    MemoNode& node = *memoNodeList[selectNodeIndex];
    node.SetNodeSelected(true);
    currentSelectedNodeRectTr = node.GetComponent<RectTransform>();
    if (dataView) {
        dataView->SetMemoDataView(node);
    }
    SetCenterPointArrow(selectNodeIndex);
    if (playSE && selectSFX) {
        selectSFX->Play();
    }
}

void MemoList::SelectTappedNode(const MemoNode& node) {
    auto tapped = std::find_if(memoNodeList.begin(), memoNodeList.end(),
                               [&node](const Ref<MemoNode>& row) { return row.Get() == &node; });
    int index = static_cast<int>(tapped - memoNodeList.begin());
    // A tap on the row already selected does nothing, so it plays no sound.
    if (tapped != memoNodeList.end() && index != currentSelectedNodeIndex) {
        SelectMemoNode(index, true);
    }
}

// Moves by `step` rows without wrapping round: with five rows and the last, index 4, selected, a
// step of 1 gives 5 and is ignored.
void MemoList::StepSelection(int step) {
    int index = currentSelectedNodeIndex + step;
    if (step != 0 && index >= 0 && index < static_cast<int>(memoNodeList.size())) {
        SelectMemoNode(index, true);
    }
}

// Hides the arrow that points past either end. A single row is both first and last, so both arrows
// go.
void MemoList::SetCenterPointArrow(int selectNodeIndex) {
    if (upArrowImage) {
        upArrowImage->SetEnabled(selectNodeIndex != 0);
    }
    if (downArrowImage) {
        downArrowImage->SetEnabled(selectNodeIndex != static_cast<int>(memoNodeList.size()) - 1);
    }
}

void MemoList::SnapScroll() {
    if (!Enabled() || !SelectedNode() || !currentSelectedNodeRectTr || !listContentRectTr || !centerPoint) {
        return;
    }
    // The values are matched to the fields by position, so their order must follow that of
    // `SnapScrolling::Parts`. `centerPointCanvasGroup` is not among the references checked above
    // and may be null.
    SnapScrolling::Parts parts{listContentRectTr.Get(), currentSelectedNodeRectTr.Get(),
                               centerPoint.Get(),       centerPointCanvasGroup.Get(),
                               listCorrectionSpeedRate, selectionSpeedThreshold};
    scrolling.Frame(parts, [this] { UpdateNodeSelection(); });
}

// Finds the distance between neighbouring rows once and keeps it. Rows at the same height, as
// before they are laid out, give 0, which counts as not measured, so the next call tries again.
bool MemoList::MeasureInterval() {
    if (nodePosInterval > 0.0f) {
        return true;
    }
    // A single row has no neighbour to measure against, and nothing to step to.
    if (memoNodeList.size() < 2 || !memoNodeList[0] || !memoNodeList[1]) {
        return false;
    }
    RectTransform* first = memoNodeList[0]->GetComponent<RectTransform>();
    RectTransform* second = memoNodeList[1]->GetComponent<RectTransform>();
    if (first && second) {
        // Positive when the first row stands above the second: heights of 3.0 and 1.8 give 1.2.
        nodePosInterval = WorldPosition(*first).y - WorldPosition(*second).y;
    }
    return nodePosInterval > 0.0f;
}

// Lets the selection follow the scroll: `SnapScroll` passes this on as a callback, and the
// selected row's offset from the centre point, set against the row distance, decides the step.
void MemoList::UpdateNodeSelection() {
    if (!MeasureInterval()) {
        return;
    }
    int step = SelectionStep(SelectedOffset(), nodePosInterval, currentSelectedNodeIndex,
                             static_cast<int>(memoNodeList.size()));
    if (step != 0) {
        SelectMemoNode(currentSelectedNodeIndex + step, true);
        // Told only of selections that scrolling itself moved, not of taps or `StepSelection`.
        scrolling.SelectionMoved();
    }
}

// Null while the list is empty, which also keeps `SnapScroll` from running.
MemoNode* MemoList::SelectedNode() const {
    if (currentSelectedNodeIndex < 0 || currentSelectedNodeIndex >= static_cast<int>(memoNodeList.size())) {
        return nullptr;
    }
    return memoNodeList[currentSelectedNodeIndex].Get();
}

float MemoList::SelectedOffset() const {
    return RowOffset(currentSelectedNodeRectTr.Get(), centerPoint.Get());
}

} // namespace Quorrin
