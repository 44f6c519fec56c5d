#pragma once
/// The scrolling that the disk list and the memo list share. The player drags a column of rows in a scroll
/// view. While the finger is down, and while a released list still glides, the selection follows the row
/// that passes the centre mark, and the mark is hidden; once the content moves less than a threshold in a
/// frame the list has settled, and from then on the selected row is drawn a share of the remaining way onto
/// the mark each frame, with the mark shown.
///
/// The scroll view moves its content in the frame's layout, after the late updates, so a list runs its
/// frame at the end of the frame: a released list would otherwise always read as at rest, and a glide
/// would not carry the selection along.

namespace Platform {
class CanvasGroup;
class RectTransform;
} // namespace Platform

namespace Quorrin {

/// The vertical world distance from the centre mark to a row; 0 without either.
float RowOffset(const Platform::RectTransform* row, const Platform::RectTransform* centerPoint);

/// Which way the selection steps for a selected row `offset` from the mark, with rows `interval` apart:
/// +1 or -1 once the row has left the mark by more than 0.65 of an interval and there is a row that way,
/// else 0. The selection moves at most one row a frame, so a fast fling walks it one row a frame.
int SelectionStep(float offset, float interval, int selected, int count);

/// The phase of one list's scrolling.
class SnapScrolling {
public:
    /// What a frame reads and moves: the list's own parts.
    struct Parts {
        Platform::RectTransform* content = nullptr;
        Platform::RectTransform* selectedRow = nullptr;
        Platform::RectTransform* centerPoint = nullptr;
        Platform::CanvasGroup* centerMark = nullptr;
        /// Share of the remaining distance that snapping closes each frame.
        float correctionRate = 0.05f;
        /// World units per frame below which a released list counts as settled.
        float settleThreshold = 0.5f;
    };

    /// One frame. `follow` is the list's step of the selection, which calls `SelectionMoved` when it
    /// moves. Returns true in the frame a released list settles after its selection moved; snapping
    /// starts in the next.
    template <class Follow>
    bool Frame(const Parts& parts, Follow&& follow) {
        switch (Next(parts)) {
        case Phase::Following:
            follow();
            return false;
        case Phase::Settled:
            return true;
        case Phase::Snapping:
            return false;
        }
        return false;
    }
    /// The selection moved during the current scroll; its row's song or panel waits for the settling.
    void SelectionMoved() { selectionChanged = true; }

private:
    enum class Phase { Following, Settled, Snapping };
    Phase Next(const Parts& parts);

    bool selectionChanged = false;
    /// The content's vertical world position at the last frame that followed it.
    float contentPreviousPosY = 0.0f;
};

} // namespace Quorrin
