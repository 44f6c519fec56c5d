#pragma once
/// The memo screen: every memo of the game in a vertical list, found or still missing. The row that comes
/// to rest at the centre mark, or that is tapped, is selected and shown in the detail panel. Memos are the
/// framework's documents; one counts as found while it is in the player's collection. The screen writes
/// nothing.

#include "game/features/snap_scrolling.h"
#include "platform/scene/component.h"
#include "platform/ui/event_system.h"

#include <map>
#include <memory>
#include <vector>

namespace Platform {
class CanvasGroup;
class RectTransform;
class SceneObject;
class Sprite;
class Transform;
class UiImage;
class UiText;
class VerticalLayoutGroup;
} // namespace Platform

namespace Tovel {
class Document;
class Sound;
} // namespace Tovel

namespace Quorrin {

class MemoDataView;

/// The icon of one document category.
struct MemoIconData {
    static void Describe(Platform::Type<MemoIconData>& type);

    int invCategoryId = 0;
    Platform::Ref<Platform::Sprite> icon;
};

class MemoList;

/// One row, in its found or its not-found look. A tap on it selects it in its list.
class MemoNode : public Platform::Component, public Platform::PointerClickHandler {
    DESCRIBED(MemoNode, Platform::Component)

public:
    MemoNode();
    ~MemoNode() override;

    /// Fills the row from the document; `icon` may be null, which centres the title.
    void SetMemoNode(Tovel::Document* document, Platform::Sprite* icon);
    /// Unselected rows take their authored colours times `deselectedColor`.
    void SetNodeSelected(bool isSelected);
    /// The list that a tap on the row selects it in.
    void SetList(MemoList* owner);
    void OnPointerClick(Platform::PointerEventData& data) override;

    Platform::Sprite* Icon() const;
    std::string Title() const;
    Tovel::Document* TargetDocument() const { return targetDocument; }
    bool IsNoMemo() const { return isNoMemo; }
    /// The memo's picture, made once from the document's texture; null without one.
    Platform::Sprite* MemoGraphic() const { return memoGraphic.get(); }

    Platform::Ref<Platform::SceneObject> havingGroup;
    Platform::Ref<Platform::SceneObject> noMemoGroup;
    Platform::Color deselectedColor = Platform::Color::White();
    Platform::Ref<Platform::UiImage> baseImage;
    Platform::Ref<Platform::UiImage> iconImage;
    Platform::Ref<Platform::UiText> titleText;
    Platform::Ref<Platform::UiImage> baseImage_noMemo;
    Platform::Ref<Platform::UiImage> iconImage_noMemo;
    Platform::Ref<Platform::UiText> titleText_noMemo;

private:
    void RememberColours();

    Platform::Color baseImageColor;
    Platform::Color iconImageColor;
    Platform::Color baseImageColor_noMemo;
    Platform::Color iconImageColor_noMemo;
    /// Documents are records of the inventory manager, which outlives every screen.
    Tovel::Document* targetDocument = nullptr;
    bool isNoMemo = false;
    std::unique_ptr<Platform::Sprite> memoGraphic;
    bool initialized = false;
    Platform::Ref<MemoList> list;
};

/// The detail panel, with a short-text and a long-text layout chosen by the language.
class MemoDataView : public Platform::Component {
    DESCRIBED(MemoDataView, Platform::Component)

public:
    /// Language 1 uses the long-text layout, any other the short one.
    void LanguageViewChange();
    void SetMemoDataView(const MemoNode& node);
    /// A tap on the memo's picture: shows it over the screen, as large as the room for it allows.
    void ShowPicture();
    /// Closes the enlarged picture.
    void HidePicture();

    Platform::Ref<Platform::SceneObject> havingView;
    Platform::Ref<Platform::SceneObject> shortLangTextObj;
    Platform::Ref<Platform::SceneObject> longLangTextObj;
    Platform::Ref<Platform::SceneObject> noMemoView;
    Platform::Ref<Platform::SceneObject> noMemoData_shortLang;
    Platform::Ref<Platform::SceneObject> noMemoData_longLang;
    Platform::Ref<Platform::UiImage> graphicImage;
    Platform::Ref<Platform::UiText> memoTitleText_shortLang;
    Platform::Ref<Platform::UiText> memoTitleText_longLang;
    Platform::Ref<Platform::UiText> memoContentText_shortLang;
    Platform::Ref<Platform::UiText> memoContentText_longLang;
    Platform::Ref<Platform::UiImage> iconImage_shortLang;
    Platform::Ref<Platform::UiImage> iconImage_longLang;
    Platform::Ref<Platform::UiImage> iconImage_noMemo_shortLang;
    Platform::Ref<Platform::UiImage> iconImage_noMemo_longLang;
    /// The enlarged picture: the layer over the screen, the room the picture fits in and the picture.
    Platform::Ref<Platform::SceneObject> pictureView;
    Platform::Ref<Platform::RectTransform> pictureRoom;
    Platform::Ref<Platform::UiImage> pictureImage;
    /// The variants in use.
    Platform::Ref<Platform::UiText> memoTitleText;
    Platform::Ref<Platform::UiText> memoContentText;
    Platform::Ref<Platform::UiImage> iconImage;
    Platform::Ref<Platform::UiImage> iconImage_noMemo;

protected:
    void OnEnable() override;
};

/// The scrolling list: one row per document, a selection that follows the player's dragging, and a
/// snap of the selected row to the centre mark once the list has settled.
class MemoList : public Platform::Component {
    DESCRIBED(MemoList, Platform::Component)

public:
    void InitializeMemoList();
    /// Refills every row, since found state, titles and language may have changed while closed.
    void UpdateMemoList();
    void InitializeMemoIconDic();
    void SelectMemoNode(int selectNodeIndex, bool playSE);
    /// Selects a tapped row, with the click that a drag onto it gives.
    void SelectTappedNode(const MemoNode& node);
    /// An arrow's tap: selects the row `step` rows down the list (up for a negative step), with the click
    /// that a drag onto it gives; the snapping then draws it onto the mark. Nothing past either end.
    void StepSelection(int step);
    void SetCenterPointArrow(int selectNodeIndex);

    const std::vector<Platform::Ref<MemoNode>>& Nodes() const { return memoNodeList; }
    int SelectedIndex() const { return currentSelectedNodeIndex; }
    float NodeInterval() const { return nodePosInterval; }

    /// Share of the remaining distance that snapping closes each frame.
    float listCorrectionSpeedRate = 0.05f;
    /// World units per frame below which a coasting list counts as settled.
    float selectionSpeedThreshold = 0.5f;
    Platform::Ref<MemoNode> memoNodeTemplate;
    Platform::Ref<Platform::Transform> listContentTr;
    Platform::Ref<Platform::RectTransform> canvasRectTr;
    Platform::Ref<Platform::VerticalLayoutGroup> contentLayoutGroup;
    Platform::Ref<Platform::RectTransform> centerPoint;
    Platform::Ref<Platform::UiImage> upArrowImage;
    Platform::Ref<Platform::UiImage> downArrowImage;
    Platform::Ref<Platform::RectTransform> listContentRectTr;
    Platform::Ref<Platform::CanvasGroup> centerPointCanvasGroup;
    Platform::Ref<MemoDataView> dataView;
    Platform::Ref<Tovel::Sound> selectSFX;
    std::vector<MemoIconData> iconDatas;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Runs the scrolling at the end of each frame, after the scroll view has moved the content.
    Platform::Task<> FollowScroll();
    /// One frame of the selection and snapping: follow a held or gliding scroll, else snap to the mark.
    void SnapScroll();
    Platform::Sprite* IconOf(const Tovel::Document& document) const;
    MemoNode* SelectedNode() const;
    float SelectedOffset() const;
    /// Steps the selection one row towards the centre mark when the selected row has left it.
    void UpdateNodeSelection();
    bool MeasureInterval();

    std::vector<Platform::Ref<MemoNode>> memoNodeList;
    std::map<int, Platform::Ref<Platform::Sprite>> memoIconDic;
    bool initialized = false;
    int currentSelectedNodeIndex = 0;
    Platform::Ref<Platform::RectTransform> currentSelectedNodeRectTr;
    float nodePosInterval = 0.0f;
    SnapScrolling scrolling;
    Platform::RoutineHandle following;
};

} // namespace Quorrin
